// Reading the words of pages that have no text layer (scans) from their picture, with
// Tesseract. A page is drawn in grey at a resolution Tesseract reads well (a scan at its own
// when that is enough, low-resolution scans larger) and read on the OCR workers: a
// process-wide pool of its own, one Tesseract instance per worker, each on one thread, below
// the UI's scheduling priority. What was read is kept in an OcrCache; nothing is written into
// the document.
#pragma once

#include "platform/ocr/ocr_cache.h"
#include "platform/pdf/pdf_document.h"

#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <optional>

namespace tandrel::ocr {

struct OcrOptions
{
    // Tesseract's names ("eng", "deu", "tur"); those not installed are left out. Empty: English.
    QStringList languages;
    // Pages are drawn at this resolution for reading.
    int dpi = 300;
    // Empty: nothing kept on disk.
    QString cacheFolder;
    qint64 cacheBytes = 64 * 1024 * 1024;
};

// The languages installed for Tesseract (loads its English model once to learn where they are:
// not for the UI thread).
QStringList installedLanguages();
// Tesseract's names for the interface language (a QLocale name such as "de_DE"), then `extra`
// (the languages a preference adds), then English, each once; the readers leave out those not
// installed. Cheap: for any thread.
QStringList languagesFor(const QString &interfaceLocale, const QStringList &extra = {});

// The words in a greyscale picture drawn at `dpi`, boxes in the picture's pixels, in reading
// order. Runs on the calling thread with that thread's own Tesseract instance. Nothing once
// *cancel turns true.
std::optional<QVector<pdf::PageWord>> readImageWords(const QImage &picture, int dpi,
                                                     const QStringList &languages,
                                                     const std::atomic<bool> *cancel = nullptr);

// A page drawn for reading: 8-bit grey, and the scale it was drawn at.
struct ReadingPicture
{
    QImage grey; // null when cancelled
    double pixelsPerPoint = 0;
    int dpi = 0; // the same, rounded, for Tesseract
};

// The page's contents (no annotations) drawn straight into grey pixels as they are read. A
// scan whose picture has what Tesseract needs (150 dpi and more) is drawn at its own
// resolution up to `dpi`, so its picture is decoded once and not scaled; any other page at
// `dpi`. Lower for a page so large that it would pass the pixel limit. Throws PdfError as the
// document does.
ReadingPicture drawForReading(pdf::PdfDocument &document, int page, int dpi,
                              const std::atomic<bool> *cancel = nullptr);

// Reads the pages of one document that have no words of their own. Any thread; several
// threads may share one reader. A page is read once at a time in the whole process: a second
// reader of the same page (same content, languages and resolution) waits for the first one's
// words, and reads it itself only when that one was cancelled.
class PageOcr
{
public:
    PageOcr(pdf::PdfDocument &document, OcrOptions options);

    // The page's words read from its picture (page points as displayed), from the cache when
    // read before; empty for a blank page. Nothing when cancelled. The page is drawn from
    // `drawFrom` when given (an engine instance opened from the same bytes), else from the
    // document. Throws PdfError as the document does.
    std::optional<QVector<pdf::PageWord>> read(int page, const std::atomic<bool> *cancel,
                                               pdf::PdfDocument *drawFrom = nullptr);

    // The languages actually read with, joined as Tesseract takes them ("deu+eng").
    const QString &languages() const { return languages_; }

private:
    QByteArray contentHash();
    // Draws the page, reads it on an OCR worker while this thread waits and keeps the words.
    std::optional<QVector<pdf::PageWord>> readPicture(pdf::PdfDocument &source, int page,
                                                      const QByteArray &key,
                                                      const std::atomic<bool> *cancel);

    pdf::PdfDocument &document_;
    OcrOptions options_;
    QString languages_;
    OcrCache cache_;
    QMutex hashMutex_;
    QByteArray hash_;
};

} // namespace tandrel::ocr
