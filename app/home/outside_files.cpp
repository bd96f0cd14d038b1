/*
 * Turns arguments and dropped data into local paths and asks the file reader whether a path can be
 * opened.
 */
#include "app/home/outside_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace OutsideFiles {

QString pathOf(const QString &argument)
{
    if (argument.startsWith(QLatin1String("file:"))) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QFileInfo(url.toLocalFile()).absoluteFilePath();
    }
    // An empty argument stays empty instead of being resolved against the working directory.
    return argument.isEmpty() ? argument : QFileInfo(argument).absoluteFilePath();
}

tandrel::LoadProblem problem(const QString &path)
{
    return tandrel::checkFile(path);
}

QStringList droppedPdfs(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // Only the ending of the name is tested, in either case, so "Scan.PDF" is kept.
        if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            files << path;
    }
    return files;
}

} // namespace OutsideFiles
