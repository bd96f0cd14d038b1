// The synchronisation between the workspace's two panels, driven through two view states with
// no document and no window: page, offset and zoom copies, their thresholds and guard, the
// divider's muting and math, and the navigation and zoom buttons.
#include "app/compare/workspace/workspace_sync.h"
#include "platform/pdfviewer/pdf_view_state.h"
#include "tests/common/test_wait.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A viewport 612 wide shows US Letter pages at scale 1: 792 high, one every 800 units.
const QSizeF Viewport(612, 400);
// Eight units shorter than Slot, so page n starts at (n - 1) * Slot, and an offset such as 2 *
// Slot + 10 = 1610 lies 10 units into page 3.
const QSizeF Letter(612, 792);
constexpr double Slot = 800;

// The sync holds the addresses of both view states, so a Pair stays in one place on the heap and
// is handed around by pointer. Members are destroyed in reverse order: keep sync last, so that it
// goes while the states it points to still exist.
struct Pair
{
    PdfViewState first;
    PdfViewState second;
    std::unique_ptr<WorkspaceSync> sync;
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for its
// namesake, which then runs once per row, and the helpers sit outside the slots section so that
// they are not run as tests.
class WorkspaceSyncTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithBothSwitchesOnAndNothingLoaded();
    void guardResetsAfterItsInterval();
    void nextPageStopsAtTheSmallerDocument_data();
    void nextPageStopsAtTheSmallerDocument();
    void previousPageMovesBothBack();
    void secondPanelRestsWhileTheFirstIsBeyondItsPages();
    void aJumpBeyondTheOtherEndTakesItToItsLastPage_data();
    void aJumpBeyondTheOtherEndTakesItToItsLastPage();
    void offsetsScaleWithTheWidthFactors_data();
    void offsetsScaleWithTheWidthFactors();
    void listenerCopiesTheScaledOffsetWithinAPage();
    void smallDifferencesAreNotCopied_data();
    void smallDifferencesAreNotCopied();
    void switchesDecideWhatIsCopied_data();
    void switchesDecideWhatIsCopied();
    void draggingTheDividerMutesTheListenersButNotPageReports();
    void turningZoomSyncOnCopiesTheFirstLevel();
    void theCopiedZoomLetsTheSecondLeadThePage();
    void zoomButtons_data();
    void zoomButtons();
    void dividerMath_data();
    void dividerMath();
    void twoCopiesScrollTogetherWithoutChasing();
    void listenersAreRemovedOnDetach();

private:
    // Pass attach = false when a test has to place the panels apart first, or wants to see one
    // direct call without the listeners joining in.
    static std::unique_ptr<Pair> open(int firstPages, int secondPages, bool attach = true);
    static void settle(WorkspaceSync &sync);
};

// Two panels showing documents of that many Letter pages.
std::unique_ptr<Pair> WorkspaceSyncTest::open(int firstPages, int secondPages, bool attach)
{
    auto pair = std::make_unique<Pair>();
    pair->sync = std::make_unique<WorkspaceSync>(&pair->first, &pair->second);
    // Zero keeps the tests quick, but a claimed guard still has to be waited out: call settle()
    // between two steps that should both be copied.
    pair->sync->setGuardInterval(0);
    pair->first.setViewportSize(Viewport);
    pair->second.setViewportSize(Viewport);
    pair->first.load(QVector<QSizeF>(firstPages, Letter));
    pair->second.load(QVector<QSizeF>(secondPages, Letter));
    // Attaching comes last, so the listeners take no part in sizing the viewports and loading the
    // pages.
    if (attach)
        pair->sync->attach();
    return pair;
}

// Lets the guard's reset run.
void WorkspaceSyncTest::settle(WorkspaceSync &sync)
{
    TRY_VERIFY(!sync.state().isSyncing);
}

void WorkspaceSyncTest::startsWithBothSwitchesOnAndNothingLoaded()
{
    PdfViewState first, second;
    WorkspaceSync sync(&first, &second);
    const WorkspaceSync::State &s = sync.state();
    QVERIFY(s.syncScrollEnabled);
    QVERIFY(s.syncZoomEnabled);
    QVERIFY(!s.isSyncing);
    QVERIFY(s.firstPanelActive);
    QVERIFY(!s.isDividerDragging);
    QCOMPARE(s.firstCurrentPage, 1);
    QCOMPARE(s.secondCurrentPage, 1);
    // With nothing loaded the smaller count is 0, so page 1 is already past the bound and neither
    // direction is open.
    QCOMPARE(sync.smallerPageCount(), 0);
    QVERIFY(!sync.canGoToPreviousPage());
    QVERIFY(!sync.canGoToNextPage());
    QCOMPARE(sync.guardInterval(), 50);
    // A page step towards a document that is not loaded moves nothing but holds the guard.
    sync.syncPage(3, WorkspaceSync::Direction::towardsSecond);
    QVERIFY(sync.state().isSyncing);
    QCOMPARE(second.currentPage(), 1);
}

// Uses the real interval instead of the zero set by open(), so that the guard is still held when
// the second call comes.
void WorkspaceSyncTest::guardResetsAfterItsInterval()
{
    auto pair = open(3, 3);
    pair->sync->setGuardInterval(WorkspaceSync::DefaultGuardMilliseconds);
    pair->sync->syncPage(2, WorkspaceSync::Direction::towardsSecond);
    QVERIFY(pair->sync->state().isSyncing);
    QCOMPARE(pair->second.currentPage(), 2);
    // While the guard holds, no step starts.
    pair->sync->syncPage(3, WorkspaceSync::Direction::towardsSecond);
    // The target moves within the call itself, so an unchanged page right after it proves that the
    // guard turned the request away. The request is made again once the guard is free.
    QCOMPARE(pair->second.currentPage(), 2);
    settle(*pair->sync);
    pair->sync->syncPage(3, WorkspaceSync::Direction::towardsSecond);
    QCOMPARE(pair->second.currentPage(), 3);
}

void WorkspaceSyncTest::nextPageStopsAtTheSmallerDocument_data()
{
    QTest::addColumn<bool>("scrollSync");
    QTest::newRow("scroll sync on: both move") << true;
    QTest::newRow("scroll sync off: only the first moves") << false;
}

// Starts at page 1 of 10 and 5, so four steps reach page 5. The smaller count bounds the buttons
// even with scroll sync off, when the second panel stays on page 1 throughout.
void WorkspaceSyncTest::nextPageStopsAtTheSmallerDocument()
{
    QFETCH(bool, scrollSync);
    auto pair = open(10, 5);
    WorkspaceSync &sync = *pair->sync;
    if (!scrollSync)
        sync.toggleSyncScroll();
    QCOMPARE(sync.smallerPageCount(), 5);
    for (int page = 2; page <= 5; ++page) {
        QVERIFY(sync.canGoToNextPage());
        sync.goToNextPage();
        QCOMPARE(sync.state().firstCurrentPage, page);
        QCOMPARE(sync.state().secondCurrentPage, scrollSync ? page : 1);
        // Without this wait the next button press would find the guard held, and the second panel
        // would miss its step.
        settle(sync);
    }
    // The first document has more pages, but the bound is the smaller count.
    QVERIFY(!sync.canGoToNextPage());
    sync.goToNextPage();
    QCOMPARE(pair->first.currentPage(), 5);
    QVERIFY(sync.canGoToPreviousPage());
}

void WorkspaceSyncTest::previousPageMovesBothBack()
{
    auto pair = open(10, 5);
    WorkspaceSync &sync = *pair->sync;
    sync.goToNextPage();
    settle(sync);
    sync.goToNextPage();
    settle(sync);
    QCOMPARE(sync.state().secondCurrentPage, 3);
    sync.goToPreviousPage();
    // Both panels are checked before the guard is released: the step from 3 to 2 reaches the
    // second one within the button call.
    QCOMPARE(pair->first.currentPage(), 2);
    QCOMPARE(pair->second.currentPage(), 2);
    settle(sync);
    sync.goToPreviousPage();
    settle(sync);
    QVERIFY(!sync.canGoToPreviousPage());
    // A press on page 1 must change nothing, even though the caller ignored canGoToPreviousPage().
    sync.goToPreviousPage();
    QCOMPARE(pair->first.currentPage(), 1);
}

void WorkspaceSyncTest::secondPanelRestsWhileTheFirstIsBeyondItsPages()
{
    auto pair = open(10, 5);
    WorkspaceSync &sync = *pair->sync;
    // Scroll the first panel down page by page, a frame at a time.
    for (int page = 1; page <= 5; ++page) {
        // Ten units into each page, from 10 up to 3210, so every step is a page change that the
        // five-page second document can follow.
        pair->first.jumpToOffset(0, (page - 1) * Slot + 10);
        settle(sync);
    }
    QCOMPARE(sync.state().secondCurrentPage, 5);
    const QPointF resting = pair->second.scrollOffset();
    // Runs from 4000, the top of page 6, to 7450, which is inside page 10 (it starts at 7200).
    // Steps of 150 give several scrolls within each page as well as the page changes, and none of
    // them may move the second panel.
    for (double y = 5 * Slot; y < 9.5 * Slot; y += 150) {
        pair->first.jumpToOffset(0, y);
        settle(sync);
        QCOMPARE(pair->second.scrollOffset(), resting);
    }
    QCOMPARE(sync.state().firstCurrentPage, 10);
    QCOMPARE(sync.state().secondCurrentPage, 5);
    // Back on a page the second document has: it follows again.
    pair->first.jumpToOffset(0, 2 * Slot + 10);
    QCOMPARE(sync.state().firstCurrentPage, 3);
    QCOMPARE(sync.state().secondCurrentPage, 3);
    settle(sync);
    // Still on page 3, so this is a plain offset copy. Both width factors are 1, which is why 1700
    // arrives unscaled.
    pair->first.jumpToOffset(0, 2 * Slot + 100);
    QCOMPARE(pair->second.scrollOffset().y(), 2 * Slot + 100);
}

void WorkspaceSyncTest::aJumpBeyondTheOtherEndTakesItToItsLastPage_data()
{
    QTest::addColumn<int>("firstPages");
    QTest::addColumn<int>("secondPages");
    QTest::addColumn<bool>("inFirst");
    QTest::addColumn<int>("jumpTo");
    QTest::addColumn<int>("otherPage");
    // Any jump by page (End, F3, a link, the outline, find) reaches the panel as a page change.
    QTest::newRow("End in the longer first") << 10 << 5 << true << 10 << 5;
    QTest::newRow("just past the end") << 10 << 5 << true << 6 << 5;
    QTest::newRow("End in the longer second") << 5 << 10 << false << 10 << 5;
    QTest::newRow("within both documents") << 10 << 5 << true << 4 << 4;
    // A single page of 792 in a viewport of 400 can still scroll, so the resting check in the test
    // means something for this row too.
    QTest::newRow("one-page second document") << 10 << 1 << true << 7 << 1;
}

void WorkspaceSyncTest::aJumpBeyondTheOtherEndTakesItToItsLastPage()
{
    QFETCH(int, firstPages);
    QFETCH(int, secondPages);
    QFETCH(bool, inFirst);
    QFETCH(int, jumpTo);
    auto pair = open(firstPages, secondPages);
    WorkspaceSync &sync = *pair->sync;
    (inFirst ? pair->first : pair->second).jumpToPage(jumpTo);
    QCOMPARE(inFirst ? sync.state().firstCurrentPage : sync.state().secondCurrentPage, jumpTo);
    // QTEST reads the expected value from the named column of the current row, which is why
    // otherPage is not fetched above. The view and the state kept by the sync are compared
    // separately, because both have to agree on the page.
    QTEST((inFirst ? pair->second : pair->first).currentPage(), "otherPage");
    QTEST(inFirst ? sync.state().secondCurrentPage : sync.state().firstCurrentPage, "otherPage");
    // Reading on in the longer document leaves the shorter one where it waits.
    settle(sync);
    PdfViewState &other = inFirst ? pair->second : pair->first;
    const QPointF resting = other.scrollOffset();
    (inFirst ? pair->first : pair->second).jumpToOffset(0, (jumpTo - 1) * Slot + 200);
    settle(sync);
    // In the row that jumps to page 4, both documents have the page and the other panel rightly
    // follows the scroll, so its resting place is compared only for jumps past its end.
    if (jumpTo > (inFirst ? secondPages : firstPages))
        QCOMPARE(other.scrollOffset(), resting);
}

void WorkspaceSyncTest::offsetsScaleWithTheWidthFactors_data()
{
    QTest::addColumn<bool>("towardsSecond");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("expected");
    QTest::newRow("first to second") << true << 900.0 << 300.0;
    QTest::newRow("second to first") << false << 300.0 << 900.0;
}

void WorkspaceSyncTest::offsetsScaleWithTheWidthFactors()
{
    QFETCH(bool, towardsSecond);
    QFETCH(double, from);
    QFETCH(double, expected);
    // Left detached, so the only thing that can move the target is the direct syncScrollOffset()
    // call.
    auto pair = open(5, 5, false);
    WorkspaceSync &sync = *pair->sync;
    // A drag of 100 shifts each factor by 0.5 in opposite directions. An offset is multiplied by
    // the target's factor over the source's: 900 * 0.5 / 1.5 = 300 towards the second, and 300 *
    // 1.5 / 0.5 = 900 back.
    sync.resizePanels(100);
    QCOMPARE(sync.state().firstWidthFactor, 1.5);
    QCOMPARE(sync.state().secondWidthFactor, 0.5);
    sync.syncScrollOffset(0, from,
                          towardsSecond ? WorkspaceSync::Direction::towardsSecond
                                        : WorkspaceSync::Direction::towardsFirst);
    PdfViewState &target = towardsSecond ? pair->second : pair->first;
    QCOMPARE(target.scrollOffset(), QPointF(0, expected));
}

void WorkspaceSyncTest::listenerCopiesTheScaledOffsetWithinAPage()
{
    auto pair = open(5, 5);
    WorkspaceSync &sync = *pair->sync;
    sync.resizePanels(100);
    pair->first.jumpToOffset(0, 150);
    QCOMPARE(pair->second.scrollOffset(), QPointF(0, 50));
    // The guard claimed by the first copy would otherwise swallow the scroll in the opposite
    // direction.
    settle(sync);
    // All offsets here stay below 800, on page 1, so no page step mixes with the scaled copy: 150
    // becomes 50, then 100 becomes 300.
    pair->second.jumpToOffset(0, 100);
    QCOMPARE(pair->first.scrollOffset(), QPointF(0, 300));
}

void WorkspaceSyncTest::smallDifferencesAreNotCopied_data()
{
    QTest::addColumn<double>("offsetStep");
    QTest::addColumn<double>("zoomStep");
    QTest::addColumn<bool>("copied");
    // The two offset rows pin the threshold from both sides: a gap of exactly 5 is ignored, 6 is
    // copied. The zoom rows do the same with 0.01 and 0.02.
    QTest::newRow("offset 5 units") << 5.0 << 0.0 << false;
    QTest::newRow("offset 6 units") << 6.0 << 0.0 << true;
    QTest::newRow("zoom 0.01") << 0.0 << 0.01 << false;
    QTest::newRow("zoom 0.02") << 0.0 << 0.02 << true;
}

void WorkspaceSyncTest::smallDifferencesAreNotCopied()
{
    QFETCH(double, offsetStep);
    QFETCH(double, zoomStep);
    QFETCH(bool, copied);
    auto pair = open(5, 5, false);
    // Both panels are placed at 100 before attaching. With the listeners on, the first jump would
    // be copied and leave the guard held for the step under test.
    pair->first.jumpToOffset(0, 100);
    pair->second.jumpToOffset(0, 100);
    pair->sync->attach();
    const QPointF secondOffset = pair->second.scrollOffset();
    if (offsetStep != 0) {
        pair->first.jumpToOffset(0, 100 + offsetStep);
        QCOMPARE(pair->second.scrollOffset().y(), copied ? 100 + offsetStep : secondOffset.y());
    } else {
        pair->first.setZoomLevel(1.0 + zoomStep);
        QCOMPARE(pair->second.zoomLevel(), copied ? 1.0 + zoomStep : 1.0);
    }
}

void WorkspaceSyncTest::switchesDecideWhatIsCopied_data()
{
    QTest::addColumn<bool>("scrollSync");
    QTest::addColumn<bool>("zoomSync");
    QTest::newRow("both on") << true << true;
    QTest::newRow("scroll off") << false << true;
    QTest::newRow("zoom off") << true << false;
    QTest::newRow("both off") << false << false;
}

void WorkspaceSyncTest::switchesDecideWhatIsCopied()
{
    QFETCH(bool, scrollSync);
    QFETCH(bool, zoomSync);
    auto pair = open(5, 5);
    WorkspaceSync &sync = *pair->sync;
    if (!scrollSync)
        sync.toggleSyncScroll();
    if (!zoomSync)
        sync.toggleSyncZoom();
    // A page change, then a scroll within that page, then a zoom.
    pair->first.jumpToOffset(0, 2 * Slot + 10);
    settle(sync);
    QCOMPARE(pair->second.currentPage(), scrollSync ? 3 : 1);
    pair->first.jumpToOffset(0, 2 * Slot + 60);
    settle(sync);
    QCOMPARE(pair->second.scrollOffset().y(), scrollSync ? 2 * Slot + 60 : 0.0);
    pair->first.setZoomLevel(2.0);
    settle(sync);
    QCOMPARE(pair->second.zoomLevel(), zoomSync ? 2.0 : 1.0);
}

// The drag mutes the listeners that copy offset and zoom. Page reports take another path, which
// the jump to page 3 shows while the drag is still on.
void WorkspaceSyncTest::draggingTheDividerMutesTheListenersButNotPageReports()
{
    auto pair = open(5, 5);
    WorkspaceSync &sync = *pair->sync;
    sync.setDividerDragging(true);
    // 100 is still on page 1, so no page report is sent that could move the second panel here.
    pair->first.jumpToOffset(0, 100);
    pair->first.setZoomLevel(1.5);
    settle(sync);
    QCOMPARE(pair->second.scrollOffset(), QPointF(0, 0));
    QCOMPARE(pair->second.zoomLevel(), 1.0);
    // The page report runs its page step regardless.
    pair->first.jumpToPage(3);
    QCOMPARE(sync.state().firstCurrentPage, 3);
    QCOMPARE(pair->second.currentPage(), 3);
    settle(sync);
    sync.setDividerDragging(false);
    // Only a scroll, yet it brings the zoom across as well: a change of either kind makes the
    // listener compare the level, so the 1.5 set during the drag is caught up. The move is
    // relative because Slot does not fit this zoom.
    pair->first.jumpToOffset(pair->first.scrollOffset() + QPointF(0, 50));
    QCOMPARE(pair->second.zoomLevel(), 1.5);
}

void WorkspaceSyncTest::turningZoomSyncOnCopiesTheFirstLevel()
{
    auto pair = open(5, 5);
    WorkspaceSync &sync = *pair->sync;
    QVERIFY(!sync.toggleSyncZoom());
    pair->first.setZoomLevel(2.0);
    settle(sync);
    QCOMPARE(pair->second.zoomLevel(), 1.0);
    // Created after the first toggle and the zoom, so it counts only what switching back on emits.
    // toggleSyncZoom() returns the new setting, hence false above and true below.
    QSignalSpy changed(&sync, &WorkspaceSync::changed);
    QVERIFY(sync.toggleSyncZoom());
    QCOMPARE(pair->second.zoomLevel(), 2.0);
    QCOMPARE(pair->first.zoomLevel(), 2.0);
    QVERIFY(changed.count() >= 1);
}

void WorkspaceSyncTest::theCopiedZoomLetsTheSecondLeadThePage()
{
    auto pair = open(5, 5, false);
    WorkspaceSync &sync = *pair->sync;
    // Apart: the second on page 4, the first on page 1 at twice the zoom.
    sync.toggleSyncScroll();
    pair->first.setZoomLevel(2.0);
    pair->second.jumpToPage(4);
    QCOMPARE(sync.state().secondCurrentPage, 4);
    QCOMPARE(pair->first.currentPage(), 1);
    sync.toggleSyncScroll();
    sync.attach();
    // Zoom sync is on by default and the level is copied when it is switched on, so it has to go
    // off first. Waiting here leaves the guard free for the notification that the copy sets off.
    sync.toggleSyncZoom();
    settle(sync);
    // Copying the level claims no guard: the second panel's notification then moves the first
    // to the second's page.
    sync.toggleSyncZoom();
    QCOMPARE(pair->second.zoomLevel(), 2.0);
    QCOMPARE(pair->first.currentPage(), 4);
}

// One press changes the level by 0.5, kept within 0.25 and 3.0, and fit sets 1.0. So 2.75 + 0.5 =
// 3.25 ends at 3.0, and 0.5 - 0.5 = 0 ends at 0.25.
void WorkspaceSyncTest::zoomButtons_data()
{
    QTest::addColumn<bool>("zoomSync");
    QTest::addColumn<bool>("firstActive");
    QTest::addColumn<double>("firstZoom");
    QTest::addColumn<double>("secondZoom");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<double>("expectedFirst");
    QTest::addColumn<double>("expectedSecond");
    const QStringList in{QStringLiteral("in")};
    // The new level is worked out from the first panel and given to both: 1.0 + 0.5 = 1.5,
    // whatever the second one showed.
    QTest::newRow("synced: the first leads") << true << true << 1.0 << 2.0 << in << 1.5 << 1.5;
    QTest::newRow("synced: clamped to 3.0") << true << true << 2.75 << 2.75 << in << 3.0 << 3.0;
    QTest::newRow("synced: at 3.0 nothing changes")
        << true << true << 2.75 << 2.75 << QStringList{"in", "in"} << 3.0 << 3.0;
    QTest::newRow("synced: clamped up to 0.25")
        << true << true << 0.5 << 0.5 << QStringList{"out"} << 0.25 << 0.25;
    // The second panel is active here, yet both change: the active panel matters only while zoom
    // sync is off.
    QTest::newRow("synced: fit") << true << false << 2.0 << 2.0 << QStringList{"fit"} << 1.0 << 1.0;
    QTest::newRow("independent: only the active second")
        << false << false << 1.0 << 1.0 << QStringList{"out"} << 1.0 << 0.5;
    QTest::newRow("independent: fit the active second only")
        << false << false << 2.0 << 1.0 << QStringList{"out", "fit"} << 2.0 << 1.0;
    QTest::newRow("independent: only the active first")
        << false << true << 1.0 << 1.0 << in << 1.5 << 1.0;
}

void WorkspaceSyncTest::zoomButtons()
{
    QFETCH(bool, zoomSync);
    QFETCH(bool, firstActive);
    QFETCH(double, firstZoom);
    QFETCH(double, secondZoom);
    QFETCH(QStringList, presses);
    QFETCH(double, expectedFirst);
    QFETCH(double, expectedSecond);
    auto pair = open(5, 5, false);
    WorkspaceSync &sync = *pair->sync;
    // The levels are set before attaching, since a listener would copy the first level over the
    // second and spoil the rows that start apart.
    pair->first.setZoomLevel(firstZoom);
    pair->second.setZoomLevel(secondZoom);
    sync.attach();
    if (!zoomSync)
        sync.toggleSyncZoom();
    sync.setFirstPanelActive(firstActive);
    for (const QString &press : presses) {
        if (press == QLatin1String("in"))
            sync.zoomIn();
        else if (press == QLatin1String("out"))
            sync.zoomOut();
        else
            sync.fitToScreen();
        settle(sync);
    }
    QCOMPARE(pair->first.zoomLevel(), expectedFirst);
    QCOMPARE(pair->second.zoomLevel(), expectedSecond);
}

// Each drag adds dx / 200 to the first factor and takes it from the second, and each factor is
// held between 0.3 and 2.5 on its own. A weight is the factor times 100.
void WorkspaceSyncTest::dividerMath_data()
{
    QTest::addColumn<QList<double>>("drags");
    QTest::addColumn<int>("firstWeight");
    QTest::addColumn<int>("secondWeight");
    QTest::newRow("100 right") << QList<double>{100} << 150 << 50;
    QTest::newRow("140 right: the second stops at 0.3") << QList<double>{100, 40} << 170 << 30;
    // After the 100 the factors are 1.5 and 0.5. The 300 adds 1.5, giving 3.0 and -1.0, which stop
    // at 2.5 and 0.3, so the two need not add up to 2.
    QTest::newRow("on to the right: the first stops at 2.5")
        << QList<double>{100, 300} << 250 << 30;
    QTest::newRow("100 left") << QList<double>{-100} << 50 << 150;
    // The first drag ends at 0.3 and 2.5. The excess is forgotten, so 100 back moves both at once,
    // to 0.8 and 2.0.
    QTest::newRow("far left, then back") << QList<double>{-1000, 100} << 80 << 200;
}

void WorkspaceSyncTest::dividerMath()
{
    QFETCH(QList<double>, drags);
    QFETCH(int, firstWeight);
    QFETCH(int, secondWeight);
    PdfViewState first, second;
    WorkspaceSync sync(&first, &second);
    for (double dx : drags)
        sync.resizePanels(dx);
    QCOMPARE(WorkspaceSync::weight(sync.state().firstWidthFactor), firstWeight);
    QCOMPARE(WorkspaceSync::weight(sync.state().secondWidthFactor), secondWeight);
    sync.equalizePanels();
    QCOMPARE(sync.state().firstWidthFactor, 1.0);
    QCOMPARE(sync.state().secondWidthFactor, 1.0);
}

void WorkspaceSyncTest::twoCopiesScrollTogetherWithoutChasing()
{
    // The same pages in both panels: every copy lands exactly where the other one is.
    auto pair = open(5, 5);
    WorkspaceSync &sync = *pair->sync;
    int secondMoves = 0;
    // The callback refers to a local counter that is destroyed before pair, so it is removed again
    // at the end of the test.
    const int counter = pair->second.addChangeListener([&] { ++secondMoves; });
    int steps = 0;
    // 37 is well above the threshold of 5, so no step is dropped as too small. It gives 64 steps,
    // up to 2368, and crosses into pages 2 and 3 on the way.
    for (double y = 37; y < 3 * Slot; y += 37, ++steps) {
        pair->first.jumpToOffset(0, y);
        // The first panel stays exactly where it was put: nothing echoes back.
        QCOMPARE(pair->first.scrollOffset().y(), y);
        settle(sync);
    }
    // 2400 is the top of page 4, where a page step and an offset copy aim at the same place, so
    // the offsets can be compared exactly.
    pair->first.jumpToOffset(0, 3 * Slot);
    QCOMPARE(pair->second.scrollOffset(), pair->first.scrollOffset());
    // One move of the second per step at most: the panels never answered each other.
    QVERIFY(secondMoves <= steps + 1);
    pair->second.removeChangeListener(counter);
}

void WorkspaceSyncTest::listenersAreRemovedOnDetach()
{
    auto pair = open(5, 5);
    QVERIFY(pair->sync->attached());
    pair->sync->detach();
    QVERIFY(!pair->sync->attached());
    // Stays on page 1 on purpose: a page change would bring in page reports, which do not depend
    // on attach().
    pair->first.jumpToOffset(0, 100);
    QCOMPARE(pair->second.scrollOffset(), QPointF(0, 0));
}

QTEST_MAIN(WorkspaceSyncTest)
#include "workspace_sync_test.moc"
