// Rendering on several threads while the same document is edited, opened and closed: the
// engine must neither crash nor race (this suite is also run under ThreadSanitizer).
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"
#include "tests/common/test_wait.h"

#include <QFile>
#include <QtTest>

#include <thread>
#include <vector>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

namespace {

// Pages of 30 lines each, with baselines from 720 down to 140 in steps of 20, so that parsing,
// selecting and drawing have real work to do.
QByteArray fixture(int pages)
{
    QVector<FixturePage> list;
    for (int i = 0; i < pages; ++i) {
        FixturePage page;
        for (int line = 0; line < 30; ++line)
            page.words.append(
                {QStringLiteral("line %1 of page %2 with some words").arg(line).arg(i),
                 {72, 720.0 - line * 20},
                 12});
        list.append(page);
    }
    return makePdf(list);
}

// A long document whose cross-reference offset points nowhere: it opens only after repair.
QByteArray repairedFixture(int pages)
{
    QByteArray bytes = fixture(pages);
    // Puts a digit before the offset, so 1234 would become 91234.
    bytes.replace("startxref\n", "startxref\n9");
    return bytes;
}

} // namespace

// Each test owns its document and threads. Workers report through atomics, or through plain
// variables that are read only after join, and the checks are made on the main thread.
class PdfConcurrencyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void renderWhileEditing();
    void openAndCloseOnManyThreads();
    void displayListOutlivesItsDocument();
    void abortStopsARunningRender();
    void closeStopsWorkOfADamagedDocumentAtOnce();
};

// Three threads draw and select while the main thread adds, recolours and removes markups in the
// same document, and a fourth keeps asking for renders that are already cancelled. The workers
// only count failures; the totals are compared once they have all been joined.
void PdfConcurrencyTest::renderWhileEditing()
{
    constexpr int kPages = 4;
    auto doc = PdfDocument::open(fixture(kPages));
    std::atomic<bool> stop{false};
    std::atomic<int> renders{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        // w is captured by value, since the loop variable changes and ends while the thread still
        // runs.
        workers.emplace_back([&, w] {
            // One image per thread: the document is shared, the pixels are not.
            QImage image(306, 396, QImage::Format_ARGB32_Premultiplied);
            int page = w % kPages;
            while (!stop.load()) {
                image.fill(Qt::white);
                const QTransform scale = QTransform::fromScale(0.5, 0.5);
                // An exception leaving a std::thread function would end the whole process, so it
                // is counted as a failure instead.
                try {
                    if (!doc->contentsList(page)->render(image, scale) ||
                        !doc->annotationList(page)->render(image, scale))
                        failures.fetch_add(1);
                    doc->selectText(page, {70, 60}, {300, 200});
                } catch (const PdfError &) {
                    failures.fetch_add(1);
                }
                renders.fetch_add(1);
                page = (page + 1) % kPages;
            }
        });
    }
    // A render cancelled from another thread stops early and says so.
    workers.emplace_back([&] {
        // Set from the start, so no render in this loop may report success.
        std::atomic<bool> abort{true};
        QImage image(1200, 1600, QImage::Format_ARGB32_Premultiplied);
        while (!stop.load()) {
            if (doc->contentsList(0)->render(image, QTransform::fromScale(2, 2), &abort))
                failures.fetch_add(1);
        }
    });

    QVector<int> added;
    for (int i = 0; i < 60; ++i) {
        const int page = i % kPages;
        const TextSelection line =
            doc->selectText(page, {70, 75 + (i % 20) * 20.0}, {300, 80 + (i % 20) * 20.0});
        QVERIFY(!line.quads.isEmpty());
        // The kind cycles through three values, and the hue runs from 0 to 354, within the 0 to
        // 359 that fromHsv accepts.
        const AnnotationInfo a = doc->addMarkup(page, MarkupKind(i % 3), line.quads,
                                                QColor::fromHsv(i * 6, 255, 255), {}, "stress");
        doc->setColor(page, a.objectNumber, Qt::magenta);
        // Every fourth of the 60 markups goes again: 15 removed, 45 kept. As the page is also i %
        // 4, the removals all fall on page 0, which ends up empty, while the other three keep 15
        // each.
        if (i % 4 == 0)
            doc->remove(page, a.objectNumber);
        else
            added.append(a.objectNumber);
    }
    // The edits may be done before the workers have drawn much; waiting here makes sure that a
    // fair number of renders took place before they are stopped.
    TRY_VERIFY(renders.load() > 30);
    stop = true;
    for (std::thread &t : workers)
        t.join();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(doc->allAnnotations().size(), added.size());
    // Saved only after the workers are joined, to see that the edits made under load also reach
    // the file.
    auto reopened = PdfDocument::open(doc->save());
    QCOMPARE(reopened->allAnnotations().size(), added.size());
}

// Four threads open, draw and close ten documents each from the same bytes. The documents are
// separate, so what is tested is whatever the engine shares between them.
void PdfConcurrencyTest::openAndCloseOnManyThreads()
{
    const QByteArray bytes = fixture(2);
    std::atomic<int> opened{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) {
                // Closed at the end of each round, while other threads may be opening or drawing
                // theirs.
                auto doc = PdfDocument::open(bytes);
                QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
                doc->contentsList(i % 2)->render(image, QTransform::fromScale(0.1, 0.1));
                opened.fetch_add(1);
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(opened.load(), 40);
}

// A display list must stay usable without the document it came from. The document is gone at the
// end of the inner block, and the list is then drawn on a thread that took no part in opening it.
void PdfConcurrencyTest::displayListOutlivesItsDocument()
{
    std::shared_ptr<const DisplayList> list;
    {
        auto doc = PdfDocument::open(fixture(1));
        list = doc->contentsList(0);
    }
    QImage image(612, 792, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    bool drawn = false;
    // join() comes before drawn is read, so a plain bool is enough.
    std::thread([&] { drawn = list->render(image, QTransform()); }).join();
    QVERIFY(drawn);
    int dark = 0;
    // The region covers the first lines of the page, whose baselines start 72 points from the top;
    // dark pixels there show that text was drawn, not just that render returned true.
    for (int y = 60; y < 120; ++y)
        for (int x = 72; x < 300; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 50);
}

void PdfConcurrencyTest::abortStopsARunningRender()
{
    QStringList lines;
    for (int i = 0; i < 48; ++i)
        lines << QStringLiteral("Line %1: a page set solid with small type takes a while to draw.")
                     .arg(i);
    auto doc = PdfDocument::open(makePdf({textPage({"Cover"}), textPage(lines)}));
    auto list = doc->contentsList(1);
    // A whole text page at a high zoom: long enough to be cancelled while it runs.
    const double scale = 4000 / doc->pageSize(1).width();
    QImage image(4000, int(doc->pageSize(1).height() * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    std::atomic<bool> abort{false};
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    // Starts as true, so the final check passes only if render itself returned false.
    bool rendered = true;
    std::thread worker([&] {
        started = true;
        rendered = list->render(image, QTransform::fromScale(scale, scale), &abort);
        done = true;
    });
    // Waits until the worker is running, so the flag is not raised before the thread has even
    // begun.
    while (!started.load())
        std::this_thread::yield();
    abort = true;
    // Read right after raising the flag: if the render had already ended, nothing was cancelled
    // and the result says nothing, hence the skip below.
    const bool finishedFirst = done.load();
    worker.join();
    if (finishedFirst)
        QSKIP("the render finished before it could be cancelled");
    QVERIFY(!rendered);
}

// Closing a document ends the work queued for it: callers waiting on its thread get an error
// at once instead of waiting for whole-document scans, and nothing runs for it afterwards.
void PdfConcurrencyTest::closeStopsWorkOfADamagedDocumentAtOnce()
{
    // Two hundred pages, so that the scans queued by the callers are still far from done when
    // close() is called.
    auto doc = PdfDocument::open(repairedFixture(200));
    QVERIFY(doc->wasRepaired());
    QCOMPARE(doc->pageCount(), 200);
    std::atomic<int> finished{0};
    std::atomic<int> closedErrors{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 3; ++t) {
        callers.emplace_back([&, t] {
            try {
                for (int round = 0; round < 1000; ++round) {
                    if (t == 0)
                        doc->allAnnotations();
                    else if (t == 1)
                        doc->contentsList((round * 7) % 200);
                    else
                        doc->pageText((round * 13) % 200);
                }
            } catch (const PdfError &e) {
                // The text is compared so that another PdfError is not taken for the closing; it
                // would leave the count below 3.
                if (QString::fromUtf8(e.what()) == QLatin1String("the document was closed"))
                    ++closedErrors;
            }
            // Counted whether the loop ended by error or ran through, so this shows only that the
            // caller returned; closedErrors tells why.
            ++finished;
        });
    }
    TRY_VERIFY(doc->contentsList(3) != nullptr); // the callers are busy meanwhile
    doc->close();
    QVERIFY(doc->isClosed());
    // Every waiting caller returns, each with the closed error (none ran through its 1,000
    // rounds in the meantime).
    TRY_COMPARE(finished.load(), 3);
    for (auto &t : callers)
        t.join();
    QCOMPARE(closedErrors.load(), 3);
    // Calls made after closing are refused in the same way as those that were waiting.
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageText(0));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->allAnnotations());
    // The document itself still goes away cleanly.
    doc.reset();
}

QTEST_GUILESS_MAIN(PdfConcurrencyTest)
#include "pdf_concurrency_test.moc"
