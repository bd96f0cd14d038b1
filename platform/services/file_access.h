#pragma once

#include "platform/common/saved_file.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

// Reading and writing whole files off the UI thread. Writes go to a temporary
// file beside the target that is then renamed over it, so a crash or a full disk
// never leaves half a file.
class FileAccess
{
public:
    struct ReadResult
    {
        QByteArray bytes;
        QString error; // set on failure
    };
    using ReadDone = std::function<void(const ReadResult &)>;
    using WriteDone = std::function<void(const QString &error)>; // empty error = success

    virtual ~FileAccess() = default;
    virtual bool exists(const QString &path) const;
    // `done` runs on `context`'s thread, and not at all if `context` died.
    virtual void readAll(const QString &path, QObject *context, ReadDone done);
    virtual void writeAll(const QString &path, const QByteArray &bytes, QObject *context,
                          WriteDone done);

    // The blocking forms the asynchronous ones run on a worker. A saved file's two pieces are
    // written one after the other into the same temporary file.
    static ReadResult readNow(const QString &path);
    static QString writeNow(const QString &path, const tandrel::SavedFile &bytes);
};
