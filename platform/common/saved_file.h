// A file's bytes as a save makes them: the bytes the document was opened on, then the update
// appended after them. Kept and written in its two pieces, so that the original, however
// large, is never copied into a new array to be saved; a whole file is the first piece alone.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <functional>
#include <utility>

namespace tandrel {

struct SavedFile
{
    QByteArray base;   // the original bytes (or the whole file)
    QByteArray update; // appended after them; empty when there is none

    SavedFile() = default;
    // A whole file: shares the array, copies nothing.
    SavedFile(QByteArray whole) : base(std::move(whole)) {}
    SavedFile(QByteArray original, QByteArray appended)
        : base(std::move(original)), update(std::move(appended))
    {}

    qsizetype size() const { return base.size() + update.size(); }
    bool isEmpty() const { return size() == 0; }
    // The file in one array: a copy when there is an update.
    QByteArray joined() const { return update.isEmpty() ? base : base + update; }

    // Whether `bytes` equal this file, piece by piece.
    bool holds(const QByteArray &bytes) const
    {
        return bytes.size() == size() &&
               std::memcmp(bytes.constData(), base.constData(), size_t(base.size())) == 0 &&
               std::memcmp(bytes.constData() + base.size(), update.constData(),
                           size_t(update.size())) == 0;
    }
    friend bool operator==(const SavedFile &a, const SavedFile &b)
    {
        if (a.size() != b.size())
            return false;
        if (a.base.size() == b.base.size())
            return a.base == b.base && a.update == b.update;
        return a.holds(b.joined());
    }
};

// Replaces the file at `path` with `bytes` atomically; returns the error text, empty on success.
// Document sessions write every file through one of these, handed to them by whoever owns the
// writing (FileAccess::writeNow in the application).
using FileWriter = std::function<QString(const QString &path, const SavedFile &bytes)>;

} // namespace tandrel
