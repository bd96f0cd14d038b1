// Where `tandrel compare --reviewed-copies DIR` writes its two copies, checked before the
// comparison starts so that nothing is compared for copies that cannot be written.
#pragma once

#include <QString>

struct ReviewedCopyPlan
{
    enum class Problem {
        None,
        FolderMissing, // `at` is the folder
        ReplacesInput, // `at` is a copy's path that is one of the files compared
        Exists,        // `at` exists and may not be replaced
        SameName,      // both copies would be `at`
    };
    QString first; // the copies' paths
    QString second;
    Problem problem = Problem::None;
    QString at;

    // NAME-reviewed.pdf for each file in `folder`, planned as the workspace plans them
    // (platform/diff/reviewed_copies.h): a copy never replaces a file compared; an existing
    // copy is replaced only when `overwrite` is set.
    static ReviewedCopyPlan make(const QString &firstFile, const QString &secondFile,
                                 const QString &folder, bool overwrite);
};
