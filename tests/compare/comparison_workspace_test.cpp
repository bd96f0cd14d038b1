// The comparison workspace page: what it shows before and after loading, the bottom bar's
// bounds, the toggles and their messages, the divider's gestures, the panels' clicks, the
// floating button's choice and a panel whose document fails to load.
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_divider.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/focus_ring.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Each test gets a new navigation stack from init(), then open() builds one comparison page,
// pushes it and keeps it in workspace_, which part(), message() and the test bodies read. Input is
// mostly driven through mouse(), key events, button clicks and emitted viewer signals; results are
// read from the widgets and from the live WorkspaceSync state.
class ComparisonWorkspaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void beforeLoadingShowsOnlyTheNames_data();
    void beforeLoadingShowsOnlyTheNames();
    void nextPageIsDisabledAtTheSmallerCount();
    void togglesShowTheirMessages_data();
    void togglesShowTheirMessages();
    void draggingTheDividerResizesThePanels();
    void doubleClickEqualizesWithAMessage();
    void clicksChooseTheActivePanel();
    void floatingButtonPrefersEditOverSave();
    void annotationPanelNarrowsThePanels();
    void onePanelFailingToLoadLeavesTheOtherWorking();
    void theFocusedViewerKeepsItsKeys();
    void theFirstPanelHasTheKeysWhenThePageOpens();
    // QtTest finds the rows of a test by its name plus _data, so the two slots need not stand side
    // by side. The tests run in the order of these declarations.
    void aComparisonThatCannotRunSaysWhy_data();
    void thePagePillJumpsTheActivePanel_data();
    void aWidthChangeKeepsEachPanelsPlace();
    void tabRingsThePanelsInScreenOrder();
    void thePagePillJumpsTheActivePanel();
    void aComparisonThatCannotRunSaysWhy();
    void aReopenedComparisonIsWhereItWasLeft_data();
    void aReopenedComparisonIsWhereItWasLeft();

private:
    // A page count of 0 asks for a file that cannot be loaded. Returns null when the wait for
    // loading ends without success, so callers wrap the call in QVERIFY.
    ComparisonWorkspace *open(int firstPages, int secondPages, bool waitForLoad = true);
    QString file(int pages);
    QString brokenFile();
    // Finds a widget of the open page by object name and type, at any depth. open() must have set
    // workspace_ before.
    template <class T> T *part(const char *name) const
    {
        T *w = workspace_->findChild<T *>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }
    // Sends one event straight to the widget, so its handler has run when the call returns.
    // `button` is the one that changed and `buttons` those still held: a move has NoButton and
    // LeftButton, a left release has LeftButton and NoButton.
    void mouse(QWidget *target, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons);
    MessageOverlay::Message message() const;

    // Lives as long as the test object, so a document written for one test is found again by the
    // later ones.
    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    // A plain pointer that nothing in this class deletes. It is replaced with each page a test
    // builds and must not be used after its page is popped or its stack reset.
    ComparisonWorkspace *workspace_ = nullptr;
};

void ComparisonWorkspaceTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    // The appearance button reads the theme settings.
}

void ComparisonWorkspaceTest::init()
{
    // Set again before each test because beforeLoadingShowsOnlyTheNames leaves another language
    // behind, while the later tests compare English texts.
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    // An empty page lies below the comparison, so the comparison is not the bottom page when the
    // last test pops it.
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
}

// QtTest calls this after a failed test too. The pointer is cleared before the stack goes, so
// nothing can reach a page of the test before.
void ComparisonWorkspaceTest::cleanup()
{
    workspace_ = nullptr;
    stack_.reset();
}

// The name comes from the count, so 5 gives pages5.pdf, written on first use and reused
// afterwards. open(2, 2) therefore loads the same path into both panels.
QString ComparisonWorkspaceTest::file(int pages)
{
    const QString path = dir_.filePath(QStringLiteral("pages%1.pdf").arg(pages));
    if (!QFile::exists(path))
        viewertest::writeFile(path, viewertest::numberedPages(pages));
    return path;
}

QString ComparisonWorkspaceTest::brokenFile()
{
    const QString path = dir_.filePath(QStringLiteral("broken.pdf"));
    viewertest::writeFile(path, QByteArray("this is not a PDF file"));
    return path;
}

// Example: open(0, 5) loads broken.pdf on the left and pages5.pdf on the right, then waits until
// the counts are 0 and 5 and the left viewer reports an error.
ComparisonWorkspace *ComparisonWorkspaceTest::open(int firstPages, int secondPages,
                                                   bool waitForLoad)
{
    const QString first = firstPages > 0 ? file(firstPages) : brokenFile();
    const QString second = secondPages > 0 ? file(secondPages) : brokenFile();
    // The names shown are fixed and unrelated to the paths, so the tests can tell the two panels
    // apart even when both load one file.
    workspace_ = new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    stack_->push(workspace_);
    if (waitForLoad) {
        // A reference to the live state, not a copy: the predicate below sees new counts each time
        // it is polled.
        const WorkspaceSync::State &s = workspace_->sync()->state();
        if (!testwait::until([&] {
                // A count of 0 also holds before anything has loaded, so for a broken file the
                // count alone would end the wait at once. The viewer's load error is what shows
                // that the attempt is over.
                return s.firstPageCount == firstPages && s.secondPageCount == secondPages &&
                       (firstPages > 0 || !workspace_->firstViewer()->loadError().isEmpty()) &&
                       (secondPages > 0 || !workspace_->secondViewer()->loadError().isEmpty());
            }))
            return nullptr;
    }
    return workspace_;
}

void ComparisonWorkspaceTest::mouse(QWidget *target, QEvent::Type type, QPointF local,
                                    Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position is worked out from where the widget is now. If a layout pass moves the
    // widget between two events, the same local point gives another global one.
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Without an overlay this gives a default message, so a test fails on the comparison of texts
// instead of dereferencing null.
MessageOverlay::Message ComparisonWorkspaceTest::message() const
{
    MessageOverlay *overlay = MessageOverlay::of(stack_.get());
    return overlay ? overlay->message() : MessageOverlay::Message{};
}

void ComparisonWorkspaceTest::beforeLoadingShowsOnlyTheNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("indicator");
    // Before loading both current pages are 1 and the total is 0. The languages place the total
    // differently, so each row holds the whole text.
    QTest::newRow("en") << "en"
                        << "Page 1 / 1 of 0";
    QTest::newRow("de") << "de"
                        << "Seite 1 / 1 (Gesamt 0)";
    QTest::newRow("tr") << "tr"
                        << "Sayfa 1 / 1 (Toplam 0)";
}

void ComparisonWorkspaceTest::beforeLoadingShowsOnlyTheNames()
{
    QFETCH(QString, language);
    QFETCH(QString, indicator);
    // Replaces the English set by init(), and has to come before open(), since the page's texts
    // are compared as they stand right after it is built.
    AppStrings::init(AppLocalizations::load(language));
    // No wait for the documents here: the checks below describe the page before the page counts
    // have arrived.
    QVERIFY(open(3, 2, false));
    QCOMPARE(part<QPushButton>("pageIndicator")->text(), indicator);
    QVERIFY(!part<QToolButton>("previousPageButton")->isEnabled());
    QVERIFY(!part<QToolButton>("nextPageButton")->isEnabled());
    QCOMPARE(part<QLabel>("firstDocumentName")->text(), QStringLiteral("first.pdf"));
    QCOMPARE(part<QLabel>("secondDocumentName")->text(), QStringLiteral("second.pdf"));
    // isVisibleTo() asks whether the label would show if the workspace did, so the answer does not
    // depend on the state of the stack or the window around it.
    QVERIFY(!part<QLabel>("firstPageText")->isVisibleTo(workspace_));
    QVERIFY(!part<QLabel>("secondPageText")->isVisibleTo(workspace_));
    QVERIFY(!part<QPushButton>("edit_annotation")->isVisibleTo(workspace_));
    QVERIFY(!part<QPushButton>("save_text_annotation")->isVisibleTo(workspace_));
    // The listeners are attached from the start.
    QVERIFY(workspace_->sync()->attached());
}

void ComparisonWorkspaceTest::nextPageIsDisabledAtTheSmallerCount()
{
    // Unequal counts, 10 and 5, so that the bound can be told from either panel's own count: the
    // total reads 5 although the first document goes on to page 10.
    QVERIFY(open(10, 5));
    auto *next = part<QToolButton>("nextPageButton");
    auto *previous = part<QToolButton>("previousPageButton");
    QCOMPARE(part<QPushButton>("pageIndicator")->text(), QStringLiteral("Page 1 / 1 of 5"));
    QCOMPARE(part<QLabel>("firstPageText")->text(), QStringLiteral("1 / 10"));
    QVERIFY(part<QLabel>("secondPageText")->isVisibleTo(workspace_));
    QVERIFY(!previous->isEnabled());
    // A page change, which comes on most frames of a scroll, rebuilds nothing else: the tool
    // bar keeps its icons.
    const qint64 syncIcon = part<QToolButton>("syncScrollButton")->icon().cacheKey();
    // Four clicks take both panels from page 1 to 5. Waiting for the second panel to arrive after
    // each click keeps the next click, and the check that the button is enabled, from running
    // against the page before.
    for (int page = 2; page <= 5; ++page) {
        QVERIFY(next->isEnabled());
        next->click();
        TRY_COMPARE(workspace_->sync()->state().secondCurrentPage, page);
    }
    // An icon that is set anew gets another cache key, so equal keys mean the button still has the
    // icon it had before the four page steps.
    QCOMPARE(part<QToolButton>("syncScrollButton")->icon().cacheKey(), syncIcon);
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QCOMPARE(part<QPushButton>("pageIndicator")->text(), QStringLiteral("Page 5 / 5 of 5"));
    QCOMPARE(part<QLabel>("firstPageText")->text(), QStringLiteral("5 / 10"));
    QCOMPARE(part<QLabel>("secondPageText")->text(), QStringLiteral("5 / 5"));
}

void ComparisonWorkspaceTest::togglesShowTheirMessages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("offText");
    QTest::addColumn<QString>("offTooltip");
    QTest::addColumn<QString>("onText");
    QTest::addColumn<QString>("onTooltip");
    // Only the colour for switching on is a column; the one for switching off is the same for both
    // buttons and is written in the test.
    QTest::addColumn<QColor>("onColor");
    QTest::newRow("scroll") << "syncScrollButton"
                            << "Sync Scrolling: OFF - Independent scrolling"
                            << "Sync OFF: Independent scrolling"
                            << "Sync Scrolling: ON - Both PDFs scroll together"
                            << "Sync ON: Both scroll together" << QColor(0xFF4CAF50);
    QTest::newRow("zoom") << "syncZoomButton"
                          << "Sync Zoom: OFF - Independent zoom"
                          << "Zoom Sync OFF"
                          << "Sync Zoom: ON - Both PDFs zoom together"
                          << "Zoom Sync ON" << QColor(0xFF2196F3);
}

void ComparisonWorkspaceTest::togglesShowTheirMessages()
{
    QFETCH(QString, button);
    QFETCH(QString, offText);
    QFETCH(QString, offTooltip);
    QFETCH(QString, onText);
    QFETCH(QString, onTooltip);
    QFETCH(QColor, onColor);
    QVERIFY(open(2, 2, false));
    auto *toggle = workspace_->findChild<QToolButton *>(button);
    QVERIFY(toggle);
    // Both switches start on, so the first click below turns the switch off and the second turns
    // it on again.
    QCOMPARE(toggle->toolTip(), onTooltip);

    toggle->click();
    QCOMPARE(message().text, offText);
    QCOMPARE(message().background, QColor(0xFFFF9800));
    QCOMPARE(message().milliseconds, 2000);
    QCOMPARE(message().icon, QStringLiteral("cancel"));
    QCOMPARE(toggle->toolTip(), offTooltip);

    toggle->click();
    QCOMPARE(message().text, onText);
    QCOMPARE(message().background, onColor);
    QCOMPARE(message().milliseconds, 2000);
    QCOMPARE(message().icon, QStringLiteral("check_circle"));
    QCOMPARE(toggle->toolTip(), onTooltip);
}

void ComparisonWorkspaceTest::draggingTheDividerResizesThePanels()
{
    QVERIFY(open(2, 2));
    WorkspaceDivider *divider = workspace_->divider();
    QCOMPARE(divider->cursor().shape(), Qt::SplitHCursor);
    // The widths mean nothing until the first layout pass, so the comparison of the two waits for
    // it.
    TRY_VERIFY(workspace_->firstPanel()->width() > 0);
    // An odd number of pixels cannot be halved evenly, hence the tolerance of one.
    QVERIFY(qAbs(workspace_->firstPanel()->width() - workspace_->secondPanel()->width()) <= 1);
    const WorkspaceSync::State &s = workspace_->sync()->state();

    // Drag distances are measured from this point, which lies inside the narrow divider.
    const QPointF start(4, 100);
    mouse(divider, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // A press alone is not a drag, since it may turn out to be a click; the first move of 60
    // pixels makes it one.
    QVERIFY(!s.isDividerDragging);
    mouse(divider, QEvent::MouseMove, start + QPointF(60, 0), Qt::NoButton, Qt::LeftButton);
    QVERIFY(s.isDividerDragging);
    // The divider has not moved yet (no layout pass), so global positions carry on from here.
    mouse(divider, QEvent::MouseMove, start + QPointF(100, 0), Qt::NoButton, Qt::LeftButton);
    // The whole way from the press counts, the 60 pixels that began the drag included: 100 pixels
    // shift the weights by 0.5, from 1 and 1 to 1.5 and 0.5, and their sum stays 2.
    QCOMPARE(s.firstWidthFactor, 1.5);
    QCOMPARE(s.secondWidthFactor, 0.5);
    mouse(divider, QEvent::MouseButtonRelease, start + QPointF(100, 0), Qt::LeftButton,
          Qt::NoButton);
    QVERIFY(!s.isDividerDragging);
    // Weights 150 and 50 share the width beside the divider.
    TRY_VERIFY(qAbs(workspace_->firstPanel()->width() - 3 * workspace_->secondPanel()->width()) <=
               3);
}

void ComparisonWorkspaceTest::doubleClickEqualizesWithAMessage()
{
    // The panel factors are part of the sync state and need no loaded document, so this test does
    // not wait for one.
    QVERIFY(open(2, 2, false));
    // 200 pixels add a whole unit to the first factor, from 1.0 to 2.0, at the same rate as the
    // 100 pixels that give 1.5 in the drag test.
    workspace_->sync()->resizePanels(200);
    QCOMPARE(workspace_->sync()->state().firstWidthFactor, 2.0);
    mouse(workspace_->divider(), QEvent::MouseButtonDblClick, QPointF(4, 50), Qt::LeftButton,
          Qt::LeftButton);
    QCOMPARE(workspace_->sync()->state().firstWidthFactor, 1.0);
    QCOMPARE(workspace_->sync()->state().secondWidthFactor, 1.0);
    QCOMPARE(message().text, QStringLiteral("✅ Panels equalized"));
    QCOMPARE(message().background, QColor(0xFF4CAF50));
    QCOMPARE(message().milliseconds, 1000);
}

void ComparisonWorkspaceTest::clicksChooseTheActivePanel()
{
    QVERIFY(open(2, 2));
    // Blue marks the first panel as active, green the second; grey is the border of whichever is
    // not active.
    const QColor blue(0xFF2196F3), green(0xFF4CAF50), grey(0xFFE0E0E0);
    WorkspacePanel *first = workspace_->firstPanel();
    WorkspacePanel *second = workspace_->secondPanel();
    QCOMPARE(first->borderColor(), blue);
    QCOMPARE(second->borderColor(), grey);

    // The events go to the viewer's viewport, the widget the mouse is really over, not to the
    // panel around it.
    QWidget *secondArea = workspace_->secondViewer()->viewport();
    mouse(secondArea, QEvent::MouseButtonPress, QPointF(30, 30), Qt::LeftButton, Qt::LeftButton);
    mouse(secondArea, QEvent::MouseButtonRelease, QPointF(30, 30), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!workspace_->sync()->state().firstPanelActive);
    QCOMPARE(first->borderColor(), grey);
    QCOMPARE(second->borderColor(), green);

    QWidget *firstArea = workspace_->firstViewer()->viewport();
    // Only the press is sent this time: the panel has to become active on it, without the release.
    mouse(firstArea, QEvent::MouseButtonPress, QPointF(30, 30), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(workspace_->sync()->state().firstPanelActive);
    QCOMPARE(first->borderColor(), blue);

    // A right click records the panel and the position, and makes that panel active.
    mouse(secondArea, QEvent::MouseButtonPress, QPointF(40, 50), Qt::RightButton, Qt::RightButton);
    mouse(secondArea, QEvent::MouseButtonRelease, QPointF(40, 50), Qt::RightButton, Qt::NoButton);
    QVERIFY(!workspace_->state().contextMenuOnFirst);
    QVERIFY(!workspace_->sync()->state().firstPanelActive);
    QVERIFY(workspace_->state().contextMenuPosition.has_value());
    // The position is kept in the coordinates of the panel, so the viewport's point (40, 50) is
    // mapped to the second panel before comparing.
    QCOMPARE(*workspace_->state().contextMenuPosition,
             QPointF(secondArea->mapTo(second, QPoint(40, 50))));
}

void ComparisonWorkspaceTest::floatingButtonPrefersEditOverSave()
{
    QVERIFY(open(2, 2));
    auto *edit = part<QPushButton>("edit_annotation");
    auto *save = part<QPushButton>("save_text_annotation");
    PdfViewer *second = workspace_->secondViewer();
    // The viewer's signals are emitted by hand, which tests the workspace's answer to them without
    // having to select real text or an annotation on the page.
    Q_EMIT second->textSelectionChanged(QStringLiteral("Page1"));
    QVERIFY(save->isVisibleTo(workspace_));
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save Annotation"));
    // The name and page come from the panel that sent the signal: the second document, standing on
    // page 1.
    QCOMPARE(*workspace_->state().selectedTextDocumentName, QStringLiteral("second.pdf"));
    QCOMPARE(*workspace_->state().selectedTextPage, 1);
    // A cleared selection keeps the button.
    Q_EMIT second->textSelectionChanged(QString());
    QVERIFY(save->isVisibleTo(workspace_));
    QCOMPARE(*workspace_->state().selectedText, QStringLiteral("Page1"));

    // An annotation with default details is enough, as the test looks at the choice of button and
    // not at the annotation's content. It follows a selected text, so the Save button must give
    // way to Edit.
    auto annotation = std::make_shared<PdfViewerAnnotation>(workspace_->secondController(), 1,
                                                            tandrel::pdf::AnnotationInfo{});
    Q_EMIT second->annotationSelected(annotation);
    QVERIFY(edit->isVisibleTo(workspace_));
    QVERIFY(!save->isVisibleTo(workspace_));
    QCOMPARE(edit->text(), QStringLiteral("Edit Annotation"));
    QCOMPARE(edit->toolTip(), QStringLiteral("Edit Annotation"));
    // The controller is remembered with the annotation because it tells which of the two documents
    // the annotation belongs to.
    QCOMPARE(workspace_->state().selectedAnnotationController, workspace_->secondController());
}

void ComparisonWorkspaceTest::annotationPanelNarrowsThePanels()
{
    QVERIFY(open(2, 2));
    auto *panel = part<QWidget>("annotationPanel");
    QVERIFY(!panel->isVisibleTo(workspace_));
    TRY_VERIFY(workspace_->firstPanel()->width() > 0);
    // Taken after the first layout and before the side panel opens, so the later comparison shows
    // the width the side panel took away.
    const int before = workspace_->firstPanel()->width();
    part<QToolButton>("savedAnnotationsButton")->click();
    QVERIFY(workspace_->state().showAnnotationPanel);
    QVERIFY(panel->isVisibleTo(workspace_));
    // The side panel counts as visible at once, but its width is right only after a layout pass,
    // so this and the next check wait.
    TRY_COMPARE(panel->width(), ComparisonWorkspace::AnnotationPanelWidth);
    TRY_VERIFY(workspace_->firstPanel()->width() < before);
    part<QToolButton>("savedAnnotationsButton")->click();
    QVERIFY(!panel->isVisibleTo(workspace_));
}

void ComparisonWorkspaceTest::onePanelFailingToLoadLeavesTheOtherWorking()
{
    // The first file is broken and the second has 5 pages; open() returns once the first has
    // failed and the second has loaded.
    QVERIFY(open(0, 5));
    const WorkspaceSync::State &s = workspace_->sync()->state();
    QVERIFY(!workspace_->firstViewer()->loadError().isEmpty());
    QCOMPARE(s.firstPageCount, 0);
    QVERIFY(!part<QLabel>("firstPageText")->isVisibleTo(workspace_));
    QCOMPARE(part<QLabel>("secondPageText")->text(), QStringLiteral("1 / 5"));
    // The total is the smaller count, here 0 of 0 and 5, which also leaves no next page to go to.
    QCOMPARE(part<QPushButton>("pageIndicator")->text(), QStringLiteral("Page 1 / 1 of 0"));
    QVERIFY(!part<QToolButton>("nextPageButton")->isEnabled());
    // The second panel still pages; the failed one is asked for nothing it lacks.
    workspace_->secondController()->view().jumpToPage(4);
    QCOMPARE(s.secondCurrentPage, 4);
    QCOMPARE(part<QLabel>("secondPageText")->text(), QStringLiteral("4 / 5"));
    // The second panel went to page 4 alone; the first has no pages to follow with and stays at
    // its starting value of 1.
    QCOMPARE(s.firstCurrentPage, 1);
    // One zoom step goes from 1.0 to 1.5, and the failed first panel must not keep it from
    // reaching the second.
    part<QToolButton>("zoomInButton")->click();
    QCOMPARE(workspace_->secondController()->view().zoomLevel(), 1.5);
}

void ComparisonWorkspaceTest::theFocusedViewerKeepsItsKeys()
{
    QVERIFY(open(5, 5));
    // The first panel's offset is compared below without a wait, so the sync guard is given no
    // time to hold.
    workspace_->sync()->setGuardInterval(0);
    PdfViewer *second = workspace_->secondViewer();
    second->setFocus();
    const double before = workspace_->secondController()->view().scrollOffset().y();
    QTest::keyClick(second, Qt::Key_Down);
    const double after = workspace_->secondController()->view().scrollOffset().y();
    // Only the direction is checked, not the length of a key step, which this test leaves open.
    QVERIFY(after > before);
    // The first panel follows the second while scroll sync is on.
    QCOMPARE(workspace_->firstController()->view().scrollOffset().y(), after);
}

// As at a start from the command line: the page is pushed before the window is active, and
// the keys work without a click into a panel.
void ComparisonWorkspaceTest::theFirstPanelHasTheKeysWhenThePageOpens()
{
    // Drops the stack from init(), which is already on screen, for one that stays hidden until the
    // comparison has been pushed and loaded. With the old one the page would open in a window
    // already shown.
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    QVERIFY(open(5, 5));
    stack_->show();
    stack_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
    // The focus may settle only after the window becomes active, so it is awaited, not read once.
    TRY_COMPARE(QApplication::focusWidget(), workspace_->firstViewer());
    // The zoom keys reach the workspace from anywhere in the window, focus or none.
    QTest::keyClick(stack_.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(workspace_->firstController()->view().zoomLevel(), 1.5);
    QCOMPARE(workspace_->secondController()->view().zoomLevel(), 1.5);
    // With the focus gone from the viewer, the key below can reach the workspace only through the
    // window. It undoes the step from 1.0 to 1.5 in both panels.
    workspace_->firstViewer()->clearFocus();
    QTest::keyClick(stack_.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(workspace_->firstController()->view().zoomLevel(), 1.0);
    QCOMPARE(workspace_->secondController()->view().zoomLevel(), 1.0);
}

void ComparisonWorkspaceTest::aComparisonThatCannotRunSaysWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("chip");
    // An empty file and a file with other content are told apart, since each has its own
    // explanation.
    QTest::newRow("empty file") << QByteArray() << "Cannot compare: the file is empty";
    QTest::newRow("not a PDF") << QByteArray("plain words")
                               << "Cannot compare: the file is not a PDF document";
}

// Turned on while one document cannot be read, the differences switch says why at once and
// keeps saying it (no comparison ever starts), whether it was on before the failure or not.
void ComparisonWorkspaceTest::aComparisonThatCannotRunSaysWhy()
{
    QFETCH(QByteArray, content);
    const QString bad = dir_.filePath(QStringLiteral("bad.pdf"));
    // Both rows write to the same path, each replacing the content of the row before.
    QVERIFY(viewertest::writeFile(bad, content));
    // Built by hand because open() knows only its own broken file and waits for loading, while
    // here the switch has to be turned on before the failure is known.
    workspace_ = new ComparisonWorkspace(file(3), bad, QStringLiteral("first.pdf"),
                                         QStringLiteral("bad.pdf"), suiteServices().compare());
    stack_->push(workspace_);
    QToolButton *toggle = workspace_->differencesBar()->toggleButton();
    // This is the case where the switch is already on when the document fails. The two waits after
    // it make sure both documents have reached their end before the text is read.
    toggle->click();
    TRY_VERIFY(!workspace_->secondViewer()->loadError().isEmpty());
    TRY_VERIFY(workspace_->firstController()->isLoaded());
    QTEST(toggle->text(), "chip");
    // Switching off clears the text. Switching on again covers the other case, in which the
    // failure is known beforehand and the reason must show without a wait.
    workspace_->differencesBar()->hideButton()->click();
    QVERIFY(toggle->text().isEmpty());
    toggle->click();
    QTEST(toggle->text(), "chip");
}

void ComparisonWorkspaceTest::thePagePillJumpsTheActivePanel_data()
{
    QTest::addColumn<bool>("firstActive");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("secondPage");
    // The range follows the active panel's own count, 10 or 5, and not the smaller total of the
    // page pill. In the second row page 8 exists only in the first document, so the second stops
    // at its last page, 5.
    QTest::newRow("first panel") << true << "Page number (1-10)"
                                 << "4" << 4 << 4;
    QTest::newRow("first, past the second's end") << true << "Page number (1-10)"
                                                  << "8" << 8 << 5;
    QTest::newRow("second panel") << false << "Page number (1-5)"
                                  << "3" << 3 << 3;
}

// The bottom bar's page pill opens "Jump to Page" for the active panel; the other panel
// follows as after any page jump.
void ComparisonWorkspaceTest::thePagePillJumpsTheActivePanel()
{
    QFETCH(bool, firstActive);
    QFETCH(QString, typed);
    QVERIFY(open(10, 5));
    workspace_->sync()->setFirstPanelActive(firstActive);
    part<QPushButton>("pageIndicator")->click();
    // The guarded pointer turns null when the dialog is deleted, which is how the test sees below
    // that confirming has closed it.
    QPointer<QDialog> dialog = workspace_->jumpDialog();
    QVERIFY(dialog && dialog->isVisible());
    QTEST(dialog->findChild<QLabel *>("jumpFieldLabel")->text(), "range");
    QTest::keyClicks(dialog->findChild<QLineEdit *>("jumpPageField"), typed);
    dialog->findChild<QPushButton *>("jumpConfirmButton")->click();
    TRY_VERIFY(!dialog);
    const WorkspaceSync::State &s = workspace_->sync()->state();
    QFETCH(int, firstPage);
    QFETCH(int, secondPage);
    TRY_COMPARE(s.firstCurrentPage, firstPage);
    TRY_COMPARE(s.secondCurrentPage, secondPage);
}

// Dragging the divider, equalising and resizing the window change the panels' widths; each
// panel keeps its page and the point at its top, and neither pulls the other along.
void ComparisonWorkspaceTest::aWidthChangeKeepsEachPanelsPlace()
{
    QVERIFY(open(10, 10));
    PdfViewerController *a = workspace_->firstController();
    PdfViewerController *b = workspace_->secondController();
    TRY_VERIFY(a->view().viewportSize().width() > 0 && b->view().viewportSize().width() > 0);
    a->view().jumpToPage(6);
    TRY_COMPARE(b->view().currentPage(), 6);
    // Let the guard of that page step run out, as a reader would.
    TRY_VERIFY(!workspace_->sync()->state().isSyncing);
    // Gives the page and the point on it under the middle of the viewport's top edge. The middle
    // is worked out from the present width, so the function can be used before and after a resize.
    const auto top = [](PdfViewerController *c) {
        return c->view().positionAtViewport(QPointF(c->view().viewportSize().width() / 2, 0));
    };
    // Only the height on the page is compared, with a tolerance of 2 for rounding; the horizontal
    // point may shift as the width changes.
    const auto same = [&](PdfViewerController *c, const tandrel::pdfviewer::DocumentPosition &was) {
        const tandrel::pdfviewer::DocumentPosition now = top(c);
        return now.page == was.page && qAbs(now.point.y() - was.point.y()) < 2;
    };
    // Taken once, before the first change. All three changes are measured against these two
    // places, so small shifts that add up would be noticed.
    const auto firstWas = top(a);
    const auto secondWas = top(b);

    const double firstWidth = a->view().viewportSize().width();
    workspace_->sync()->resizePanels(100);
    // Waits until the new width has really arrived: the factor grows at once, but the widths
    // follow with the layout. Checked earlier, the places would agree simply because nothing had
    // moved yet.
    TRY_VERIFY(a->view().viewportSize().width() > firstWidth + 50);
    QVERIFY(same(a, firstWas));
    QVERIFY(same(b, secondWas));

    mouse(workspace_->divider(), QEvent::MouseButtonDblClick, QPointF(4, 50), Qt::LeftButton,
          Qt::LeftButton);
    // The panels are equal again within a pixel, which shows that the layout after the double
    // click is done.
    TRY_VERIFY(qAbs(a->view().viewportSize().width() - b->view().viewportSize().width()) <= 1);
    QVERIFY(same(a, firstWas));
    QVERIFY(same(b, secondWas));

    // The window shrinks from 1200 to 800 pixels, so both panels become narrower at once, unlike
    // in the two steps before.
    stack_->resize(800, 800);
    TRY_VERIFY(a->view().viewportSize().width() < firstWidth - 50);
    QVERIFY(same(a, firstWas));
    QVERIFY(same(b, secondWas));
    QCOMPARE(a->view().currentPage(), b->view().currentPage());
}

// Reached by Tab, a panel shows the focus ring like any button, and Tab goes on from the
// first panel to the second and then to the bottom bar.
void ComparisonWorkspaceTest::tabRingsThePanelsInScreenOrder()
{
    // Installed before the page opens, so that the ring is in place for the focus changes below.
    FocusRing::install();
    QVERIFY(open(5, 5));
    stack_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
    // The page gave the first panel the focus as it opened; Tab comes back to it.
    workspace_->secondViewer()->setFocus(Qt::OtherFocusReason);
    // Setting the focus on a widget that already has it sends no focus event, which is why the
    // focus went to the second viewer first. The tab reason makes this arrival count as one by
    // keyboard.
    workspace_->firstViewer()->setFocus(Qt::TabFocusReason);
    // The cast gives both sides the same pointer type, as the comparison macro needs.
    TRY_COMPARE(FocusRing::ringed(), static_cast<QWidget *>(workspace_->firstViewer()));
    QTest::keyClick(workspace_->firstViewer(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), workspace_->secondViewer());
    TRY_COMPARE(FocusRing::ringed(), static_cast<QWidget *>(workspace_->secondViewer()));
    // Previous Page is disabled on page 1: the page pill comes next.
    QTest::keyClick(workspace_->secondViewer(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), part<QPushButton>("pageIndicator"));
}

void ComparisonWorkspaceTest::aReopenedComparisonIsWhereItWasLeft_data()
{
    QTest::addColumn<QString>("state");
    // The short word picks the branch in the test that sets up the state. The last branch is a
    // plain else, so a new row needs a branch of its own or it runs as "content".
    QTest::newRow("each panel on its own page") << "pages";
    QTest::newRow("zoomed apart") << "zoom";
    QTest::newRow("differences on, areas only") << "differences";
    QTest::newRow("aligned by content") << "content";
}

void ComparisonWorkspaceTest::aReopenedComparisonIsWhereItWasLeft()
{
    QFETCH(QString, state);
    QVERIFY(open(10, 10));
    PdfViewerController *a = workspace_->firstController();
    PdfViewerController *b = workspace_->secondController();
    TRY_VERIFY(a->view().viewportSize().width() > 0 && b->view().viewportSize().width() > 0);
    WorkspaceSync *sync = workspace_->sync();
    if (state == "pages") {
        // With scroll sync on, the second jump would pull the first panel along; off, they can
        // stay on pages 7 and 3.
        sync->toggleSyncScroll();
        a->view().jumpToPage(7);
        // Moves 40 further down, so the place lies inside the page and restoring the page number
        // alone would not be enough.
        a->view().jumpToOffset(a->view().scrollOffset() + QPointF(0, 40));
        b->view().jumpToPage(3);
    } else if (state == "zoom") {
        // Zoom sync is turned off so that the panels can hold 2.0 and 0.5. Scroll sync stays on in
        // this row, so the jump to page 5 concerns both.
        sync->toggleSyncZoom();
        a->view().setZoomLevel(2.0);
        b->view().setZoomLevel(0.5);
        a->view().jumpToPage(5);
    } else if (state == "differences") {
        workspace_->differences()->setShown(WorkspaceDifferences::Shown::Areas);
        workspace_->differences()->setEnabled(true);
    } else {
        sync->setAlignByContent(true);
    }
    // A place read in the middle of a sync step could differ from the one reported on closing, so
    // the step has to end first.
    TRY_VERIFY(!sync->state().isSyncing);
    const std::optional<ComparisonPlace> left = workspace_->place();
    QVERIFY(left);

    // Closing the page reports where it was left.
    std::optional<ComparisonPlace> reported;
    connect(workspace_, &ComparisonWorkspace::leaving, this,
            [&](const ComparisonPlace &place) { reported = place; });
    // From here the old page must not be touched; workspace_ is set to a new page below.
    stack_->popPage(workspace_);
    TRY_VERIFY(reported.has_value());
    QVERIFY(*reported == *left);

    workspace_ = new ComparisonWorkspace(file(10), file(10), QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    // Restored before the page is pushed and its documents are loaded, so the place has to be kept
    // until there is something to apply it to. That is why the check further down waits.
    workspace_->restorePlace(*left);
    stack_->push(workspace_);
    // The page must match exactly; the height may differ by less than 2 and the zoom by less than
    // 0.01, as both are fractional values that went through saving and restoring.
    const auto near = [&](const ViewPlace &now, const ViewPlace &was) {
        return now.page == was.page && qAbs(now.point.y() - was.point.y()) < 2 &&
               qAbs(now.zoom - was.zoom) < 0.01;
    };
    // place() can be empty while the page is not ready, so it is tested before it is read. Both
    // panels must be back at the same moment.
    TRY_VERIFY(workspace_->place() && near(workspace_->place()->first, left->first) &&
               near(workspace_->place()->second, left->second));
    const ComparisonPlace back = *workspace_->place();
    // The switches have no rounding, so they are compared exactly, in each row, including those
    // the row did not change.
    QCOMPARE(back.syncScroll, left->syncScroll);
    QCOMPARE(back.syncZoom, left->syncZoom);
    QCOMPARE(back.alignByContent, left->alignByContent);
    QCOMPARE(back.differences, left->differences);
    QCOMPARE(back.shown, left->shown);
}

// Creates a full QApplication, which the widgets, the focus and the window activation in these
// tests need.
QTEST_MAIN(ComparisonWorkspaceTest)
#include "comparison_workspace_test.moc"
