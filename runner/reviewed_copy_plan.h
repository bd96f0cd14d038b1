// Where `tandrel compare --reviewed-copies DIR` writes its two copies, checked before the
// comparison starts so that nothing is compared for copies that cannot be written.
#pragma once

#include <QString>

struct ReviewedCopyPlan
{
    enum class Problem {
        None,
        FolderMissing,  // `at` is the folder
        ReplacesInput,  // `at` is a copy's path that is one of the files compared
        Exists,         // `at` exists and may not be replaced
        SameName,       // both copies would be `at`
    };
    QString first; // the copies' paths
    QString second;
    Problem problem = Problem::None;
    QString at;

    // NAME-reviewed.pdf for each file in `folder`; the second gets "-2" when both names are
    // the same but for case. A copy never replaces a file compared (paths compared after
    // links are resolved, and without regard to case, for folders on file systems that
    // ignore it); an existing copy is replaced only when `overwrite` is set.
    static ReviewedCopyPlan make(const QString &firstFile, const QString &secondFile,
                                 const QString &folder, bool overwrite);
};
