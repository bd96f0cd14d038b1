// Words read from page pictures, kept on disk per document content, page and languages, so a
// second comparison or a reopened document reads nothing again. The folder is bounded: past
// its size the oldest entries go. Only this cache's own folder is ever written.
#pragma once

#include "platform/pdf/pdf_document.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace tandrel::ocr {

class OcrCache
{
public:
    // `folder` empty: a cache that keeps nothing.
    explicit OcrCache(QString folder, qint64 maxBytes = 64 * 1024 * 1024);

    // The user's cache folder for words read from pictures.
    static QString defaultFolder();

    // A key from what decides the words: the page's contents digest (page -1), or else the
    // document's content hash and the page; the languages and the resolution it was read at.
    static QByteArray key(const QByteArray &contentHash, int page, const QString &languages,
                          int dpi);

    std::optional<QVector<pdf::PageWord>> find(const QByteArray &key) const;
    // Written atomically; a failed write only means the page is read again next time.
    void store(const QByteArray &key, const QVector<pdf::PageWord> &words) const;

private:
    void trim() const;

    QString folder_;
    qint64 maxBytes_;
};

} // namespace tandrel::ocr
