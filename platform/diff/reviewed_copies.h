#pragma once

#include <QString>
#include <QStringList>

namespace tandrel::diff {

// Where the two reviewed copies of a compared pair go: NAME-reviewed.pdf in one folder. A copy
// never lands on either input (the same file by path, by identity on disk, or by a name that
// differs only in case, as on a case-insensitive stick or share), and the two copies never
// share a path. Shared by the workspace and the command line; it only looks at the disk.
struct ReviewedCopyPlan
{
    QString first;  // absolute path of the first document's copy
    QString second; // absolute path of the second document's copy
    // Copies whose path already holds a file (not an input): replaced only when the user agreed.
    QStringList existing;
    // Inputs that the plain names would have written over; with `freeNames` the copies were
    // moved to free names instead, without it `first`/`second` still name them.
    QStringList inputs;
};

// "report.pdf" → "report-reviewed.pdf" (the folder dropped).
QString reviewedName(const QString &file);

// True when `a` and `b` would name the same file: the same cleaned path, the same file on
// disk, or paths that differ only in case.
bool sameFile(const QString &a, const QString &b);

// The copies of `firstInput` and `secondInput` in `folder`. With `freeNames`, a copy that would
// hit an input or an existing file takes the next free name ("report-reviewed-2.pdf", ...), so
// `existing` and `inputs` come back empty; without it the plain names are kept and reported.
ReviewedCopyPlan planReviewedCopies(const QString &folder, const QString &firstInput,
                                    const QString &secondInput, bool freeNames = false);

} // namespace tandrel::diff
