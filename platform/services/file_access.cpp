#include "platform/services/file_access.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

bool FileAccess::exists(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

FileAccess::ReadResult FileAccess::readNow(const QString &path)
{
    QFile file(path);
    if (QFileInfo(path).isDir())
        return {{}, QStringLiteral("%1: is a directory").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("%1: %2").arg(path, file.errorString())};
    return {bytes, {}};
}

QString FileAccess::writeNow(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("%1: the file cannot be written").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

void FileAccess::readAll(const QString &path, QObject *context, ReadDone done)
{
    QPointer<QObject> guard(context);
    QtConcurrent::run([path] { return readNow(path); })
        .then(context, [guard, done = std::move(done)](const ReadResult &result) {
            if (guard)
                done(result);
        });
}

void FileAccess::writeAll(const QString &path, const QByteArray &bytes, QObject *context,
                          WriteDone done)
{
    QPointer<QObject> guard(context);
    QtConcurrent::run([path, bytes] { return writeNow(path, bytes); })
        .then(context, [guard, done = std::move(done)](const QString &error) {
            if (guard)
                done(error);
        });
}
