// The view state alone, fed page sizes and no document: the page column, zoom and scroll
// requests, synchronous change notification, page reports, new pages and viewport changes.
#include "platform/pdfviewer/page_layout.h"
#include "platform/pdfviewer/pdf_view_state.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using tandrel::pdfviewer::DocumentPosition;
using tandrel::pdfviewer::PageLayout;

namespace {
// US Letter: at a viewport 612 wide, zoom 1 shows them at scale 1, one every 800 units.
QVector<QSizeF> letterPages(int count)
{
    return QVector<QSizeF>(count, QSizeF(612, 792));
}

// Pages must match exactly; points get a small tolerance because they pass through scaling and
// back.
bool samePosition(const DocumentPosition &a, const DocumentPosition &b)
{
    return a.page == b.page && std::abs(a.point.x() - b.point.x()) < 0.01 &&
           std::abs(a.point.y() - b.point.y()) < 0.01;
}
} // namespace

// Every test builds its own view, so nothing carries over between them. Page numbers in requests
// and in pageChanged count from 1, while the layout and DocumentPosition count from 0.
class PdfViewStateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutCentresNarrowPages_data();
    void layoutCentresNarrowPages();
    void zoomIsClampedAndUnchangedZoomNotifiesNothing();
    void listenersRunSynchronouslyForOwnRequests();
    void pageChangesFollowTheCentreLineOnChangeOnly();
    void offsetsStayInsideTheColumn();
    void zoomKeepsTheViewportCentre();
    void listenerMayRemoveItselfWhileNotified();
    void newDocumentStartsOnPageOneWithoutCallingListeners();
    void newPageSizesKeepThePointAtTheTop_data();
    void newPageSizesKeepThePointAtTheTop();
    void resizingIsReportedOnlyWhileTheViewportChanges();
    void withoutPagesRequestsMoveNothing();
};

void PdfViewStateTest::layoutCentresNarrowPages_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("narrowX");
    QTest::addColumn<double>("contentWidth");
    // Viewport 600 wide; pages 300 and 150 points wide.
    QTest::newRow("fit") << 1.0 << 2.0 << 150.0 << 600.0;
    // The scale is viewport width over widest page, times zoom: 600 / 300 * 0.5 = 1. The narrow
    // page is then 150 wide and starts at (600 - 150) / 2 = 225. The content stays 600 wide
    // although the widest page takes only 300.
    QTest::newRow("half") << 0.5 << 1.0 << 225.0 << 600.0;
    // At scale 4 the pages are 1200 and 600 wide. Centring now happens in the content, not in the
    // viewport: (1200 - 600) / 2 = 300.
    QTest::newRow("wider than the viewport") << 2.0 << 4.0 << 300.0 << 1200.0;
}

void PdfViewStateTest::layoutCentresNarrowPages()
{
    QFETCH(double, zoom);
    QFETCH(double, scale);
    QFETCH(double, narrowX);
    QFETCH(double, contentWidth);
    PageLayout layout;
    layout.setPageSizes({QSizeF(300, 400), QSizeF(150, 100)});
    layout.setViewportWidth(600);
    layout.setZoom(zoom);
    QCOMPARE(layout.scale(), scale);
    QCOMPARE(layout.contentSize().width(), contentWidth);
    const QRectF wide = layout.pageRect(0);
    const QRectF narrow = layout.pageRect(1);
    // The gaps have the same size at each zoom in the table; only the pages scale. Code that
    // converts offsets between zoom levels can't simply multiply them.
    QCOMPARE(wide.top(), PageLayout::Gap);
    QCOMPARE(narrow.top(), wide.bottom() + PageLayout::Gap);
    QCOMPARE(narrow.left(), narrowX);
    QCOMPARE(layout.contentSize().height(), narrow.bottom() + PageLayout::Gap);
    // The gap below a page belongs to that page; the top margin to the first.
    QCOMPARE(layout.pageAtY(0), 0);
    // Just short of the next page's top still counts as the page above; exactly at that top, the
    // next page begins.
    QCOMPARE(layout.pageAtY(wide.bottom() + PageLayout::Gap - 0.01), 0);
    QCOMPARE(layout.pageAtY(narrow.top()), 1);
    // A height past the end gives the last page, not an invalid index.
    QCOMPARE(layout.pageAtY(1e9), 1);
    // Page points and content points are inverse mappings.
    const QPointF p(37.5, 12.25);
    QCOMPARE(layout.contentToPage(1, layout.pageToContent(1, p)), p);
}

void PdfViewStateTest::zoomIsClampedAndUnchangedZoomNotifiesNothing()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 500));
    view.load(letterPages(10));
    int calls = 0;
    // Added after load(), so the count covers only the zoom requests below.
    view.addChangeListener([&] { ++calls; });

    view.setZoomLevel(1.0);
    QCOMPARE(calls, 0);
    view.setZoomLevel(2.0);
    QCOMPARE(calls, 1);
    QCOMPARE(view.zoomLevel(), 2.0);
    QCOMPARE(view.layout().scale(), 2.0);
    view.setZoomLevel(5.0);
    QCOMPARE(view.zoomLevel(), PdfViewState::MaxZoom);
    view.setZoomLevel(0.1);
    QCOMPARE(view.zoomLevel(), PdfViewState::MinZoom);
    const int before = calls;
    // Both requests come out as the minimum already in force. The clamped value is what is
    // compared with the current zoom, so neither counts as a change.
    view.setZoomLevel(0.25);
    view.setZoomLevel(0.0);
    QCOMPARE(calls, before);
}

void PdfViewStateTest::listenersRunSynchronouslyForOwnRequests()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 500));
    view.load(letterPages(10));
    QSignalSpy pages(&view, &PdfViewState::pageChanged);
    QVector<QPointF> seen;
    view.addChangeListener([&] { seen.append(view.scrollOffset()); });

    view.jumpToPage(3);
    // No event loop has run since the request, so a queued notification would still be missing
    // here.
    QCOMPARE(seen.size(), 1); // before the request returned
    QCOMPARE(view.currentPage(), 3);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().first().toInt(), 3);
    // Page 3 of the request is index 2 of the layout, with its top at 8 + 2 * 800 = 1608.
    const QRectF third = view.layout().pageRect(2);
    // The slack of one gap allows the view to stop at the page's edge or to show the gap above it.
    QVERIFY(std::abs(seen.last().y() - third.top()) <= PageLayout::Gap);

    view.jumpToOffset(0, 1234);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.last(), QPointF(0, 1234)); // already updated when the listener runs
    view.jumpToOffset(0, 1234);
    QCOMPARE(seen.size(), 2); // no move, no notification

    view.jumpToPage(5);
    view.nextPage();
    QCOMPARE(view.currentPage(), 6);
    view.previousPage();
    view.previousPage();
    QCOMPARE(view.currentPage(), 4);
    view.jumpToPage(10);
    // On the last page, a step forward must neither move the view nor notify.
    const int atEnd = int(seen.size());
    view.nextPage();
    QCOMPARE(seen.size(), atEnd);
    QCOMPARE(view.currentPage(), 10);
}

void PdfViewStateTest::pageChangesFollowTheCentreLineOnChangeOnly()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400)); // scale 1: pages 792 high, slots 800
    view.load(letterPages(10));
    QSignalSpy pages(&view, &PdfViewState::pageChanged);
    // Page 1 is current from the start, so staying on it sends no signal.
    view.jumpToOffset(0, 500); // centre line at 700: page 1
    QCOMPARE(pages.count(), 0);
    view.jumpToOffset(0, 700); // centre at 900: page 2
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.last().first().toInt(), 2);
    view.jumpToOffset(0, 900); // still page 2
    QCOMPARE(pages.count(), 1);
    view.jumpToOffset(0, 3000); // centre 3200: the gap below page 4 (page 5 starts at 3208)
    QCOMPARE(view.currentPage(), 4);
    // The jump from page 2 to page 4 sends one signal for where it ends, with none for page 3 in
    // between.
    QCOMPARE(pages.count(), 2);
}

void PdfViewStateTest::offsetsStayInsideTheColumn()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    view.load(letterPages(10));
    view.jumpToOffset(-50, 1e9);
    const QPointF max = view.maxScrollOffset();
    QCOMPARE(max.x(), 0.0); // zoom 1: the widest page fills the width
    // Ten slots of 800 plus the top margin of 8 make 8008, so the furthest offset is 7608 and its
    // centre line, at 7808, lies on page 10.
    QCOMPARE(max.y(), view.layout().contentSize().height() - 400);
    QCOMPARE(view.scrollOffset(), QPointF(0, max.y()));
    QCOMPARE(view.currentPage(), 10);
    view.setZoomLevel(2.0);
    // At scale 2 a page is 1224 wide, which leaves 1224 - 612 = 612 to scroll sideways.
    QCOMPARE(view.maxScrollOffset().x(), 612.0);
}

void PdfViewStateTest::zoomKeepsTheViewportCentre()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    view.load(letterPages(10));
    view.jumpToOffset(0, 2000);
    // The centre line is at 2000 + 200 = 2200. The third page starts at 1608, so this is index 2,
    // 592 points down. After the zoom, the same point has to be under the same spot of the
    // viewport.
    const auto before = view.positionAtViewport(QPointF(306, 200));
    view.setZoomLevel(2.5);
    const auto after = view.positionAtViewport(QPointF(306, 200));
    QCOMPARE(after.page, before.page);
    QVERIFY(std::abs(after.point.x() - before.point.x()) < 0.01);
    QVERIFY(std::abs(after.point.y() - before.point.y()) < 0.01);
    QCOMPARE(view.currentPage(), before.page + 1);
}

void PdfViewStateTest::listenerMayRemoveItselfWhileNotified()
{
    PdfViewState view;
    view.load(letterPages(10));
    int first = 0, second = 0;
    int handle = 0;
    // The handle is captured by reference because it gets its value only after the lambda has been
    // made; a copy would hold 0 and remove the wrong entry.
    handle = view.addChangeListener([&] {
        ++first;
        view.removeChangeListener(handle);
    });
    view.addChangeListener([&] { ++second; });
    view.jumpToPage(2);
    view.jumpToPage(4);
    QCOMPARE(first, 1);
    // The second listener must also hear the first jump, so removing an entry during the round
    // can't make the round skip its neighbour.
    QCOMPARE(second, 2);
}

void PdfViewStateTest::newDocumentStartsOnPageOneWithoutCallingListeners()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    view.load(letterPages(10));
    view.jumpToPage(8);
    int calls = 0;
    view.addChangeListener([&] { ++calls; });
    QStringList order;
    // Both signals write to one list, which fixes their order as well as their number: viewChanged
    // comes before loaded.
    connect(&view, &PdfViewState::viewChanged, this, [&] { order << "viewChanged"; });
    connect(&view, &PdfViewState::loaded, this,
            [&](int pages) { order << QStringLiteral("loaded %1").arg(pages); });
    QSignalSpy pages(&view, &PdfViewState::pageChanged);

    view.load(letterPages(3));
    QCOMPARE(order, QStringList({"viewChanged", "loaded 3"}));
    QCOMPARE(view.pageCount(), 3);
    // Loading sets the page number itself and doesn't derive it from the centre line. It also
    // sends no pageChanged, so anything that shows the page number has to refresh on loaded.
    QCOMPARE(view.currentPage(), 1);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(calls, 0); // nothing was scrolled
    // The offset of page 8 lies past the shorter column's end.
    QCOMPARE(view.scrollOffset(), QPointF(0, view.maxScrollOffset().y()));
}

void PdfViewStateTest::newPageSizesKeepThePointAtTheTop_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    // The top of the viewport is on page 4; every page was laid out like the first.
    QTest::newRow("a page above is taller") << 1 << QSizeF(612, 1584) << 1.0;
    // Page 1 loses 396 in height, so the top of page 4 moves from 2408 to 2012 and the offset must
    // go from 2500 to 2104.
    QTest::newRow("a page above is smaller") << 0 << QSizeF(306, 396) << 1.0;
    // The scale follows the widest page, even one far below the viewport. Slots shrink to 396 + 8
    // = 404, so page 4 starts at 1220 and the point 92 down the page is at 1220 + 46 = 1266.
    QTest::newRow("a page below is wider: the scale halves") << 9 << QSizeF(1224, 792) << 0.5;
    // The point 92 down is still on the shortened page, so the offset can stay as it is. The
    // listener has to be called all the same, because the layout has changed.
    QTest::newRow("the page on top is shorter") << 3 << QSizeF(612, 500) << 1.0;
}

void PdfViewStateTest::newPageSizesKeepThePointAtTheTop()
{
    QFETCH(int, page);
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    view.load(letterPages(10));
    // 2500 is 92 below the top of page 4 at 2408, so the point to keep lies well inside the page.
    view.jumpToOffset(0, 3 * 800 + 100);
    const QPointF top(306, 0);
    const DocumentPosition before = view.positionAtViewport(top);
    QCOMPARE(before.page, 3);
    int calls = 0;
    view.addChangeListener([&] { ++calls; });

    // Setting equal sizes again must be silent, so a caller may repeat them without causing a
    // redraw.
    view.setPageSizes(letterPages(10)); // what is laid out already
    QCOMPARE(calls, 0);

    QVector<QSizeF> sizes = letterPages(10);
    sizes[page] = size;
    view.setPageSizes(sizes);
    QCOMPARE(calls, 1);
    QCOMPARE(view.layout().scale(), scale);
    QCOMPARE(view.layout().pagePointSize(page), size);
    QVERIFY(samePosition(view.positionAtViewport(top), before));
}

void PdfViewStateTest::resizingIsReportedOnlyWhileTheViewportChanges()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    view.load(letterPages(10));
    view.jumpToOffset(0, 2500);
    const DocumentPosition before = view.positionAtViewport(QPointF(306, 0));
    QVector<bool> resizing;
    view.addChangeListener([&] { resizing.append(view.isResizing()); });

    // The point at the top stays, so the offset falls from 2500 to 1266 within this call. The
    // listener can tell that move from a scroll by isResizing(), which is true only until the call
    // returns.
    view.setViewportSize(QSizeF(306, 400)); // half the width: half the scale
    QCOMPARE(resizing, QVector<bool>({true}));
    QVERIFY(!view.isResizing());
    QCOMPARE(view.layout().scale(), 0.5);
    // The middle of the viewport is now at 153, which at scale 0.5 is the same 306 points across
    // the page.
    QVERIFY(samePosition(view.positionAtViewport(QPointF(153, 0)), before));
    view.setViewportSize(QSizeF(306, 400));
    QCOMPARE(resizing.size(), 1);

    view.jumpToOffset(0, 100);
    // An ordinary scroll after the resize reports false, so the flag doesn't stick.
    QCOMPARE(resizing, QVector<bool>({true, false}));
}

void PdfViewStateTest::withoutPagesRequestsMoveNothing()
{
    PdfViewState view;
    view.setViewportSize(QSizeF(612, 400));
    QSignalSpy pages(&view, &PdfViewState::pageChanged);
    view.jumpToPage(3);
    view.nextPage();
    view.jumpToTarget(2, QPointF(10, 10));
    view.jumpToOffset(0, 500);
    QCOMPARE(view.currentPage(), 1);
    QCOMPARE(view.scrollOffset(), QPointF(0, 0));
    QCOMPARE(pages.count(), 0);
    // Index 0 comes back even without pages, so it is no proof that a page exists; check
    // pageCount() before using it.
    QCOMPARE(view.positionAtViewport(QPointF(10, 10)).page, 0);
    // Zoom is kept for the pages to come.
    view.setZoomLevel(2.0);
    QCOMPARE(view.zoomLevel(), 2.0);
    view.load(letterPages(2));
    // The stored zoom takes effect on the first layout: 612 / 612 * 2 = 2.
    QCOMPARE(view.layout().scale(), 2.0);
}

QTEST_MAIN(PdfViewStateTest)
#include "pdf_view_state_test.moc"
