#include "platform/services/file_access.h"

#include "platform/common/deliver.h"
#include "platform/common/file_reader.h"
#include "platform/common/worker_pool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include <cerrno>

bool FileAccess::exists(const QString &path) const
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

FileAccess::ReadResult FileAccess::readNow(const QString &path)
{
    tandrel::FileBytes file = tandrel::readWholeFile(path);
    // An empty file is read successfully here: only a document needs content.
    if (file.problem == tandrel::LoadProblem::None ||
        file.problem == tandrel::LoadProblem::FileEmpty)
        return {std::move(file.bytes), {}};
    return {{},
            QStringLiteral("%1: %2").arg(
                path, QString::fromUtf8(tandrel::loadProblemText(file.problem)))};
}

QString FileAccess::writeNow(const QString &path, const tandrel::SavedFile &bytes)
{
    const QFileInfo info(path);
    // A file nobody may write stays untouched, also for the superuser, whom the system lets
    // replace it anyway.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite)))
        return QStringLiteral("%1: %2").arg(path, qt_error_string(EACCES));
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses (full) fails here. Through the device's buffer it
    // would fail only in commit()'s flush, which Qt does not count as an error, and the file
    // would be replaced by what had been written: nothing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const auto failed = [&file](const QByteArray &piece) {
        return file.write(piece) != piece.size() || file.error() != QFileDevice::NoError;
    };
    if (failed(bytes.base) || (!bytes.update.isEmpty() && failed(bytes.update))) {
        const QString error = file.errorString();
        file.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

namespace {

// Runs `work` on a worker and hands its result to `done` on the UI thread, unless
// `context` died meanwhile. (Qt 6.4's QFuture::then with a context can drop the
// continuation when the future finishes on another thread, so this avoids it.)
template <class Result, class Work, class Done>
void runThenDeliver(QObject *context, Work work, Done done)
{
    tandrel::backgroundPool()->start([guard = QPointer<QObject>(context), work = std::move(work),
                                      done = std::move(done)]() mutable {
        tandrel::deliverTo(guard,
                           [done = std::move(done), result = work()](QObject *) { done(result); });
    });
}

} // namespace

void FileAccess::readAll(const QString &path, QObject *context, ReadDone done)
{
    runThenDeliver<ReadResult>(
        context, [path] { return readNow(path); }, std::move(done));
}

void FileAccess::writeAll(const QString &path, const QByteArray &bytes, QObject *context,
                          WriteDone done)
{
    runThenDeliver<QString>(
        context, [path, bytes] { return writeNow(path, bytes); }, std::move(done));
}
