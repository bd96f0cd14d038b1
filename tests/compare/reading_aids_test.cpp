// The reader's aids on both screens: the outline list (a click moves there, the page shown is
// marked, none without an outline), the zoom percentage and the zoom keys that follow each
// screen's own rules, and a link in a workspace panel that the other panel follows.
#include "app/compare/reading/outline_panel.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/compare/workspace/zoom_indicator.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/pdf/navigation_fixture.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace tandrel::pdf::testing;

// Drives the viewer screen and the comparison workspace with real key presses and mouse clicks,
// then reads back page, zoom level and visible labels. Each test starts with a fresh window from
// init(), puts one screen on it through openScreen() or openWorkspace(), and loses it again in
// cleanup(). The two sample PDFs, one with an outline and links and one with four plain pages, are
// written on first use and shared by later tests. Both open helpers return null when loading does
// not finish, so callers check the result before using it.
class ReadingAidsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void outlineMovesAndMarksThePage();
    void noOutlineShowsNoListAndNoToggle();
    void zoomKeysFollowTheViewerScreensRules();
    void zoomPercentInEachLanguage_data();
    void zoomPercentInEachLanguage();
    void workspaceZoomKeysClampAndEachPanelShowsItsZoom();
    void linkInOnePanelMovesTheOtherWithSync();

private:
    QString navigationFile();
    QString plainFile();
    DocumentViewerScreen *openScreen(const QString &path);
    ComparisonWorkspace *openWorkspace(const QString &first, const QString &second);
    void pressKeys(QWidget *page, QWidget *focus, int key);

    // Outlives the single tests, which lets them share the PDFs, and is destroyed after stack_
    // because it is declared first.
    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
};

void ReadingAidsTest::initTestCase()
{
    QVERIFY(dir_.isValid());
}

// Runs before each test and each data row. English is set again each time because the language
// test switches the global strings, and other tests compare English labels.
void ReadingAidsTest::init()
{
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 900);
    stack_->show();
    stack_->activateWindow();
    // Key presses rely on keyboard focus, which a widget gets only in the active window, so a
    // window that does not become active fails here and not later at a zoom check.
    QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
}

void ReadingAidsTest::cleanup()
{
    stack_.reset();
}

QString ReadingAidsTest::navigationFile()
{
    const QString path = dir_.filePath(QStringLiteral("navigation.pdf"));
    if (!QFile::exists(path))
        viewertest::writeFile(path, navigationPdf());
    return path;
}

QString ReadingAidsTest::plainFile()
{
    const QString path = dir_.filePath(QStringLiteral("plain.pdf"));
    if (!QFile::exists(path))
        viewertest::writeFile(path, viewertest::numberedPages(4));
    return path;
}

// Returns a screen that has loaded its document and has its first zoom reset behind it, or null if
// either takes too long.
DocumentViewerScreen *ReadingAidsTest::openScreen(const QString &path)
{
    auto *screen = new DocumentViewerScreen(path, QStringLiteral("doc.pdf"),
                                            QStringLiteral("First PDF"), suiteServices().compare());
    QSignalSpy loaded(screen->viewer(), &PdfViewer::documentLoaded);
    stack_->push(screen);
    if (!loaded.wait(testwait::kUntilDone))
        return nullptr;
    // Past the screen's delayed zoom reset, so that it cannot land inside a test.
    screen->setInitialZoomDelay(0);
    if (!testwait::until([screen] { return !screen->initialZoomPending(); }))
        return nullptr;
    return screen;
}

ComparisonWorkspace *ReadingAidsTest::openWorkspace(const QString &first, const QString &second)
{
    auto *workspace = new ComparisonWorkspace(first, second, QStringLiteral("a.pdf"),
                                              QStringLiteral("b.pdf"), suiteServices().compare());
    // Set before the workspace is shown, so that no guard period from loading or from an earlier
    // step holds back the synchronisation a test is about to check.
    workspace->sync()->setGuardInterval(0);
    stack_->push(workspace);
    // Has to refer to the live state: the wait reads the page counts through it again and again,
    // and a copy would stay as it was. Counts above zero for both sides mean that both documents
    // are open.
    const WorkspaceSync::State &s = workspace->sync()->state();
    if (!testwait::until([&] { return s.firstPageCount > 0 && s.secondPageCount > 0; }))
        return nullptr;
    return workspace;
}

// Sends Ctrl plus the key straight to the given widget. QTest delivers the key before keyClick()
// returns, so callers compare the zoom on the next line without waiting.
void ReadingAidsTest::pressKeys(QWidget *page, QWidget *focus, int key)
{
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key(key), Qt::ControlModifier);
    Q_UNUSED(page);
}

void ReadingAidsTest::outlineMovesAndMarksThePage()
{
    DocumentViewerScreen *screen = openScreen(navigationFile());
    QVERIFY(screen);
    OutlinePanel *outline = screen->outlinePanel();
    QTreeWidget *tree = outline->tree();
    // The outline is read after the document has loaded, so its three top entries, two chapters
    // and a web address, are waited for.
    TRY_COMPARE(tree->topLevelItemCount(), 3);
    QVERIFY(outline->isVisible());
    QVERIFY(outline->toggleButton()->isVisible());
    // The document opens at its start, so the first chapter is marked before anything has been
    // clicked.
    QCOMPARE(outline->markedItem()->text(0), QStringLiteral("Chapter 1"));

    // Three levels: the closed section opens to its detail, which leads to page 3.
    QVERIFY(tree->topLevelItem(0)->isExpanded()); // an open chapter shows its sections
    QTreeWidgetItem *section = tree->topLevelItem(0)->child(0);
    QVERIFY(!section->isExpanded());
    // An item under a closed parent has no rectangle in the view, so the section must be open
    // before the click position can be worked out.
    section->setExpanded(true);
    QTreeWidgetItem *detail = section->child(0);
    QCOMPARE(detail->text(0), QStringLiteral("Detail 1.1.1"));
    // Brings the entry into view; otherwise the middle of its rectangle could lie outside the
    // viewport and the click would miss it.
    tree->scrollToItem(detail);
    // visualItemRect() gives viewport coordinates, and an item view takes its mouse events through
    // the viewport, so the click goes there and not to the tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(detail).center());
    QCOMPARE(screen->state().currentPage, 3);
    // Compares the item itself and not its text: the mark must sit on the deepest entry, not on
    // the section or chapter that contains it.
    QCOMPARE(outline->markedItem(), detail);

    // Moving by other means marks the entry of the page reached.
    screen->goToLastPage();
    QCOMPARE(outline->markedItem()->text(0), QStringLiteral("Chapter 2"));
    // An entry with a web address only shows it: a click moves nothing.
    QTreeWidgetItem *website = tree->topLevelItem(2);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(website).center());
    // Still page 4, the last one, where goToLastPage() left it.
    QCOMPARE(screen->state().currentPage, 4);

    // The toggle closes and reopens the list.
    outline->toggleButton()->click();
    QVERIFY(outline->isHidden());
    // The tooltip names what the next click will do, so a closed list offers to show itself.
    QCOMPARE(outline->toggleButton()->toolTip(), QStringLiteral("Show Contents"));
    outline->toggleButton()->click();
    QVERIFY(outline->isVisible());
}

void ReadingAidsTest::noOutlineShowsNoListAndNoToggle()
{
    DocumentViewerScreen *screen = openScreen(plainFile());
    QVERIFY(screen);
    // Needed for the checks below to mean anything: until the file is fully read, a hidden list
    // could just as well be an outline not found yet.
    QVERIFY(testwait::until([&] { return screen->state().controller->isFullyRead(); }));
    QVERIFY(screen->outlinePanel()->isHidden());
    QVERIFY(screen->outlinePanel()->toggleButton()->isHidden());
}

void ReadingAidsTest::zoomKeysFollowTheViewerScreensRules()
{
    DocumentViewerScreen *screen = openScreen(plainFile());
    QVERIFY(screen);
    ZoomIndicator *zoom = screen->zoomIndicator();
    QCOMPARE(zoom->text(), QStringLiteral("100%"));
    QVector<QString> seen;
    for (int i = 0; i < 5; ++i) {
        // Each press adds 0.5. Four of them lead from 1.0 to 3.0, and the fifth would give 3.5, so
        // the level stays.
        pressKeys(screen, screen->viewer(), Qt::Key_Plus);
        seen.append(zoom->text());
    }
    // Refused above 3.0 rather than clamped.
    QCOMPARE(seen, QVector<QString>({"150%", "200%", "250%", "300%", "300%"}));
    pressKeys(screen, screen->viewer(), Qt::Key_0);
    QCOMPARE(zoom->text(), QStringLiteral("100%"));
    pressKeys(screen, screen->viewer(), Qt::Key_Minus);
    pressKeys(screen, screen->viewer(), Qt::Key_Minus); // 0.0 would be below 0.25
    // The first press gives 0.5 and the second changes nothing. Clamping would have ended at 0.25,
    // so this value tells the two rules apart.
    QCOMPARE(screen->state().controller->view().zoomLevel(), 0.5);
    QCOMPARE(zoom->text(), QStringLiteral("50%"));
    // Any zoom is shown, also one the wheel chose.
    screen->state().controller->view().setZoomLevel(1.234);
    // 1.234 is 123.4 percent, shown as a whole number.
    QCOMPARE(zoom->text(), QStringLiteral("123%"));
}

void ReadingAidsTest::zoomPercentInEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << "en"
                        << "150%";
    // German puts a space between number and sign.
    QTest::newRow("de") << "de"
                        << "150 %";
    // Turkish puts the sign in front of the number.
    QTest::newRow("tr") << "tr"
                        << "%150";
}

void ReadingAidsTest::zoomPercentInEachLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    // Replaces the strings for the whole program; init() sets English again before the next row or
    // test.
    AppStrings::init(AppLocalizations::load(language));
    QCOMPARE(AppStrings::zoomPercent(150), shown);
}

// Here the plain file is in the first panel and the one with the outline in the second. The bool
// arguments choose the panel: true is the first, false the second.
void ReadingAidsTest::workspaceZoomKeysClampAndEachPanelShowsItsZoom()
{
    ComparisonWorkspace *w = openWorkspace(plainFile(), navigationFile());
    QVERIFY(w);
    PdfViewerController *first = w->firstController();
    PdfViewerController *second = w->secondController();
    // 2.75 is chosen because one step up gives 3.25, past the limit. Clamping ends at 3.0, whereas
    // the viewer screen's rule would leave 2.75.
    first->view().setZoomLevel(2.75);
    second->view().setZoomLevel(2.75);
    pressKeys(w, w->firstViewer(), Qt::Key_Plus); // clamped, not refused
    QCOMPARE(first->view().zoomLevel(), 3.0);
    // The key went to the first viewer, so the second reaching 3.0 as well shows that zoom
    // synchronisation is on from the start.
    QCOMPARE(second->view().zoomLevel(), 3.0);
    QCOMPARE(w->zoomIndicator(true)->text(), QStringLiteral("300%"));
    pressKeys(w, w->firstViewer(), Qt::Key_0);
    QCOMPARE(w->zoomIndicator(false)->text(), QStringLiteral("100%"));

    // Without zoom synchronisation only the active panel zooms, and each shows its own level.
    w->toggleSyncZoom();
    // The active panel is set explicitly, so the result does not depend on the focus change in
    // pressKeys() to select it.
    w->sync()->setFirstPanelActive(false);
    pressKeys(w, w->secondViewer(), Qt::Key_Minus);
    // From the 1.0 that Ctrl+0 set in both panels, one step down gives 0.5 here, while the first
    // panel keeps 1.0.
    QCOMPARE(second->view().zoomLevel(), 0.5);
    QCOMPARE(first->view().zoomLevel(), 1.0);
    QCOMPARE(w->zoomIndicator(true)->text(), QStringLiteral("100%"));
    QCOMPARE(w->zoomIndicator(false)->text(), QStringLiteral("50%"));

    // Only the panel whose document has an outline offers it.
    TRY_VERIFY(w->outlinePanel(false)->hasOutline());
    // isVisibleTo() asks whether the button would show if the workspace did, so the answer does
    // not depend on the state of the window around it.
    QVERIFY(w->outlinePanel(false)->toggleButton()->isVisibleTo(w));
    QVERIFY(!w->outlinePanel(true)->toggleButton()->isVisibleTo(w));
    // Differs from the viewer screen, where the list is open as soon as the document has an
    // outline.
    QVERIFY(w->outlinePanel(false)->isHidden()); // closed until asked for
    w->outlinePanel(false)->toggleButton()->click();
    QVERIFY(w->outlinePanel(false)->isVisible());
}

void ReadingAidsTest::linkInOnePanelMovesTheOtherWithSync()
{
    ComparisonWorkspace *w = openWorkspace(navigationFile(), plainFile());
    QVERIFY(w);
    PdfViewer *viewer = w->firstViewer();
    // The links of a page become known after loading. Page 0 is the first page, and a click before
    // its links are known would not be taken as one on a link.
    TRY_VERIFY(w->firstController()->linksKnown(0));
    // The link's middle is given in page coordinates and has to be turned into a viewport
    // position, which depends on the current scroll and zoom.
    const QPointF at = viewer->pageToViewport(0, navigationLinkRect(0).center());
    QTest::mouseClick(viewer->viewport(), Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(w->firstController()->view().currentPage(), 3);
    // The clicked panel has moved by the time the click returns, but the other follows through
    // synchronisation and may need a moment. The plain file has four pages, so page 3 exists there
    // too.
    TRY_COMPARE(w->secondController()->view().currentPage(), 3);
}

QTEST_MAIN(ReadingAidsTest)
#include "reading_aids_test.moc"
