/*
 * Keeps recognised words in one file per key, where the key is a SHA-256 digest of everything that
 * affects the result. A lookup checks the header, reads the words and renews the file's
 * modification time. Storing commits a whole file and then trims the folder, which deletes by that
 * same time. An empty folder name turns both lookup and storing into no-ops.
 */
#include "platform/ocr/ocr_cache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tandrel::ocr {

namespace {
constexpr quint32 kMagic = 0x54774f31; // "TwO1"
constexpr quint32 kVersion = 1;
const QString kSuffix = QStringLiteral(".words");
} // namespace

OcrCache::OcrCache(QString folder, qint64 maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes)
{}

QString OcrCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ocr");
}

QByteArray OcrCache::key(const QByteArray &contentHash, int page, const QString &languages, int dpi)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(contentHash);
    // Page 3 read with "deu+eng" at 300 dpi adds "3/deu+eng/300/1". The format version is part of
    // the key, so raising it leaves older entries unmatched until trimming removes them.
    hash.addData(QByteArray::number(page) + '/' + languages.toUtf8() + '/' +
                 QByteArray::number(dpi) + '/' + QByteArray::number(kVersion));
    return hash.result().toHex();
}

std::optional<QVector<pdf::PageWord>> OcrCache::find(const QByteArray &key) const
{
    if (folder_.isEmpty())
        return std::nullopt;
    QFile file(folder_ + QLatin1Char('/') + QString::fromLatin1(key) + kSuffix);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    // Must equal the version set in store(), since it fixes how strings and rectangles are encoded
    // whichever Qt runs.
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    qint32 count = 0;
    in >> magic >> version >> count;
    // The count is bounded before reserve(), so a damaged header cannot request a huge allocation.
    // Zero is valid: a blank page is a hit with no words.
    if (magic != kMagic || version != kVersion || count < 0 || count > 1000000)
        return std::nullopt;
    QVector<pdf::PageWord> words;
    words.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        pdf::PageWord word;
        in >> word.text >> word.box;
        // Not stored in the file, as every word here came from a picture.
        word.fromImage = true;
        words.append(word);
    }
    // A truncated file shows only in the stream status; the partly filled list is dropped and
    // counts as a miss.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    // Touched, so that trimming drops what was not used for longest.
    file.close();
    // Setting the time needs an open file, and this mode does not truncate it. The words are
    // returned even if this fails.
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return words;
}

void OcrCache::store(const QByteArray &key, const QVector<pdf::PageWord> &words) const
{
    if (folder_.isEmpty() || !QDir().mkpath(folder_))
        return;
    QSaveFile file(folder_ + QLatin1Char('/') + QString::fromLatin1(key) + kSuffix);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << qint32(words.size());
    for (const pdf::PageWord &word : words)
        out << word.text << word.box;
    // Without commit() the temporary file is discarded and an existing entry stays as it was.
    if (out.status() == QDataStream::Ok && file.commit())
        trim();
}

void OcrCache::trim() const
{
    QDir dir(folder_);
    const QFileInfoList entries = dir.entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files,
                                                    QDir::Time | QDir::Reversed); // oldest first
    qint64 total = 0;
    for (const QFileInfo &entry : entries)
        total += entry.size();
    if (total <= maxBytes_)
        return;
    // Down to three quarters, so that not every later write trims again.
    for (const QFileInfo &entry : entries) {
        // With a 64 MiB limit, deletion starts above 64 and stops at 48 or less.
        if (total <= maxBytes_ * 3 / 4)
            break;
        total -= entry.size();
        QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace tandrel::ocr
