// The single-document viewer screen: page texts, the navigation bar, zoom steps that are
// refused at the limits, the jump dialog's silent refusals, the load failure message, the
// console line for selected text and the delayed zoom reset.
#include "app/compare/workspace/document_places.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/selection_menu.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/pdf/pdf_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <unistd.h>

namespace {

// Builds a PDF in memory with one word per page, so that pages(3) holds "Page1", "Page2" and
// "Page3". The word sits at the same point on each page, 24 pt high, and the selection menu test
// relies on that place for its double click.
QByteArray pages(int count)
{
    QVector<tandrel::pdf::testing::FixturePage> list(count);
    for (int i = 0; i < count; ++i)
        list[i].words = {{QStringLiteral("Page%1").arg(i + 1), QPointF(72, 700), 24}};
    return tandrel::pdf::testing::makePdf(list);
}

// Captures what the process writes to standard output while it lives.
class StdoutCapture
{
public:
    // Redirects the descriptor, not a stream object, so output is caught however the process
    // writes it to standard output. The temporary file has to be open before handle() is used, and
    // the old target has to be duplicated before dup2() replaces it.
    StdoutCapture()
    {
        file_.open();
        // Text still in the stdio buffer from earlier belongs to the old target; without this
        // flush it would turn up in the capture.
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        dup2(file_.handle(), STDOUT_FILENO);
    }
    // Puts standard output back even when text() was never called; after text() this does nothing.
    ~StdoutCapture() { restore(); }
    // Ends the capture as well as reading it: what is written after this call goes to the real
    // standard output. The file is read through a second QFile because the descriptor behind file_
    // shares its position with the redirected output and so stands at the end of the text.
    QByteArray text()
    {
        restore();
        QFile f(file_.fileName());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    // Can run twice, once from text() and once from the destructor, because saved_ turns to -1
    // after the first time.
    void restore()
    {
        if (saved_ < 0)
            return;
        // Has to come before dup2(), or text still buffered would go to the real output and be
        // missing from the capture.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        // Descriptor 1 now refers to the old target by itself, so the spare copy can go.
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    // Holds a duplicate of the original standard output while the capture runs; -1 means there is
    // nothing to put back.
    int saved_ = -1;
};

} // namespace

// Qt Test runs the slots in the order declared, with init() and cleanup() around each one, so
// every test gets its own navigation stack. A test takes a path from file(), lets open() push the
// screen, then finds the widgets by object name and works them as a user would. The temporary
// directory and services_ outlive the single test, so whatever a test puts into services_ has to
// be taken out again.
class DocumentViewerScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void beforeLoadingOnlyZoomWorks();
    void zoomStepsAreRefusedOutsideTheRange();
    void navigationBarFollowsThePage();
    void onePageDocument();
    void jumpDialogRefusesSilently_data();
    void jumpDialogRefusesSilently();
    void jumpDialogJumpsAndCloses();
    void loadFailureShowsRedMessage();
    void selectedTextIsWrittenToStandardOutput();
    void zoomResetsAfterHalfASecondWhileShown();
    void selectionMenuOffersCopyOnlyInTheLanguageShown();
    void loadFailureNamesTheReasonInTheLanguageShown();
    void theViewerHasTheKeysWhenTheScreenOpens();
    void aDocumentOpensWhereItWasLeft();

private:
    DocumentViewerScreen *open(const QString &path, bool waitForLoad = true);
    QString file(int pageCount);

    // Lives as long as the test object, so a document written for one test is found again by the
    // next.
    QTemporaryDir dir_;
    CompareServices services_; // none but the preferences a test hands in
    std::unique_ptr<NavigationStack> stack_;
};

// The tests compare literal English texts such as "Page 1 of 10", so the language is fixed here. A
// failed check in this slot keeps Qt Test from running any of the others.
void DocumentViewerScreenTest::initTestCase()
{
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    QVERIFY(dir_.isValid());
}

// An empty widget lies at the bottom of the stack, so the screen under test can be popped and
// still leave a page behind. The stack is shown because isVisible() is true only when the
// ancestors are shown too.
void DocumentViewerScreenTest::init()
{
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(700, 900);
    stack_->show();
}

// Runs after a failed test as well, so a test that switched to German or Turkish cannot pass its
// language on to the next one. The stack goes first, which leaves no screen standing while the
// strings change.
void DocumentViewerScreenTest::cleanup()
{
    stack_.reset();
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
}

// The name comes from the page count alone: file(10) gives "pages10.pdf" every time and writes it
// once. Opening the same document twice, as the test for the remembered place does, depends on
// this.
QString DocumentViewerScreenTest::file(int pageCount)
{
    const QString path = dir_.filePath(QStringLiteral("pages%1.pdf").arg(pageCount));
    if (!QFile::exists(path)) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(pages(pageCount));
    }
    return path;
}

// Pushes a new screen and by default returns it once it is loaded and its first zoom reset is
// over; null means one of the two did not happen in time. With waitForLoad false it returns right
// after the push and never gives null, and the load and the reset are still ahead.
DocumentViewerScreen *DocumentViewerScreenTest::open(const QString &path, bool waitForLoad)
{
    auto *screen = new DocumentViewerScreen(path, QStringLiteral("doc.pdf"),
                                            QStringLiteral("First PDF"), services_);
    // The spy is attached before the push, but wait() counts only signals that arrive while it is
    // waiting, so the load has to finish after push() has returned.
    QSignalSpy loaded(screen->viewer(), &PdfViewer::documentLoaded);
    stack_->push(screen);
    if (waitForLoad) {
        if (!loaded.wait(testwait::kUntilDone))
            return nullptr;
        // Past the screen's delayed zoom reset, so that it cannot land inside a test.
        screen->setInitialZoomDelay(0);
        // The reset needs the event loop to run. Left pending, it could put the zoom back to 1.0
        // between a click that made it 1.5 and the check of that value.
        if (!testwait::until([screen] { return !screen->initialZoomPending(); }))
            return nullptr;
    }
    return screen;
}

// Looks at the screen in the gap between push and load: titles are there and zoom works, while
// page text and navigation bar wait for the page count.
void DocumentViewerScreenTest::beforeLoadingOnlyZoomWorks()
{
    DocumentViewerScreen *screen = open(file(10), false);
    QCOMPARE(screen->findChild<QLabel *>("viewerTitle")->text(), QStringLiteral("First PDF"));
    QCOMPARE(screen->findChild<QLabel *>("viewerFileName")->text(), QStringLiteral("doc.pdf"));
    // isHidden() tells whether the widget itself was hidden, whatever its ancestors do, which
    // makes it a check of the screen's own decision.
    QVERIFY(screen->findChild<QLabel *>("viewerPageText")->isHidden());
    QVERIFY(screen->findChild<QWidget *>("viewerNavigationBar")->isHidden());
    auto *zoomIn = screen->findChild<QToolButton *>("zoomInButton");
    QVERIFY(zoomIn->isEnabled());
    QCOMPARE(zoomIn->toolTip(), QStringLiteral("Zoom In"));
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    // One step is 0.5, so the first click leads from 1.0 to 1.5 before any page exists.
    QCOMPARE(screen->state().controller->view().zoomLevel(), 1.5);

    // This depends on the load still being under way: a documentLoaded sent earlier would go
    // unseen and the wait would run out.
    QSignalSpy loaded(screen->viewer(), &PdfViewer::documentLoaded);
    QVERIFY(loaded.wait(testwait::kUntilDone));
    QCOMPARE(screen->findChild<QLabel *>("viewerPageText")->text(), QStringLiteral("1 / 10"));
    QVERIFY(!screen->findChild<QLabel *>("viewerPageText")->isHidden());
    QVERIFY(!screen->findChild<QWidget *>("viewerNavigationBar")->isHidden());
}

// A step adds or takes away 0.5, and one that would leave the range is dropped whole, so the zoom
// keeps its old value instead of moving to the limit.
void DocumentViewerScreenTest::zoomStepsAreRefusedOutsideTheRange()
{
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    PdfViewerController *c = screen->state().controller;
    auto *in = screen->findChild<QToolButton *>("zoomInButton");
    auto *out = screen->findChild<QToolButton *>("zoomOutButton");
    auto *fit = screen->findChild<QToolButton *>("fitToScreenButton");
    QVector<double> seen;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(in, Qt::LeftButton);
        seen.append(c->view().zoomLevel());
    }
    // Four clicks climb from 1.0 to 3.0; the fifth would make 3.5 and changes nothing.
    QCOMPARE(seen, QVector<double>({1.5, 2.0, 2.5, 3.0, 3.0}));
    QTest::mouseClick(fit, Qt::LeftButton);
    QCOMPARE(c->view().zoomLevel(), 1.0);
    QTest::mouseClick(out, Qt::LeftButton);
    QCOMPARE(c->view().zoomLevel(), 0.5);
    QTest::mouseClick(out, Qt::LeftButton); // 0.0 would be below 0.25
    QCOMPARE(c->view().zoomLevel(), 0.5);
    // At 3.0 a refused step and a clamped one look the same. Starting from 2.75 tells them apart,
    // since clamping would give 3.0.
    c->view().setZoomLevel(2.75);
    QTest::mouseClick(in, Qt::LeftButton); // 3.25: refused, not clamped
    QCOMPARE(c->view().zoomLevel(), 2.75);
    QTest::mouseClick(fit, Qt::LeftButton);
    QCOMPARE(c->view().zoomLevel(), 1.0);
}

// Follows a click from the button through the controller's view into the screen's state and on to
// the texts. The state is waited for, but the texts are compared straight after it, so they have
// to change together with the state.
void DocumentViewerScreenTest::navigationBarFollowsThePage()
{
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    auto *first = screen->findChild<QToolButton *>("firstPageButton");
    auto *previous = screen->findChild<QToolButton *>("previousPageButton");
    auto *next = screen->findChild<QToolButton *>("nextPageButton");
    auto *last = screen->findChild<QToolButton *>("lastPageButton");
    auto *indicator = screen->findChild<QPushButton *>("pageIndicator");
    QCOMPARE(indicator->text(), QStringLiteral("Page 1 of 10"));
    // Backward buttons are off on page 1 and forward buttons on page 10; in between all four are
    // on, as checked on page 2.
    QVERIFY(!first->isEnabled() && !previous->isEnabled());
    QVERIFY(next->isEnabled() && last->isEnabled());
    QCOMPARE(first->toolTip(), QStringLiteral("First Page"));

    QTest::mouseClick(next, Qt::LeftButton);
    TRY_COMPARE(screen->state().currentPage, 2);
    QCOMPARE(indicator->text(), QStringLiteral("Page 2 of 10"));
    QCOMPARE(screen->findChild<QLabel *>("viewerPageText")->text(), QStringLiteral("2 / 10"));
    QVERIFY(first->isEnabled() && previous->isEnabled());
    QTest::mouseClick(last, Qt::LeftButton);
    TRY_COMPARE(screen->state().currentPage, 10);
    QVERIFY(!next->isEnabled() && !last->isEnabled());
    screen->goToNextPage(); // at the end: nothing
    // Asks the view itself, because the state may follow a page change with a delay and would then
    // hide a wrong move.
    QCOMPARE(screen->state().controller->view().currentPage(), 10);
    QTest::mouseClick(previous, Qt::LeftButton);
    TRY_COMPARE(screen->state().currentPage, 9);
    QTest::mouseClick(first, Qt::LeftButton);
    TRY_COMPARE(screen->state().currentPage, 1);
}

// Page 1 is first and last at once, so all four buttons are off, yet the indicator still opens the
// dialog with the range 1-1.
void DocumentViewerScreenTest::onePageDocument()
{
    DocumentViewerScreen *screen = open(file(1));
    QVERIFY(screen);
    auto *indicator = screen->findChild<QPushButton *>("pageIndicator");
    QCOMPARE(indicator->text(), QStringLiteral("Page 1 of 1"));
    // The name goes into the failure message, which otherwise would not tell which button was
    // still on.
    for (const char *name :
         {"firstPageButton", "previousPageButton", "nextPageButton", "lastPageButton"})
        QVERIFY2(!screen->findChild<QToolButton *>(name)->isEnabled(), name);
    QTest::mouseClick(indicator, Qt::LeftButton);
    QVERIFY(screen->jumpDialog());
    QCOMPARE(screen->jumpDialog()->findChild<QLabel *>("jumpFieldLabel")->text(),
             QStringLiteral("Page number (1-1)"));
}

// With ten pages, 0 and 11 are the nearest numbers outside the range, and "2.5" makes sure that a
// decimal is not cut down to page 2.
void DocumentViewerScreenTest::jumpDialogRefusesSilently_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("beyond the last page") << "11";
    QTest::newRow("decimal") << "2.5";
}

// Refusing silently means four things here: the dialog stays open, the entry stays in the field,
// the page stays 1 and no message shows.
void DocumentViewerScreenTest::jumpDialogRefusesSilently()
{
    QFETCH(QString, entry);
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    screen->showJumpToPageDialog();
    QDialog *dialog = screen->jumpDialog();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Jump to Page"));
    QCOMPARE(dialog->findChild<QLabel *>("jumpFieldLabel")->text(),
             QStringLiteral("Page number (1-10)"));
    auto *field = dialog->findChild<QLineEdit *>("jumpPageField");
    // An empty start matters for the comparison at the end, where the field has to hold exactly
    // what was typed.
    QVERIFY(field->text().isEmpty());
    QTest::keyClicks(field, entry);
    QTest::mouseClick(dialog->findChild<QPushButton *>("jumpConfirmButton"), Qt::LeftButton);
    // Gives a close or jump that was merely queued the chance to happen before its absence is
    // checked.
    testwait::settle();
    QVERIFY(screen->jumpDialog() && dialog->isVisible());
    QCOMPARE(field->text(), entry);
    QCOMPARE(screen->state().controller->view().currentPage(), 1);
    // No overlay at all counts the same as an overlay with nothing on show.
    QVERIFY(!MessageOverlay::of(screen) || !MessageOverlay::of(screen)->isActive());
}

void DocumentViewerScreenTest::jumpDialogJumpsAndCloses()
{
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    QTest::mouseClick(screen->findChild<QPushButton *>("pageIndicator"), Qt::LeftButton);
    // A QPointer turns null when the dialog is destroyed, so the later wait for !dialog proves
    // that it is gone and not just hidden.
    QPointer<QDialog> dialog = screen->jumpDialog();
    QVERIFY(dialog);
    auto *field = dialog->findChild<QLineEdit *>("jumpPageField");
    // Both keys are tried with a valid number in the field, so the dialog staying open is due to
    // the key and not to a refused entry.
    QTest::keyClicks(field, "3");
    QTest::keyClick(field, Qt::Key_Return); // Return does not confirm
    QTest::keyClick(field, Qt::Key_Enter);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(screen->state().controller->view().currentPage(), 1);

    QTest::mouseClick(dialog->findChild<QPushButton *>("jumpConfirmButton"), Qt::LeftButton);
    TRY_COMPARE(screen->state().currentPage, 3);
    TRY_VERIFY(!dialog);

    // Cancel changes nothing.
    screen->showJumpToPageDialog();
    dialog = screen->jumpDialog();
    // Page 7 would be accepted, so staying on page 3 is the work of Cancel.
    QTest::keyClicks(dialog->findChild<QLineEdit *>("jumpPageField"), "7");
    QTest::mouseClick(dialog->findChild<QPushButton *>("jumpCancelButton"), Qt::LeftButton);
    TRY_VERIFY(!dialog);
    QCOMPARE(screen->state().currentPage, 3);
}

// The file exists but has no PDF content, so the failure comes from reading it and not from a
// missing path.
void DocumentViewerScreenTest::loadFailureShowsRedMessage()
{
    const QString path = dir_.filePath("broken.pdf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("this is not a PDF at all");
    // Closing writes the buffered text to disk before the viewer reads the file.
    f.close();
    // open() waits for documentLoaded, which never comes here, so the screen is built by hand with
    // a spy on the failure signal.
    auto *screen = new DocumentViewerScreen(path, "broken.pdf", "Second PDF", services_);
    QSignalSpy failed(screen->viewer(), &PdfViewer::loadFailed);
    stack_->push(screen);
    QVERIFY(failed.wait(testwait::kUntilDone));
    // The signal's first argument is the reason, and the overlay has to repeat it word for word
    // after its prefix.
    const QString error = failed.first().first().toString();
    QVERIFY(!error.isEmpty());
    MessageOverlay *overlay = MessageOverlay::of(screen);
    QVERIFY(overlay);
    QCOMPARE(overlay->message().text, "Error loading PDF: " + error);
    QCOMPARE(overlay->message().background.rgba(), MessageOverlay::Red);
    QCOMPARE(overlay->message().milliseconds, 4000);
    // A failed load leaves the page count at 0, and the bar and the page text stay hidden with it.
    QCOMPARE(screen->state().pageCount, 0);
    QVERIFY(screen->findChild<QWidget *>("viewerNavigationBar")->isHidden());
    QVERIFY(screen->findChild<QLabel *>("viewerPageText")->isHidden());
}

// Sends the viewer's signal by hand, so just the screen's reaction is tested. The letters outside
// ASCII show that the console line is written as UTF-8.
void DocumentViewerScreenTest::selectedTextIsWrittenToStandardOutput()
{
    DocumentViewerScreen *screen = open(file(2));
    QVERIFY(screen);
    QByteArray written;
    {
        StdoutCapture capture;
        Q_EMIT screen->viewer()->textSelectionChanged(QStringLiteral("Grüße, dünya"));
        Q_EMIT screen->viewer()->textSelectionChanged(QString()); // a cleared selection: nothing
        Q_EMIT screen->viewer()->textSelectionChanged(QStringLiteral("second"));
        // Has to be read inside the block, while the capture and its temporary file exist. The
        // comparison follows outside, where test messages reach the real output.
        written = capture.text();
    }
    QCOMPARE(QString::fromUtf8(written),
             QStringLiteral("Selected text: Grüße, dünya\nSelected text: second\n"));
    QCOMPARE(screen->state().currentPage, 1);
}

// Opens without waiting, because open() would otherwise bring the reset forward and finish it
// before the test could set a zoom of its own.
void DocumentViewerScreenTest::zoomResetsAfterHalfASecondWhileShown()
{
    DocumentViewerScreen *screen = open(file(3), false);
    PdfViewerController *c = screen->state().controller;
    c->view().setZoomLevel(2.0);
    TRY_COMPARE(c->view().zoomLevel(), 1.0);

    // Closed before the timer fires: nothing happens, and nothing crashes.
    QPointer<DocumentViewerScreen> closed = open(file(3), false);
    closed->state().controller->view().setZoomLevel(2.0);
    // The delay drops to 0 and the screen is popped with no event loop run in between, so the
    // reset is due but has not fired when the screen closes.
    closed->setInitialZoomDelay(0);
    stack_->popPage(closed);
    testwait::settle();
    // The popped screen may already be deleted or still exist; if it exists, its zoom has to be
    // the 2.0 set above.
    QVERIFY(!closed || closed->state().controller->view().zoomLevel() == 2.0);
}

// The screen keeps no annotations, so markups made there would be lost: Copy only.
void DocumentViewerScreenTest::selectionMenuOffersCopyOnlyInTheLanguageShown()
{
    // Set before the screen is built, so its texts are made in German; cleanup() brings English
    // back.
    AppStrings::init(AppLocalizations::load(QStringLiteral("de")));
    DocumentViewerScreen *screen = open(file(2));
    QVERIFY(screen);
    PdfViewer *viewer = screen->viewer();
    QVERIFY(!viewer->annotationsEnabled());
    // "Page1" is written at 72,700 (PDF space) in 24 pt: its middle lies near 100,85 as shown.
    const QPoint word = viewer->pageToViewport(0, QPointF(100, 85)).toPoint();
    // A double click selects the word under it, and the menu follows from that selection, possibly
    // a little later.
    QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, word);
    SelectionMenu *menu = viewer->selectionMenu();
    TRY_VERIFY(menu->isVisible());
    QCOMPARE(viewer->selection().text(), QStringLiteral("Page1"));
    QVERIFY(menu->copyButton()->isVisible());
    QCOMPARE(menu->copyButton()->text(), QStringLiteral("Kopieren"));
    for (auto kind : {tandrel::pdf::MarkupKind::Highlight, tandrel::pdf::MarkupKind::Underline,
                      tandrel::pdf::MarkupKind::StrikeOut})
        QVERIFY(!menu->markupButton(kind)->isVisible());
}

void DocumentViewerScreenTest::loadFailureNamesTheReasonInTheLanguageShown()
{
    // Both halves of the message have to be Turkish: the reason, which the signal already carries
    // translated, and the prefix the screen puts before it.
    AppStrings::init(AppLocalizations::load(QStringLiteral("tr")));
    const QString path = dir_.filePath("notes.pdf");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("only some notes, no PDF");
    f.close();
    auto *screen = new DocumentViewerScreen(path, "notes.pdf", "First PDF", services_);
    QSignalSpy failed(screen->viewer(), &PdfViewer::loadFailed);
    stack_->push(screen);
    QVERIFY(failed.wait(testwait::kUntilDone));
    QCOMPARE(failed.first().first().toString(), QStringLiteral("dosya bir PDF belgesi değil"));
    QCOMPARE(MessageOverlay::of(screen)->message().text,
             QStringLiteral("PDF yükleme hatası: dosya bir PDF belgesi değil"));
}

// Opened from the home screen or the command line alike, the viewer takes the keys at once.
void DocumentViewerScreenTest::theViewerHasTheKeysWhenTheScreenOpens()
{
    // Qt reports a focus widget only while a window of the application is active, so the check
    // further down would fail without this.
    stack_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(stack_.get()));
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    TRY_COMPARE(QApplication::focusWidget(), screen->viewer());
    // Sent to whichever widget has the focus and not to the viewer by name, as a real key press
    // would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    TRY_VERIFY(screen->state().controller->view().scrollOffset().y() > 0);
    // With the focus taken from the viewer, Ctrl and Plus go to the stack itself; the zoom
    // reaching 1.5 shows that the shortcut does not depend on the viewer's focus.
    screen->viewer()->clearFocus();
    QTest::keyClick(stack_.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(screen->state().controller->view().zoomLevel(), 1.5);
}

void DocumentViewerScreenTest::aDocumentOpensWhereItWasLeft()
{
    auto store = std::make_shared<MemoryPreferencesStore>();
    // Has to be set before open(), which hands services_ to the screen's constructor.
    services_.preferences = store;
    DocumentViewerScreen *screen = open(file(10));
    QVERIFY(screen);
    PdfViewState &view = screen->state().controller->view();
    view.setZoomLevel(2.0);
    view.jumpToPage(6);
    // Taken before the pop, since the view reference belongs to a screen that is about to close.
    const ViewPlace left = ViewPlace::of(view);
    stack_->popPage(screen);
    // Closing the screen is what stores the place, and it is looked up by the file's path.
    TRY_VERIFY(DocumentPlaces::load(*store, file(10)).has_value());

    // Another file keeps its own place; this one opens where it was left, not fitted.
    QVERIFY(open(file(3)));
    stack_->pop();
    screen = open(file(10));
    QVERIFY(screen);
    const ViewPlace back = ViewPlace::of(screen->state().controller->view());
    // Taken out before the comparisons, because a failing one leaves the function at once and the
    // store would stay in the shared services.
    services_.preferences.reset();
    QCOMPARE(back.page, left.page);
    QVERIFY(qAbs(back.point.y() - left.point.y()) < 2);
    // Reading 2.0 and not 1.0 shows that the first zoom reset, over by the time open() returns,
    // left the restored zoom alone.
    QCOMPARE(back.zoom, 2.0);
}

QTEST_MAIN(DocumentViewerScreenTest)
#include "document_viewer_screen_test.moc"
