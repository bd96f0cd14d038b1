// The viewer widget: page ↔ viewport ↔ PDF coordinates on rotated and cropped pages, mouse
// selection on the real German and Turkish documents, the selection menu, annotation clicks,
// keyboard and wheel, and rendering.
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/pdfviewer/selection_menu.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using tandrel::pdf::MarkupKind;
using tandrel::pdf::testing::FixturePage;

namespace {
// PDF coordinates count upwards from the bottom left. The point lies inside the crop box of the
// cropped rows (x 50 to 500, y 60 to 700), so the word stays visible there too.
const QPointF WordBaseline(200, 400);

// The viewer keeps a pointer to the controller. Members are destroyed in reverse order, so the
// viewer goes first and never outlives the controller it points to; keep this order.
struct Shown
{
    PdfViewerController controller;
    std::unique_ptr<PdfViewer> viewer;
};

// Opens `path` in a visible viewer and blocks until the document is loaded. Gives null when that
// does not happen in time, so callers check the result before using it. The pair lives on the heap
// because the viewer holds the controller's address, which must not move.
std::unique_ptr<Shown> show(const QString &path, QSize size = {600, 800})
{
    auto s = std::make_unique<Shown>();
    s->viewer = std::make_unique<PdfViewer>(path, &s->controller);
    // The spy is connected before the viewer is shown. wait() counts only signals that arrive
    // after it starts, so this relies on loading to finish from the event loop, not inside the
    // constructor, resize() or show().
    QSignalSpy loaded(s->viewer.get(), &PdfViewer::documentLoaded);
    s->viewer->resize(size);
    s->viewer->show();
    if (!loaded.wait(testwait::kUntilDone))
        return nullptr;
    return s;
}

// Delivers one mouse event directly to `w` and returns once it is handled. `buttons` is the state
// after the event: the left button for a press or a move while dragging, none for a release. A
// move carries no button of its own, as in Qt's own move events.
void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Presses at `from`, moves in four equal steps and releases at `to`. From x 100 to x 200 the moves
// land on 125, 150, 175 and 200, so the last move already reaches the end point before the
// release.
void drag(QWidget *w, QPointF from, QPointF to)
{
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        sendMouse(w, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

QString lastText(const QSignalSpy &spy)
{
    return spy.isEmpty() ? QStringLiteral("<none>") : spy.last().first().toString();
}

// Looks through a square of 2 * radius + 1 pixels a side, 7 × 7 for a radius of 3, and skips
// positions outside the image. The margin absorbs the rounding of the point to whole pixels and
// the soft edges of glyphs.
bool darkPixelNear(const QImage &image, QPoint at, int radius)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}
} // namespace

// Qt Test runs the private slots in order, after initTestCase(). A slot ending in _data supplies
// the rows for the slot of the same name, which then runs once per row.
class PdfViewerWidgetTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void coordinatesOnRotatedAndCroppedPages_data();
    void coordinatesOnRotatedAndCroppedPages();
    void dragSelectsGermanAndTurkishWords_data();
    void dragSelectsGermanAndTurkishWords();
    void dragAcrossPagesSelectsOnEachPage();
    void selectionMenuAddsMarkupAndClickSelectsIt();
    void keyboardScrollingAndCtrlWheelZoom();
    void pagesAreRenderedWholeAndInTiles();
    void tintsAreDrawnPerLayerAndRemoved();

private:
    // Shared by all tests and deleted with the test object. Tests writing different documents need
    // different file names; the two German rows reuse one name, but with the same content.
    QTemporaryDir dir_;
};

void PdfViewerWidgetTest::initTestCase()
{
    // A failure here makes Qt Test skip the other test functions, none of which could write its
    // document.
    QVERIFY(dir_.isValid());
}

void PdfViewerWidgetTest::coordinatesOnRotatedAndCroppedPages_data()
{
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QRectF>("crop");
    // The size in points after cropping and then rotating: a quarter turn swaps the sides, so the
    // 450 × 640 crop is displayed as 640 × 450 at 90 and 270 degrees, while 180 leaves them as
    // they are.
    QTest::addColumn<QSizeF>("displayed");
    const QRectF none;
    const QRectF crop(QPointF(50, 60), QPointF(500, 700)); // 450 × 640
    QTest::newRow("upright") << 0 << none << QSizeF(612, 792);
    QTest::newRow("rotated 90") << 90 << none << QSizeF(792, 612);
    QTest::newRow("rotated 180") << 180 << none << QSizeF(612, 792);
    QTest::newRow("rotated 270") << 270 << none << QSizeF(792, 612);
    QTest::newRow("cropped") << 0 << crop << QSizeF(450, 640);
    QTest::newRow("cropped and rotated 90") << 90 << crop << QSizeF(640, 450);
    QTest::newRow("cropped and rotated 270") << 270 << crop << QSizeF(640, 450);
}

void PdfViewerWidgetTest::coordinatesOnRotatedAndCroppedPages()
{
    QFETCH(int, rotate);
    QFETCH(QRectF, crop);
    QFETCH(QSizeF, displayed);
    FixturePage page;
    page.rotate = rotate;
    page.cropBox = crop;
    page.words = {{"Target", WordBaseline, 20}};
    // The row's name becomes the file name, so each row has its own document.
    const QString path = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf({page})));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    QCOMPARE(shown->controller.view().layout().pagePointSize(0), displayed);

    // The middle of the first letter, from PDF space through page points to the viewport.
    const QPointF pagePoint =
        tandrel::pdf::testing::displayedPoint(page, WordBaseline + QPointF(6, 6));
    const QPointF at = viewer.pageToViewport(0, pagePoint);
    // The click below would miss the page content if the word were scrolled out of view, so this
    // is checked first and the position is reported on failure.
    QVERIFY2(viewer.viewport()->rect().contains(at.toPoint()),
             qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    // The way back starts from the unrounded position, which is why a tolerance of a millionth of
    // a point is enough. Only the click rounds to whole pixels.
    const auto back = viewer.viewportToPage(at);
    QCOMPARE(back.page, 0);
    QVERIFY(QLineF(back.point, pagePoint).length() < 1e-6);

    // Created before the click so that no report is missed; the text is then polled for, as it may
    // arrive after the click has returned.
    QSignalSpy selected(&viewer, &PdfViewer::textSelectionChanged);
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at.toPoint());
    TRY_COMPARE(lastText(selected), QStringLiteral("Target"));
    QVERIFY(viewer.selectionMenu()->isVisible());
}

void PdfViewerWidgetTest::dragSelectsGermanAndTurkishWords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    // Pages count from 1 here, as pdftotext does. Pages 3 and 5 of the five-page document hold the
    // letters, the others are filler, so a mistaken page index finds no such word.
    QTest::newRow("German") << "german.pdf" << 3 << "Anführungszeichen";
    QTest::newRow("German sharp s") << "german.pdf" << 3 << "Fußnoten";
    QTest::newRow("Turkish dotless i") << "turkish.pdf" << 5 << "hazırlamaya";
}

void PdfViewerWidgetTest::dragSelectsGermanAndTurkishWords()
{
    QFETCH(QString, file);
    QFETCH(int, page);
    QFETCH(QString, word);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext missing");
    using namespace tandrel::pdf::testing;
    const FixturePage filler = textPage({QStringLiteral("A page between the others.")});
    const FixturePage letters = textPage(germanAndTurkishLines());
    const QString path = dir_.filePath(file);
    QVERIFY(viewertest::writeFile(path, makePdf({filler, filler, letters, filler, letters})));
    // Where poppler, an independent reader, finds the word (page points, top-left origin).
    QProcess pdftotext;
    // -bbox writes a box for each word, -f and -l limit the output to the one page, and the final
    // "-" sends it to standard output.
    pdftotext.start("pdftotext",
                    {"-f", QString::number(page), "-l", QString::number(page), "-bbox", path, "-"});
    QVERIFY(pdftotext.waitForFinished(-1));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The word must fill the whole element, from ">" to "<", so a longer word that merely contains
    // it does not match. The four captures are the edges of its box.
    const QRegularExpression re(
        QStringLiteral(
            "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">%1<")
            .arg(QRegularExpression::escape(word)));
    const auto m = re.match(html);
    QVERIFY2(m.hasMatch(), qPrintable(word));
    const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));

    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    // jumpToPage() counts from 1, pageToViewport() from 0. The jump comes before the conversions
    // below because viewport positions depend on the scroll offset.
    shown->controller.view().jumpToPage(page);
    const double midY = box.center().y();
    // Both ends stay half a point inside the box, so the drag begins and ends on the word itself
    // and not on its neighbours.
    const QPointF from = viewer.pageToViewport(page - 1, QPointF(box.left() + 0.5, midY));
    const QPointF to = viewer.pageToViewport(page - 1, QPointF(box.right() - 0.5, midY));
    QSignalSpy selected(&viewer, &PdfViewer::textSelectionChanged);
    drag(viewer.viewport(), from, to);
    TRY_VERIFY(!selected.isEmpty());
    // Trimmed, so blanks around the word are tolerated, but no further letters.
    QCOMPARE(lastText(selected).trimmed(), word);
    QCOMPARE(selected.count(), 1); // reported once, when the drag ended
    QVERIFY(viewer.selectionMenu()->isVisible());
    QVERIFY(!viewer.selection().pages.isEmpty());
    QCOMPARE(viewer.selection().pages.first().page, page - 1);
}

void PdfViewerWidgetTest::dragAcrossPagesSelectsOnEachPage()
{
    FixturePage first, second;
    first.mediaBox = second.mediaBox = QSizeF(400, 300);
    // The larger y is nearer the top of the page: "Apfel" stands above "Birne", and "Kirsche"
    // above "Pflaume".
    first.words = {{"Apfel", QPointF(50, 250), 20}, {"Birne", QPointF(50, 40), 20}};
    second.words = {{"Kirsche", QPointF(50, 250), 20}, {"Pflaume", QPointF(50, 40), 20}};
    const QString path = dir_.filePath("two.pdf");
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf({first, second})));
    auto shown = show(path, QSize(500, 900)); // both pages in view
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    const QPointF from =
        viewer.pageToViewport(0, tandrel::pdf::testing::displayedPoint(first, QPointF(52, 246)));
    // Ends on the line of "Kirsche", so "Pflaume", lower on the second page, must stay out of the
    // selection.
    const QPointF to =
        viewer.pageToViewport(1, tandrel::pdf::testing::displayedPoint(second, QPointF(110, 246)));
    QSignalSpy selected(&viewer, &PdfViewer::textSelectionChanged);
    // Dragged upwards, from the second page back to the first.
    drag(viewer.viewport(), to, from);
    TRY_VERIFY(!selected.isEmpty());
    const PdfTextSelection selection = viewer.selection();
    // The pages come in document order, although the drag ran from the second page to the first.
    QCOMPARE(selection.pages.size(), 2);
    QCOMPARE(selection.pages[0].page, 0);
    QCOMPARE(selection.pages[1].page, 1);
    const QString text = lastText(selected);
    QVERIFY2(text.contains("Apfel") && text.contains("Birne") && text.contains("Kirsche") &&
                 !text.contains("Pflaume"),
             qPrintable(text));
}

void PdfViewerWidgetTest::selectionMenuAddsMarkupAndClickSelectsIt()
{
    FixturePage page;
    page.words = {{"Target", WordBaseline, 20}, {"Other", QPointF(72, 200), 20}};
    const QString path = dir_.filePath("menu.pdf");
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf({page})));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    const QColor custom(0x7C, 0x4D, 0xFF);
    // Set before the markup is made, so that the annotation's colour can be traced to the
    // controller's underline settings.
    shown->controller.underline().color = custom;

    const QPointF at = viewer.pageToViewport(
        0, tandrel::pdf::testing::displayedPoint(page, WordBaseline + QPointF(6, 6)));
    QSignalSpy selected(&viewer, &PdfViewer::textSelectionChanged);
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at.toPoint());
    TRY_COMPARE(lastText(selected), QStringLiteral("Target"));

    SelectionMenu *menu = viewer.selectionMenu();
    QTest::mouseClick(menu->copyButton(), Qt::LeftButton);
    // Only a warning: whether the clipboard works depends on the platform the test runs on.
    if (QGuiApplication::clipboard()->text() != QLatin1String("Target"))
        qWarning("clipboard not available on this platform");

    // Selects the word anew, so that the markup does not depend on what copying did to the
    // selection or the menu.
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton, {}, at.toPoint());
    TRY_VERIFY(menu->isVisible());
    QSignalSpy added(&viewer, &PdfViewer::annotationAdded);
    QTest::mouseClick(menu->markupButton(MarkupKind::Underline), Qt::LeftButton);
    // Waits for a signal from now on, so the annotation has to be reported from the event loop
    // after the click has returned.
    QVERIFY(added.wait(testwait::kUntilDone));
    const auto annotation = added.first().first().value<std::shared_ptr<PdfViewerAnnotation>>();
    QCOMPARE(annotation->kind(), QStringLiteral("UnderlineAnnotation"));
    // rgb() leaves the alpha out, so an annotation may be translucent and still match.
    QCOMPARE(annotation->color().rgb(), custom.rgb());
    QCOMPARE(lastText(selected), QString()); // the selection ends with the markup
    QVERIFY(!menu->isVisible());

    QSignalSpy picked(&viewer, &PdfViewer::annotationSelected);
    const QPointF centre = viewer.pageToViewport(0, annotation->bounds().center());
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(picked.count(), 1);
    // Compares pointers: the click must report the very object that annotationAdded delivered, not
    // an equal copy.
    QCOMPARE(picked.first().first().value<std::shared_ptr<PdfViewerAnnotation>>(), annotation);
    QCOMPARE(viewer.selectedAnnotation(), annotation);
    // A click beside it deselects without a report.
    QTest::mouseClick(viewer.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!viewer.selectedAnnotation());
    QCOMPARE(picked.count(), 1);
}

void PdfViewerWidgetTest::keyboardScrollingAndCtrlWheelZoom()
{
    const QString path = dir_.filePath("pages.pdf");
    QVERIFY(viewertest::writeFile(path, viewertest::numberedPages(8)));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    PdfViewerController &c = shown->controller;
    const double height = viewer.viewport()->height();

    QTest::keyClick(&viewer, Qt::Key_Down);
    QCOMPARE(c.view().scrollOffset().y(), 40.0);
    QTest::keyClick(&viewer, Qt::Key_PageDown);
    // A page step is the viewport height less 40 pixels, which keeps a strip of the previous view
    // visible. With a height of 800 the offset goes from 40 to 800.
    QCOMPARE(c.view().scrollOffset().y(), 40.0 + height - 40.0);
    QTest::keyClick(&viewer, Qt::Key_End);
    QCOMPARE(c.view().scrollOffset().y(), c.view().maxScrollOffset().y());
    QCOMPARE(c.view().currentPage(), 8);
    // The scroll bar holds whole numbers, so the fractional offset is compared rounded.
    QCOMPARE(viewer.verticalScrollBar()->value(), int(std::lround(c.view().maxScrollOffset().y())));
    QTest::keyClick(&viewer, Qt::Key_Home);
    QCOMPARE(c.view().scrollOffset().y(), 0.0);
    // The opposite direction: moving the bar must move the view.
    viewer.verticalScrollBar()->setValue(500);
    QCOMPARE(c.view().scrollOffset().y(), 500.0);

    const QPointF mouse(100, 200);
    // The page position under the mouse is noted before zooming; it must still be there
    // afterwards, to within a hundredth of a point.
    const auto before = c.view().positionAtViewport(mouse);
    // An angle of 120 is one notch of an ordinary wheel. The pixel delta is left empty, so the
    // angle alone drives the zoom, from 1.0 to 1.2.
    QWheelEvent wheel(mouse, viewer.viewport()->mapToGlobal(mouse), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewer.viewport(), &wheel);
    QCOMPARE(c.view().zoomLevel(), 1.2);
    const auto after = c.view().positionAtViewport(mouse);
    QCOMPARE(after.page, before.page);
    QVERIFY(QLineF(after.point, before.point).length() < 0.01);
}

void PdfViewerWidgetTest::pagesAreRenderedWholeAndInTiles()
{
    FixturePage page;
    page.words = {{"MMMMMMMM", QPointF(72, 700), 40}};
    const QString path = dir_.filePath("render.pdf");
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf({page, page})));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    // A point within the first letter, 15 to the right of the start of the baseline and 12 above
    // it.
    const QPointF glyph = tandrel::pdf::testing::displayedPoint(page, QPointF(72 + 15, 700 + 12));

    // Grabbing earlier could catch a page whose renders are still under way.
    TRY_COMPARE(viewer.pendingRenders(), 0);
    QImage image = viewer.viewport()->grab().toImage();
    QVERIFY(darkPixelNear(image, viewer.pageToViewport(0, glyph).toPoint(), 3));

    shown->controller.view().setZoomLevel(3.0); // tiled
    // Viewport position plus scroll offset gives the place in the whole document; taking off 100
    // each way aims to put the glyph 100 pixels from the top left corner. With the glyph at y 50
    // and an offset of 1000, the new offset is 950. The zoom is set first, since it changes both
    // terms.
    shown->controller.view().jumpToOffset(viewer.pageToViewport(0, glyph) +
                                          shown->controller.view().scrollOffset() -
                                          QPointF(100, 100));
    TRY_COMPARE(viewer.pendingRenders(), 0);
    image = viewer.viewport()->grab().toImage();
    QVERIFY(darkPixelNear(image, viewer.pageToViewport(0, glyph).toPoint(), 3));

    const auto &cache = tandrel::pdfviewer::RenderCache::instance();
    // The cache is one instance for the whole process, so these totals are not limited to this
    // viewer.
    QVERIFY(cache.usedBytes() > 0);
    QVERIFY(cache.usedBytes() <= cache.budget());
}

void PdfViewerWidgetTest::tintsAreDrawnPerLayerAndRemoved()
{
    const QString path = dir_.filePath("tints.pdf");
    QVERIFY(viewertest::writeFile(path,
                                  tandrel::pdf::testing::makePdf({FixturePage{}, FixturePage{}})));
    auto shown = show(path);
    QVERIFY(shown);
    PdfViewer &viewer = *shown->viewer;
    TRY_COMPARE(viewer.pendingRenders(), 0);

    const QRectF area(100, 100, 60, 30);
    const QPoint centre = viewer.pageToViewport(0, area.center()).toPoint();
    // Grabs the viewport afresh at each call, so it sees the tints set at that moment.
    auto colourAt = [&] { return viewer.viewport()->grab().toImage().pixelColor(centre); };
    // Taken once rendering is done and before any tint, as the colour to return to after clearing.
    const QColor blank = colourAt();

    // The same rectangle is tinted on both pages, in two layers. A tint drawn on the wrong page
    // would therefore show up at the sampled point.
    viewer.setTints(QStringLiteral("find"), {{0, area, QColor(255, 0, 0)}});
    viewer.setTints(QStringLiteral("other"), {{1, area, QColor(0, 0, 255)}});
    QCOMPARE(colourAt(), QColor(255, 0, 0));
    QCOMPARE(viewer.tints(QStringLiteral("find")).size(), 1);

    viewer.clearTints(QStringLiteral("find"));
    QCOMPARE(colourAt(), blank); // the other layer's tint is on another page
    // Clearing one layer leaves the other's tints in place.
    QCOMPARE(viewer.tints(QStringLiteral("other")).size(), 1);
}

QTEST_MAIN(PdfViewerWidgetTest)
#include "pdf_viewer_widget_test.moc"
