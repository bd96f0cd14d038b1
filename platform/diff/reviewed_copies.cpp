/*
 * Plans the paths of two reviewed copies by deriving plain names, then checking them against the
 * inputs, the disk and each other. Path clashes are decided by sameFile, which compares resolved
 * paths without regard to case and then the identity on disk. Nothing is created or reserved, so a
 * plan reflects the disk only as it was during the call.
 */
#include "platform/diff/reviewed_copies.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace tandrel::diff {

namespace {

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder's own canonical form plus the name, so links in the folder path do not hide
// that two paths meet.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(absoluteClean(path));
    const QString canonical = info.canonicalFilePath();
    // Empty for a file that does not exist, such as a copy not yet written; then only its folder
    // can be resolved.
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : folder + QLatin1Char('/') + info.fileName();
}

// Finds one file behind two different paths, such as hard links. If either path cannot be read,
// the answer is false.
bool sameInode(const QString &a, const QString &b)
{
    struct stat sa
    {
    };
    struct stat sb
    {
    };
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString numbered(const QString &path, int n)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // Only the last suffix is split off: "a.b.pdf" with 2 becomes "a.b-2.pdf".
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QLatin1Char('-') + QString::number(n) +
                               (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

} // namespace

// A name without a suffix gets "pdf": "notes" becomes "notes-reviewed.pdf".
QString reviewedName(const QString &file)
{
    const QFileInfo info(file);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    return base + QStringLiteral("-reviewed.") +
           (suffix.isEmpty() ? QStringLiteral("pdf") : suffix);
}

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ra = resolvedPath(a);
    const QString rb = resolvedPath(b);
    // Ignoring case holds on every disk, so "Report.pdf" and "report.pdf" count as one file even
    // where both could exist.
    return ra.compare(rb, Qt::CaseInsensitive) == 0 || sameInode(ra, rb);
}

ReviewedCopyPlan planReviewedCopies(const QString &folder, const QString &firstInput,
                                    const QString &secondInput, bool freeNames)
{
    const QDir dir(folder);
    const QString firstPlain = absoluteClean(dir.filePath(reviewedName(firstInput)));
    const QString secondPlain = absoluteClean(dir.filePath(reviewedName(secondInput)));
    const auto named = [](const QString &plain, int n) {
        return n <= 1 ? plain : numbered(plain, n);
    };
    ReviewedCopyPlan plan;
    plan.first = firstPlain;
    // Two files of one name from different folders (or names that differ in case only).
    int secondNumber = sameFile(firstPlain, secondPlain) ? 2 : 1;
    // Applies without `freeNames` too: two inputs called report.pdf give "report-reviewed.pdf" and
    // "report-reviewed-2.pdf".
    plan.second = named(secondPlain, secondNumber);

    const auto isInput = [&](const QString &path) {
        return sameFile(path, firstInput) || sameFile(path, secondInput);
    };
    const auto isTaken = [&](const QString &path, const QString &other) {
        return isInput(path) || QFileInfo::exists(path) || sameFile(path, other);
    };
    const auto settle = [&](QString &path, const QString &plain, int n, const QString &other) {
        if (!freeNames) {
            // Inputs are tested first, so a path that is an input is listed there and not under
            // `existing` as well.
            if (isInput(path))
                plan.inputs.append(path);
            else if (QFileInfo::exists(path))
                plan.existing.append(path);
            return;
        }
        // `n` is the number the path already has, hence raised before use: a plain name tries 2
        // next, a second copy that began at 2 tries 3.
        while (isTaken(path, other))
            path = named(plain, ++n);
    };
    // The first copy also avoids the second's provisional path, and the second then avoids the
    // first's final one. If both inputs are report.pdf and only "report-reviewed.pdf" exists, the
    // first copy passes over -2, held by the second, and takes -3; the second keeps -2.
    settle(plan.first, firstPlain, 1, plan.second);
    settle(plan.second, secondPlain, secondNumber, plan.first);
    return plan;
}

} // namespace tandrel::diff
