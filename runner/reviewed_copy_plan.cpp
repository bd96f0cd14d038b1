#include "runner/reviewed_copy_plan.h"

#include "app/compare/difference_review.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path a write to `path` would reach: the file a link leads to, else the path in its
// folder's resolved form.
QString reached(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool samePath(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ReviewedCopyPlan ReviewedCopyPlan::make(const QString &firstFile, const QString &secondFile,
                                        const QString &folder, bool overwrite)
{
    ReviewedCopyPlan plan;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir()) {
        plan.problem = Problem::FolderMissing;
        plan.at = folder;
        return plan;
    }
    const QDir dir(folder);
    const QString firstName = DifferenceReview::reviewedName(firstFile);
    QString secondName = DifferenceReview::reviewedName(secondFile);
    if (samePath(firstName, secondName)) {
        const QFileInfo name(secondName);
        secondName = name.completeBaseName() + QStringLiteral("-2.") + name.suffix();
    }
    plan.first = QDir::cleanPath(dir.filePath(firstName));
    plan.second = QDir::cleanPath(dir.filePath(secondName));

    const QString inputs[] = {reached(firstFile), reached(secondFile)};
    const QString copies[] = {plan.first, plan.second};
    for (const QString &copy : copies) {
        const QString target = reached(copy);
        for (const QString &input : inputs) {
            if (samePath(target, input)) {
                plan.problem = Problem::ReplacesInput;
                plan.at = copy;
                return plan;
            }
        }
    }
    if (samePath(reached(plan.first), reached(plan.second))) {
        plan.problem = Problem::SameName;
        plan.at = plan.second;
        return plan;
    }
    for (const QString &copy : copies) {
        if (!overwrite && QFileInfo(copy).exists()) {
            plan.problem = Problem::Exists;
            plan.at = copy;
            return plan;
        }
    }
    return plan;
}
