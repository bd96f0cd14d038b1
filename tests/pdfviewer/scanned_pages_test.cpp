// Words read from a scanned page's picture work like any others in a viewer: find reads the
// scanned pages it searches, the pages on screen are read by themselves, and a selection there
// copies their text and puts a markup at their boxes, in the file, where pdftoppm draws it too.
#include "platform/ocr/page_ocr.h"
#include "platform/pdfviewer/find_controller.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "tests/common/test_wait.h"
#include "tests/ocr/scan_fixture.h"
#include "viewer_test_support.h"

#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;
using tandrel::ocr::OcrOptions;
using tandrel::pdfviewer::DocumentPosition;

namespace {

// A page of 14 pt words on one line, as text.
FixturePage textLine(const QStringList &words)
{
    FixturePage page;
    page.mediaBox = QSizeF(300, 80);
    double x = 20;
    for (const QString &word : words) {
        page.words.append({word, QPointF(x, 36), 14});
        x += 14 * 0.6 * (word.size() + 1);
    }
    return page;
}

const QStringList kWords{QStringLiteral("Total"), QStringLiteral("1,000"),
                         QStringLiteral("units.")};

// Where the engine puts the words drawn on the page, as its text layer tells.
QVector<PageWord> drawnWords(const FixturePage &page)
{
    return PdfDocument::open(makePdf({page}))->pageWords(0);
}

// Close enough for a word read from a picture: the same line, the same place along it.
bool near(const QRectF &read, const QRectF &drawn)
{
    return read.intersects(drawn) && std::abs(read.center().x() - drawn.center().x()) < 4 &&
           std::abs(read.center().y() - drawn.center().y()) < 4;
}

OcrOptions english()
{
    return OcrOptions{{QStringLiteral("eng")}};
}

} // namespace

class ScannedPagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(tandrel::ocr::installedLanguages().contains(QStringLiteral("eng")),
                 "Tesseract's English (tesseract-ocr-eng) is not installed");
    }

    // A scanned page among text pages: find reads it on the way and finds its word where it
    // is drawn, in page order with the text pages' hits; without scan reading it has none.
    void findReadsTheScannedPagesItSearches()
    {
        const FixturePage text = textLine(kWords);
        const QString path = dir_.filePath(QStringLiteral("mixed.pdf"));
        QVERIFY(viewertest::writeFile(path, makePdf({text, scannedPage(text, 150), text})));
        for (const bool scans : {true, false}) {
            PdfViewerController viewer;
            if (scans)
                viewer.setScanReading(english());
            QCOMPARE(viewertest::load(viewer, path), QString());
            FindController find(&viewer);
            find.setBatchSize(8);
            find.find(QStringLiteral("1,000"), {});
            TRY_VERIFY(!find.isSearching());
            QCOMPARE(find.pagesSearched(), 3);
            QCOMPARE(find.hitCount(), scans ? 3 : 2);
            if (!scans)
                continue;
            QCOMPARE(find.hits()[1].page, 1);
            QCOMPARE(find.hits()[2].page, 2);
            QVERIFY(near(find.hits()[1].rects.first(), drawnWords(text)[1].box));
        }
    }

    // The page on screen is read by itself; a selection over a word there gives its text, and
    // a highlight made from it is written at the word's box into the file, where our engine
    // reads it back.
    void selectionAndHighlightOnAScan()
    {
        const FixturePage text = textLine(kWords);
        const QString path = dir_.filePath(QStringLiteral("scan.pdf"));
        QVERIFY(viewertest::writeFile(path, makePdf({scannedPage(text, 150)})));
        PdfViewerController viewer;
        viewer.setScanReading(english());
        QSignalSpy read(&viewer, &PdfViewerController::scannedPageRead);
        QCOMPARE(viewertest::load(viewer, path), QString());
        TRY_VERIFY(read.count() == 1);
        QCOMPARE(read.first().first().toInt(), 0);

        const QRectF amount = drawnWords(text)[1].box;
        // From the middle of its first letter to the middle of its last.
        const double letter = amount.width() / 5;
        const DocumentPosition from{0, QPointF(amount.left() + letter / 2, amount.center().y())};
        const DocumentPosition to{0, QPointF(amount.right() - letter / 2, amount.center().y())};
        const auto selected = testwait::await<PdfTextSelection>(
            [&](auto done) { viewer.selectText(from, to, done); });
        QVERIFY(selected.ok());
        const PdfTextSelection selection = selected.value();
        QCOMPARE(selection.text(), QStringLiteral("1,000"));
        const auto word = testwait::await<PdfTextSelection>([&](auto done) {
            viewer.selectWord({0, amount.center()}, done);
        });
        QCOMPARE(word.value_or(PdfTextSelection()).text(), QStringLiteral("1,000"));
        const auto words = testwait::await<QVector<tandrel::pdf::PageWord>>(
            [&](auto done) { viewer.pageWords(0, done); });
        QVERIFY(words.ok());
        QCOMPARE(words.value().size(), 3);
        QVERIFY(words.value()[1].fromImage);

        QSignalSpy added(&viewer, &PdfViewerController::annotationAdded);
        viewer.addMarkup(MarkupKind::Highlight, selection);
        TRY_VERIFY(added.count() == 1);
        QString error;
        const QByteArray saved = viewertest::save(viewer, &error);
        QCOMPARE(error, QString());
        const QVector<AnnotationInfo> markups = PdfDocument::open(saved)->annotations(0);
        QCOMPARE(markups.size(), 1);
        QCOMPARE(markups[0].subtype, QStringLiteral("Highlight"));
        QCOMPARE(markups[0].quads.size(), 1);
        const Quad &quad = markups[0].quads[0];
        QVERIFY2(near(QRectF(quad.ul, quad.lr), amount),
                 qPrintable(QStringLiteral("highlight at %1,%2 – %3,%4")
                                .arg(quad.ul.x())
                                .arg(quad.ul.y())
                                .arg(quad.lr.x())
                                .arg(quad.lr.y())));

        // Another reader draws it on the scan: poppler's pdftoppm, where installed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            return;
        const QString file = dir_.filePath(QStringLiteral("highlighted.pdf"));
        QVERIFY(viewertest::writeFile(file, saved));
        const QString picture = dir_.filePath(QStringLiteral("highlighted"));
        QCOMPARE(
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), file, picture}),
            0);
        const QImage drawn(picture + QStringLiteral(".png"));
        QVERIFY(!drawn.isNull());
        const auto yellow = [&](QPointF at) {
            const QColor c = drawn.pixelColor(at.toPoint());
            return c.red() > 200 && c.green() > 180 && c.blue() < 150;
        };
        // Yellow along the middle of the word (between its letters), white below it.
        bool shown = false;
        for (double x = amount.left(); x < amount.right(); ++x)
            shown = shown || yellow(QPointF(x, amount.center().y()));
        QVERIFY(shown);
        QVERIFY(!yellow(QPointF(amount.center().x(), amount.bottom() + 8)));
    }

    // A selection on a scanned page the viewer has not read yet (far from the pages on
    // screen) reads it first and then selects its words, by drag and by a word's double click.
    void selectionReadsAScanNotReadYet()
    {
        const FixturePage text = textLine(kWords);
        QVector<FixturePage> pages(4, FixturePage{});
        pages.append(scannedPage(text, 150));
        const QString path = dir_.filePath(QStringLiteral("far.pdf"));
        QVERIFY(viewertest::writeFile(path, makePdf(pages)));
        PdfViewerController viewer;
        viewer.view().setViewportSize(QSizeF(200, 20)); // page 1 only
        viewer.setScanReading(english());
        QSignalSpy read(&viewer, &PdfViewerController::scannedPageRead);
        QCOMPARE(viewertest::load(viewer, path), QString());
        TRY_VERIFY(read.count() == 2);
        testwait::settle();
        QVERIFY(viewer.document()->wantsImageWords(4));

        const QRectF amount = drawnWords(text)[1].box;
        const double letter = amount.width() / 5;
        const auto selected = testwait::await<PdfTextSelection>([&](auto done) {
            viewer.selectText({4, QPointF(amount.left() + letter / 2, amount.center().y())},
                              {4, QPointF(amount.right() - letter / 2, amount.center().y())}, done);
        });
        QVERIFY(selected.ok());
        QCOMPARE(selected.value().text(), QStringLiteral("1,000"));
        QVERIFY(near(QRectF(selected.value().pages.first().quads.first().ul,
                            selected.value().pages.first().quads.first().lr),
                     amount));

        // A double click on another scan not read yet: a second copy of the file.
        PdfViewerController other;
        other.view().setViewportSize(QSizeF(200, 20));
        other.setScanReading(english());
        QCOMPARE(viewertest::load(other, path), QString());
        const auto word = testwait::await<PdfTextSelection>([&](auto done) {
            other.selectWord({4, drawnWords(text)[2].box.center()}, done);
        });
        QVERIFY(word.ok());
        QCOMPARE(word.value().text(), QStringLiteral("units."));

        // Without scan reading a scan stays without words.
        PdfViewerController plain;
        QCOMPARE(viewertest::load(plain, path), QString());
        const auto none = testwait::await<PdfTextSelection>([&](auto done) {
            plain.selectWord({4, amount.center()}, done);
        });
        QVERIFY(none.ok());
        QVERIFY(none.value().pages.isEmpty());
    }

    // The pages on screen are read first, then the one after and the one before them; pages
    // farther away are left to find. Pages without text (blank here) stand in for scans.
    void readingFollowsTheView()
    {
        const QString path = dir_.filePath(QStringLiteral("blank.pdf"));
        QVERIFY(viewertest::writeFile(path, makePdf(QVector<FixturePage>(7, FixturePage{}))));
        PdfViewerController viewer;
        viewer.view().setViewportSize(QSizeF(200, 20)); // less than a page
        viewer.setScanReading(english());
        QSignalSpy read(&viewer, &PdfViewerController::scannedPageRead);
        QCOMPARE(viewertest::load(viewer, path), QString());
        TRY_VERIFY(read.count() == 2);
        viewer.view().jumpToPage(6);
        TRY_VERIFY(read.count() >= 4);
        testwait::settle();
        QVector<int> pages;
        for (const QList<QVariant> &signal : std::as_const(read))
            pages.append(signal.first().toInt());
        QCOMPARE(pages.mid(0, 2), (QVector<int>{0, 1}));
        // The page shown (with the one above, when the gap between them is on screen) and
        // its neighbours; nothing in between.
        QVERIFY2(pages.contains(5), qPrintable(QVariant::fromValue(pages).toString()));
        for (const int page : pages.mid(2))
            QVERIFY2(page >= 3 && page <= 6, qPrintable(QString::number(page)));
        QVERIFY(viewer.document()->wantsImageWords(2));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(ScannedPagesTest)
#include "scanned_pages_test.moc"
