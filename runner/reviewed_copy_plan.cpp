#include "runner/reviewed_copy_plan.h"

#include "platform/diff/reviewed_copies.h"

#include <QFileInfo>

ReviewedCopyPlan ReviewedCopyPlan::make(const QString &firstFile, const QString &secondFile,
                                        const QString &folder, bool overwrite)
{
    ReviewedCopyPlan plan;
    if (!QFileInfo(folder).isDir()) {
        plan.problem = Problem::FolderMissing;
        plan.at = folder;
        return plan;
    }
    // The workspace's planning: plain names kept and what they would hit reported, since a
    // script is told rather than given other names than it asked for.
    const tandrel::diff::ReviewedCopyPlan shared =
        tandrel::diff::planReviewedCopies(folder, firstFile, secondFile, false);
    plan.first = shared.first;
    plan.second = shared.second;
    if (!shared.inputs.isEmpty()) {
        plan.problem = Problem::ReplacesInput;
        const bool firstHits = tandrel::diff::sameFile(plan.first, firstFile) ||
                               tandrel::diff::sameFile(plan.first, secondFile);
        plan.at = firstHits ? plan.first : plan.second;
    } else if (tandrel::diff::sameFile(plan.first, plan.second)) {
        plan.problem = Problem::SameName;
        plan.at = plan.second;
    } else if (!shared.existing.isEmpty() && !overwrite) {
        plan.problem = Problem::Exists;
        plan.at = shared.existing.first();
    }
    return plan;
}
