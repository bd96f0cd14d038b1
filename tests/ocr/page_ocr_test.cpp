#include "platform/diff/compare_documents.h"
#include "platform/diff/visual_comparison.h"
#include "platform/ocr/page_ocr.h"
#include "platform/pdf/pdf_document.h"
#include "tests/ocr/scan_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <future>
#include <mutex>

using tandrel::diff::DifferenceKind;
using tandrel::diff::WindowOptions;
using tandrel::ocr::OcrCache;
using tandrel::ocr::OcrOptions;
using tandrel::ocr::PageOcr;
using tandrel::pdf::PageWord;
using tandrel::pdf::PdfDocument;
using namespace tandrel::pdf::testing;

namespace {

constexpr QSizeF kPage(300, 80);

// A page of 14 pt words on one line, as text.
FixturePage textLine(const QStringList &words)
{
    FixturePage page;
    page.mediaBox = kPage;
    double x = 20;
    for (const QString &word : words) {
        page.words.append({word, QPointF(x, 36), 14});
        x += 14 * 0.6 * (word.size() + 1);
    }
    return page;
}

// The same page scanned: drawn at `dpi` in grey by the engine and kept as an image-only page.
FixturePage scanned(const FixturePage &text, int dpi)
{
    return scannedPage(text, dpi);
}

// `words` set as a paragraph of 14 pt type, wrapped at 260 pt, on a page 300 × 140 pt; a
// filled box below it when `box` is not empty (PDF user space).
FixturePage paragraph(const QStringList &words, QRectF box = {})
{
    FixturePage page;
    page.mediaBox = QSizeF(300, 140);
    double x = 20, baseline = 116;
    for (const QString &word : words) {
        const double width = 14 * 0.6 * word.size();
        if (x + width > 280) {
            x = 20;
            baseline -= 24;
        }
        page.words.append({word, QPointF(x, baseline), 14});
        x += width + 14 * 0.6;
    }
    if (!box.isEmpty())
        page.graphics = QStringLiteral("0 g %1 %2 %3 %4 re f\n")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .toLatin1();
    return page;
}

QStringList texts(const QVector<PageWord> &words)
{
    QStringList out;
    for (const PageWord &word : words)
        out << word.text;
    return out;
}

} // namespace

class PageOcrTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(tandrel::ocr::installedLanguages().contains(QStringLiteral("eng")),
                 "Tesseract's English (tesseract-ocr-eng) is not installed");
    }

    // Scans at low and usual resolutions read as the words drawn, at their places.
    void readsScannedWords_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("72 dpi") << 72;
        QTest::newRow("150 dpi") << 150;
    }
    void readsScannedWords()
    {
        QFETCH(int, dpi);
        const FixturePage text =
            textLine({QStringLiteral("Total"), QStringLiteral("1,000"), QStringLiteral("units.")});
        const auto original = PdfDocument::open(makePdf({text}));
        const auto scan = PdfDocument::open(makePdf({scanned(text, dpi)}));
        QVERIFY(scan->pageWords(0).isEmpty());

        PageOcr ocr(*scan, OcrOptions{{QStringLiteral("eng")}});
        const auto words = ocr.read(0, nullptr);
        QVERIFY(words);
        QCOMPARE(texts(*words), texts(original->pageWords(0)));
        for (int i = 0; i < words->size(); ++i) {
            const QRectF drawn = original->pageWords(0)[i].box;
            const QRectF read = (*words)[i].box;
            QVERIFY2(drawn.intersects(read) && std::abs(drawn.center().x() - read.center().x()) < 4,
                     qPrintable(QStringLiteral("%1 read at %2,%3")
                                    .arg((*words)[i].text)
                                    .arg(read.center().x())
                                    .arg(read.center().y())));
        }
    }

    // A scan with enough pixels for Tesseract is drawn at its own resolution (no scaling, so
    // its picture is decoded once), a coarser one and a page of text at the resolution asked
    // for, a finer one at that too; the grey pixels are those the colour drawing has.
    void drawsForReadingAtTheScansResolution_data()
    {
        QTest::addColumn<int>("scanDpi"); // 0: the page as text
        QTest::addColumn<int>("drawnDpi");
        QTest::newRow("text") << 0 << 300;
        QTest::newRow("72 dpi scan") << 72 << 300;
        QTest::newRow("150 dpi scan") << 150 << 150;
        QTest::newRow("200 dpi scan") << 200 << 200;
        QTest::newRow("400 dpi scan") << 400 << 300;
    }
    void drawsForReadingAtTheScansResolution()
    {
        QFETCH(int, scanDpi);
        QFETCH(int, drawnDpi);
        const FixturePage text = textLine({QStringLiteral("Drawn"), QStringLiteral("here")});
        const auto document = PdfDocument::open(makePdf({scanDpi ? scanned(text, scanDpi) : text}));
        const tandrel::ocr::ReadingPicture picture =
            tandrel::ocr::drawForReading(*document, 0, 300);
        // A scan's pixels per point are those of its picture, whose sides were rounded.
        QVERIFY2(std::abs(picture.dpi - drawnDpi) <= 1, qPrintable(QString::number(picture.dpi)));
        QCOMPARE(picture.grey.format(), QImage::Format_Grayscale8);
        const QSize size = picture.grey.size();
        QVERIFY(std::abs(size.width() / (kPage.width() * drawnDpi / 72) - 1) < 0.01);
        QVERIFY(std::abs(size.height() / (kPage.height() * drawnDpi / 72) - 1) < 0.01);

        QImage colour(size, QImage::Format_ARGB32_Premultiplied);
        colour.fill(Qt::white);
        QVERIFY(document->contentsList(0)->render(
            colour, QTransform::fromScale(picture.pixelsPerPoint, picture.pixelsPerPoint)));
        const QImage expected = colour.convertToFormat(QImage::Format_Grayscale8);
        int worst = 0, dark = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const int grey = picture.grey.constScanLine(y)[x];
                worst = std::max(worst, std::abs(grey - expected.constScanLine(y)[x]));
                dark += grey < 128;
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
        QVERIFY(dark > 100); // the words are there
    }

    // Tesseract reads on one thread on every thread that reads, not only on the first one: a
    // second reader whose Tesseract started OpenMP helpers would keep them spinning beside it.
    void everyReaderReadsOnOneThread()
    {
        const auto threads = [] {
            return QDir(QStringLiteral("/proc/self/task"))
                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                .size();
        };
        const auto scan =
            PdfDocument::open(makePdf({scanned(textLine({QStringLiteral("Alone")}), 150)}));
        const tandrel::ocr::ReadingPicture picture = tandrel::ocr::drawForReading(*scan, 0, 300);
        const QStringList english{QStringLiteral("eng")};
        // Another thread reads first, then this one.
        std::async(std::launch::async, [&] {
            return tandrel::ocr::readImageWords(picture.grey, picture.dpi, english);
        }).get();
        const auto before = threads();
        const auto words = tandrel::ocr::readImageWords(picture.grey, picture.dpi, english);
        QVERIFY(words);
        QCOMPARE(texts(*words), QStringList{"Alone"});
        QCOMPARE(threads(), before);
    }

    // What was read is kept per content, page and languages; a blank page is not read; a
    // cancelled read keeps nothing.
    void cachesWhatWasRead()
    {
        QTemporaryDir folder;
        const QByteArray bytes =
            makePdf({scanned(textLine({QStringLiteral("Kept")}), 100), FixturePage{kPage}});
        const auto scan = PdfDocument::open(bytes);
        OcrOptions options{{QStringLiteral("eng")}, 300, folder.path()};
        std::atomic<bool> cancelled{true};
        QVERIFY(!PageOcr(*scan, options).read(0, &cancelled));
        QVERIFY(QDir(folder.path()).isEmpty());

        QCOMPARE(texts(*PageOcr(*scan, options).read(0, nullptr)), QStringList{"Kept"});
        QCOMPARE(PageOcr(*scan, options).read(1, nullptr)->size(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);

        // The cached words come back even where the picture would now read otherwise.
        const QByteArray key =
            OcrCache::key(scan->contentsDigest(0), -1, QStringLiteral("eng"), 300);
        OcrCache(folder.path()).store(key, {{QStringLiteral("Cached"), QRectF(1, 2, 3, 4), {}}});
        const auto again = PageOcr(*scan, options).read(0, nullptr);
        QCOMPARE(texts(*again), QStringList{"Cached"});
        QCOMPARE(again->first().box, QRectF(1, 2, 3, 4));

        // The file saved with a markup on the scan: other bytes, the same page drawn, nothing
        // read again.
        scan->addTextNote(0, QPointF(20, 20), QStringLiteral("note"), QStringLiteral("A"), {},
                          Qt::yellow);
        const auto saved = PdfDocument::open(scan->save());
        QVERIFY(saved->bytes() != bytes);
        QCOMPARE(texts(*PageOcr(*saved, options).read(0, nullptr)), QStringList{"Cached"});
    }

    // Two readers of one page at once: the second waits for the first one's words, and reads
    // the page itself when the first one is cancelled meanwhile.
    void aPageIsReadOnceAtATime()
    {
        const auto scan =
            PdfDocument::open(makePdf({scanned(textLine({QStringLiteral("Once")}), 100)}));
        const OcrOptions options{{QStringLiteral("eng")}};
        PageOcr ocr(*scan, options);
        for (const bool cancelFirst : {false, true}) {
            std::atomic<bool> cancel{false};
            auto first = std::async(std::launch::async, [&] { return ocr.read(0, &cancel); });
            auto second = std::async(std::launch::async,
                                     [&] { return PageOcr(*scan, options).read(0, nullptr); });
            if (cancelFirst)
                cancel = true;
            const auto words = second.get();
            QVERIFY(words);
            QCOMPARE(texts(*words), QStringList{"Once"});
            const auto own = first.get();
            QVERIFY(cancelFirst || (own && texts(*own) == QStringList{"Once"}));
        }
    }

    // The folder stays within its size: the entries used longest ago go first.
    void cacheIsBounded()
    {
        QTemporaryDir folder;
        const OcrCache cache(folder.path(), 4000);
        const QVector<PageWord> words(20, PageWord{QStringLiteral("word"), QRectF(0, 0, 9, 9), {}});
        for (int page = 0; page < 40; ++page)
            cache.store(OcrCache::key("doc", page, QStringLiteral("eng"), 300), words);
        qint64 total = 0;
        for (const QFileInfo &entry : QDir(folder.path()).entryInfoList(QDir::Files))
            total += entry.size();
        QVERIFY2(total <= 4000, qPrintable(QString::number(total)));
        QVERIFY(cache.find(OcrCache::key("doc", 39, QStringLiteral("eng"), 300)));
        QVERIFY(!cache.find(OcrCache::key("doc", 0, QStringLiteral("eng"), 300)));
    }

    // A digit changed in a scanned pair is a changed word; without reading scans there are no
    // words to compare.
    void comparisonFindsChangeInScans()
    {
        const auto first = PdfDocument::open(makePdf({scanned(
            textLine({QStringLiteral("Total"), QStringLiteral("1,000"), QStringLiteral("units.")}),
            150)}));
        const auto second = PdfDocument::open(makePdf({scanned(
            textLine({QStringLiteral("Total"), QStringLiteral("1,900"), QStringLiteral("units.")}),
            150)}));
        WindowOptions options;
        options.scans.languages = {QStringLiteral("eng")};
        int lastRead = 0, lastFound = 0;
        std::mutex mutex;
        options.scanProgress = [&](int read, int found) {
            std::lock_guard lock(mutex);
            lastRead = std::max(lastRead, read);
            lastFound = std::max(lastFound, found);
        };
        const auto result = tandrel::diff::compareDocumentsInWindows(*first, *second, options);
        QVERIFY(result);
        QCOMPARE(result->differences.size(), 1);
        const auto &change = result->differences.first();
        QCOMPARE(change.kind, DifferenceKind::Changed);
        QCOMPARE(change.first.text, QStringLiteral("1,000"));
        QCOMPARE(change.second.text, QStringLiteral("1,900"));
        QVERIFY(change.first.fromImage && change.second.fromImage);
        // The documents keep what was read, for the panels showing them to find and select.
        QCOMPARE(first->pageWords(0).size(), 3);
        QVERIFY(first->pageWords(0).first().fromImage);
        QVERIFY(!second->wantsImageWords(0));
        QCOMPARE(lastRead, 2);
        QCOMPARE(lastFound, 2);

        // Without reading scans the text layers alone are compared, even where the documents
        // hold words read before.
        options.readScans = false;
        const auto unread = tandrel::diff::compareDocumentsInWindows(*first, *second, options);
        QVERIFY(unread);
        QCOMPARE(unread->firstWordCount, 0);
        QVERIFY(unread->differences.isEmpty());
    }

    // A word inserted early into a scanned paragraph pushes the words after it along and onto
    // the next lines. The words read from the pictures report that one word; the pictures
    // differ on every line after it, yet only a box drawn beside the text is an area of its own.
    void aWordInsertedIntoAScanIsOneWordAndNoArea()
    {
        const QStringList words = QStringLiteral("the valve with one flange and seal is rated for "
                                                 "the pressure shown in the drawing below it")
                                      .split(QLatin1Char(' '));
        QStringList inserted = words;
        inserted.insert(2, QStringLiteral("clearly"));
        const QRectF box(200, 8, 30, 12);
        const auto first = PdfDocument::open(makePdf({scanned(paragraph(words), 150)}));
        const auto second = PdfDocument::open(makePdf({scanned(paragraph(inserted, box), 150)}));
        WindowOptions options;
        options.scans.languages = {QStringLiteral("eng")};
        const auto result = tandrel::diff::compareDocumentsInWindows(*first, *second, options);
        QVERIFY(result);
        QCOMPARE(result->differences.size(), 1);
        QCOMPARE(result->differences[0].kind, DifferenceKind::Inserted);
        QCOMPARE(result->differences[0].second.text, QStringLiteral("clearly"));
        QVERIFY(!result->firstMoved.isEmpty());

        const auto pairs = tandrel::diff::pairDocumentPages(*first, *second, &*result);
        const auto regions = tandrel::diff::compareVisually(
            *first, *second, pairs, tandrel::diff::KnownTextChanges(&*result), {});
        QVERIFY(regions);
        QString found;
        for (const auto &r : *regions)
            found += QStringLiteral(" [%1 %2 %3 %4]")
                         .arg(r.second.left())
                         .arg(r.second.top())
                         .arg(r.second.right())
                         .arg(r.second.bottom());
        QVERIFY2(regions->size() == 1, qPrintable(found));
        // The box as displayed (origin top-left).
        const QRectF shown(box.x(), 140 - box.bottom(), box.width(), box.height());
        QVERIFY2(shown.adjusted(-4, -4, 4, 4).contains(regions->first().second), qPrintable(found));
    }

    void languagesForTheInterface_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("English") << "en_US" << QStringList{} << QStringList{"eng"};
        QTest::newRow("German") << "de_DE" << QStringList{} << QStringList{"deu", "eng"};
        QTest::newRow("Turkish") << "tr" << QStringList{} << QStringList{"tur", "eng"};
        QTest::newRow("no model of ours") << "ja_JP" << QStringList{} << QStringList{"eng"};
        // Added by the preference, each once, English last.
        QTest::newRow("German with more") << "de_DE" << QStringList{"fra", "deu", "eng", "tur"}
                                          << QStringList{"deu", "fra", "tur", "eng"};
    }
    void languagesForTheInterface()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, extra);
        QFETCH(QStringList, languages);
        QCOMPARE(tandrel::ocr::languagesFor(locale, extra), languages);
        // A reader leaves out what is not installed and falls back to English.
        const auto document = PdfDocument::open(makePdf({FixturePage{kPage}}));
        QCOMPARE(PageOcr(*document, OcrOptions{{QStringLiteral("xyz")}}).languages(),
                 QStringLiteral("eng"));
    }
};

QTEST_GUILESS_MAIN(PageOcrTest)
#include "page_ocr_test.moc"
