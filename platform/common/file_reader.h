// The one reader of whole files that the program opens as documents, and the one list of
// reasons why a document cannot be shown. The English texts here are written nowhere else;
// the application shows its translated texts for the same reasons.
#pragma once

#include "platform/common/saved_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstring>

namespace tandrel {

enum class LoadProblem {
    None,
    FileMissing,
    FileIsFolder,
    FileUnreadable,
    FileEmpty,
    NotPdf,
    Damaged,
    PasswordProtected,
    NoPages,
    Other,
};

inline const char *loadProblemText(LoadProblem problem)
{
    switch (problem) {
    case LoadProblem::None:
        return "";
    case LoadProblem::FileMissing:
        return "the file does not exist";
    case LoadProblem::FileIsFolder:
        return "this is a folder, not a file";
    case LoadProblem::FileUnreadable:
        return "the file cannot be read";
    case LoadProblem::FileEmpty:
        return "the file is empty";
    case LoadProblem::NotPdf:
        return "the file is not a PDF document";
    case LoadProblem::Damaged:
        return "the file is damaged";
    case LoadProblem::PasswordProtected:
        return "the document is password-protected";
    case LoadProblem::NoPages:
        return "the document has no pages";
    case LoadProblem::Other:
        break;
    }
    return "the document cannot be opened";
}

struct FileBytes
{
    QByteArray bytes;
    LoadProblem problem = LoadProblem::None;
    QString detail; // the system's reason, for the log
};

// Opens `file` (named already) for reading, or says why it cannot be opened; `detail` gets
// the system's reason, for the log.
inline LoadProblem openForReading(QFile &file, QString &detail)
{
    const QString path = file.fileName();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        detail = path;
        return LoadProblem::FileMissing;
    }
    if (info.isDir()) {
        detail = path;
        return LoadProblem::FileIsFolder;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        detail = QStringLiteral("%1: %2").arg(path, file.errorString());
        return LoadProblem::FileUnreadable;
    }
    return LoadProblem::None;
}

// Why readWholeFile would fail for `path`, found without reading the file: for checking a
// chosen file before it is opened.
inline LoadProblem checkFile(const QString &path)
{
    QFile file(path);
    QString detail;
    const LoadProblem problem = openForReading(file, detail);
    if (problem != LoadProblem::None)
        return problem;
    // A sequential file (a pipe) tells its size only by being read.
    return !file.isSequential() && file.size() == 0 ? LoadProblem::FileEmpty : LoadProblem::None;
}

// Reads the whole file; an empty file is a failure too.
inline FileBytes readWholeFile(const QString &path)
{
    FileBytes result;
    QFile file(path);
    result.problem = openForReading(file, result.detail);
    if (result.problem != LoadProblem::None)
        return result;
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.bytes.clear();
        result.problem = LoadProblem::FileUnreadable;
        result.detail = QStringLiteral("%1: %2").arg(path, file.errorString());
    } else if (result.bytes.isEmpty()) {
        result.problem = LoadProblem::FileEmpty;
        result.detail = path;
    }
    return result;
}

// Whether the file holds exactly `bytes`. Read a block at a time into one small buffer, so the
// usual answer, "unchanged", costs no copy of a large file (a fresh 7 MB buffer alone costs
// more in page faults than the reading). False when the file cannot be read.
inline bool fileHolds(const QString &path, const SavedFile &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 total = bytes.size();
    if (!file.isSequential() && file.size() != total)
        return false;
    // The expected bytes' piece that holds position `at` and how much of it is left there.
    const auto expected = [&bytes](qint64 at, qint64 &left) -> const char * {
        if (at < bytes.base.size()) {
            left = bytes.base.size() - at;
            return bytes.base.constData() + at;
        }
        left = bytes.update.size() - (at - bytes.base.size());
        return bytes.update.constData() + (at - bytes.base.size());
    };
    constexpr qint64 Block = 256 * 1024;
    QByteArray buffer(Block, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const qint64 read = file.read(buffer.data(), Block);
        if (read < 0)
            return false;
        if (read == 0)
            return at == total;
        if (read > total - at)
            return false;
        for (qint64 done = 0; done < read;) {
            qint64 left = 0;
            const char *want = expected(at + done, left);
            const qint64 n = qMin(left, read - done);
            if (std::memcmp(buffer.constData() + done, want, size_t(n)) != 0)
                return false;
            done += n;
        }
        at += read;
    }
}

} // namespace tandrel
