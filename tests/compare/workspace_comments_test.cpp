// Comments written by a right-click in a workspace panel: where they land, what the file then
// holds, and that the panel keeps its unsaved markups.
#include "app/compare/markups/comment_dialog.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_comments.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_texts.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;
using tandrel::pdf::PdfError;
using tandrel::pdf::testing::FixturePage;

// Opens two PDF files side by side in a comparison workspace, adds a comment through the dialog
// and checks what reaches the file on disk, the viewer and the message overlay. The usual path is
// open(), then dialogAt(), then writeComment(); each step needs the one before it, and they share
// workspace_, which open() sets and cleanup() clears. Files are read again from disk after
// writing, so a note that exists just in the viewer doesn't pass for a written one. The dialog's
// Save button and the failure texts are tested without opening a workspace.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Travels through the data table as an int and is cast back in the test, so the enum needs no
// metatype of its own.
enum class Pages { Plain, Rotated, Cropped };

// Builds three pages with one word each. The kinds differ in the third page alone, so rows about
// rotation or cropping must click on page index 2; the two pages before it keep the plain shape
// and still count in the column above it.
QVector<FixturePage> fixture(Pages kind)
{
    QVector<FixturePage> pages(3);
    for (int i = 0; i < pages.size(); ++i)
        pages[i].words = {{QStringLiteral("Page%1").arg(i + 1), QPointF(72, 692), 24}};
    if (kind == Pages::Rotated)
        pages[2].rotate = 90; // shown 792 wide and 612 high
    // Clicks and note positions count from the corner of the visible crop, not of the full page: a
    // click at (150, 250) is expected back as (150, 250), without the 100-point offset.
    if (kind == Pages::Cropped)
        pages[2].cropBox = QRectF(100, 100, 300, 400); // shown 300 × 400
    return pages;
}

} // namespace

class WorkspaceCommentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each test function and
    // again around each data row. A slot ending in _data fills the table for the test of the same
    // name.
    void initTestCase();
    void init();
    void cleanup();
    void commentLandsWhereTheUserClicked_data();
    void commentLandsWhereTheUserClicked();
    void rightClickOpensTheMenuAndTheDialog();
    void saveFollowsTheTrimmedText_data();
    void saveFollowsTheTrimmedText();
    void commentCarriesColourAuthorAndSubject_data();
    void commentCarriesColourAuthorAndSubject();
    void commentKeepsUnsavedMarkupsAndSaveKeepsTheComment();
    void failedCommentLeavesTheFileAndShowsDarkRed_data();
    void failedCommentLeavesTheFileAndShowsDarkRed();
    void cancellingChangesNoFile();
    void writtenCommentBringsItsPageIntoView();
    void failureTextInTheUsersLanguage_data();
    void failureTextInTheUsersLanguage();

private:
    // Returns null if the two files aren't read in time. workspace_ is set even then, so callers
    // check the result before they go on.
    ComparisonWorkspace *open(const QString &first, const QString &second);
    // Opens the dialog for a click at `pagePoint` on `page` (0-based) of the first panel.
    CommentDialog *dialogAt(int page, QPointF pagePoint, double zoom);
    // Returns the text the workspace reports when the comment is finished: empty on success,
    // otherwise the failure, or "timeout" if no report came.
    QString writeComment(CommentDialog *dialog, const QString &text);

    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    // Not deleted by the test. cleanup() clears it before the stack goes, so no dangling pointer
    // is left for the next row.
    ComparisonWorkspace *workspace_ = nullptr;
};

void WorkspaceCommentsTest::initTestCase()
{
    // Qt Test skips the test functions when initTestCase() fails, so none of them runs without a
    // folder to write to.
    QVERIFY(dir_.isValid());
}

void WorkspaceCommentsTest::init()
{
    // Loaded again before each row because some tests switch to German or Turkish, while others
    // compare English texts such as "Page 1" or "Error adding comment: ".
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    // A blank page lies at the bottom of the stack; open() pushes the workspace on top of it.
    stack_->push(new QWidget);
    // A fixed size gives both panels a viewport of known proportions, which dialogAt() needs to
    // scroll a point into view.
    stack_->resize(1200, 800);
    stack_->show();
}

void WorkspaceCommentsTest::cleanup()
{
    workspace_ = nullptr;
    stack_.reset();
}

ComparisonWorkspace *WorkspaceCommentsTest::open(const QString &first, const QString &second)
{
    // Stored in the member before the wait, so tests can reach the workspace's parts through
    // workspace_ and needn't keep the returned pointer.
    workspace_ = new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    workspace_->comments()->setMenuCloseDelay(0);
    stack_->push(workspace_);
    // Must stay a reference to the live state: the wait below reads the page counts again on each
    // poll, and a copy would keep its starting values.
    const WorkspaceSync::State &s = workspace_->sync()->state();
    // Placing a note needs every page's box, which the viewers read after their first page.
    if (!testwait::until([&] {
            return s.firstPageCount > 0 && s.secondPageCount > 0 &&
                   workspace_->firstController()->isFullyRead() &&
                   workspace_->secondController()->isFullyRead();
        }))
        return nullptr;
    return workspace_;
}

// Goes from page points to content, to viewport and then to panel coordinates, since the dialog is
// opened with a position in the panel. Returns null if the point can't be scrolled into view. The
// page point has its origin at the top left, with y running down.
CommentDialog *WorkspaceCommentsTest::dialogAt(int page, QPointF pagePoint, double zoom)
{
    PdfViewerController *c = workspace_->firstController();
    // The zoom comes first because the offset below is worked out from the layout; an offset taken
    // before the change would belong to the old zoom.
    c->view().setZoomLevel(zoom);
    // Scroll so that the point is in the middle of the panel (as far as the column allows).
    const QSizeF view = c->view().viewportSize();
    // Subtracting half the viewport puts the point in the middle: in a viewport of 600 × 700, the
    // offset is the point's content position minus (300, 350).
    c->view().jumpToOffset(c->view().layout().pageToContent(page, pagePoint) -
                           QPointF(view.width() / 2, view.height() / 2));
    // Lets events posted by the zoom and the jump run before the point is measured.
    QCoreApplication::processEvents();
    // Measured again instead of assuming the middle: for a point near the top of page 1, such as
    // (605, 3), the column can't scroll far enough to centre it.
    const QPointF viewport = c->view().viewportPoint(page, pagePoint);
    if (!QRectF(QPointF(), view).contains(viewport))
        return nullptr;
    WorkspacePanel *panel = workspace_->firstPanel();
    // The viewer's viewport sits inside the panel, so its coordinates are mapped before they are
    // passed on; without this the click would be off by the viewport's position in the panel.
    const QPointF inPanel = workspace_->firstViewer()->viewport()->mapTo(panel, viewport);
    workspace_->comments()->openCommentDialog(true, inPanel);
    return workspace_->comments()->dialog();
}

QString WorkspaceCommentsTest::writeComment(CommentDialog *dialog, const QString &text)
{
    // The spy is connected before the click, so a report sent during click() is caught too.
    // QSignalSpy::wait() waits for a new signal, hence the isEmpty() check: waiting after the
    // report had already come would run into the timeout.
    QSignalSpy finished(workspace_->comments(), &WorkspaceComments::commentFinished);
    dialog->textField()->setPlainText(text);
    dialog->saveButton()->click();
    if (finished.isEmpty() && !finished.wait(testwait::kUntilDone))
        return QStringLiteral("timeout");
    return finished.first().first().toString();
}

void WorkspaceCommentsTest::commentLandsWhereTheUserClicked_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<double>("zoom");
    // Counted from 0, as dialogAt() takes it, while expectedPage counts from 1, as the dialog
    // shows it.
    QTest::addColumn<int>("page");
    QTest::addColumn<QPointF>("clicked");
    QTest::addColumn<int>("expectedPage");
    // Top left corner of the note. It equals the click unless the note, 20 points square, would
    // come closer than 10 points to an edge; then it is moved inwards.
    QTest::addColumn<QPointF>("expectedCorner");

    const int plain = int(Pages::Plain);
    QTest::newRow("page 1") << plain << 1.0 << 0 << QPointF(100, 200) << 1 << QPointF(100, 200);
    QTest::newRow("page 3, scrolled")
        << plain << 1.0 << 2 << QPointF(300, 400) << 3 << QPointF(300, 400);
    QTest::newRow("page 2, zoomed in")
        << plain << 2.5 << 1 << QPointF(450, 600) << 2 << QPointF(450, 600);
    QTest::newRow("page 2, zoomed out")
        << plain << 0.5 << 1 << QPointF(40, 120) << 2 << QPointF(40, 120);
    // On a page of 612 × 792 the largest x is 612 - 20 - 10 = 582 and the smallest y is 10, so
    // (605, 3) becomes (582, 10).
    QTest::newRow("near the corner is clamped")
        << plain << 1.0 << 0 << QPointF(605, 3) << 1 << QPointF(582, 10);
    QTest::newRow("near the bottom edge of page 3")
        << plain << 1.0 << 2 << QPointF(200, 790) << 3 << QPointF(200, 762);
    QTest::newRow("rotated page") << int(Pages::Rotated) << 1.0 << 2 << QPointF(700, 150) << 3
                                  << QPointF(700, 150);
    // The limits follow the page as shown, 792 × 612: 792 - 30 = 762 and 612 - 30 = 582. Limits
    // taken from the unrotated page would swap the two.
    QTest::newRow("rotated page, clamped")
        << int(Pages::Rotated) << 1.0 << 2 << QPointF(780, 600) << 3 << QPointF(762, 582);
    QTest::newRow("cropped page") << int(Pages::Cropped) << 1.0 << 2 << QPointF(150, 250) << 3
                                  << QPointF(150, 250);
    // The limits come from the crop of 300 × 400, giving 270 and 370. The zoom of 1.5 also checks
    // that the margin is measured in page points and not in pixels.
    QTest::newRow("cropped page, clamped")
        << int(Pages::Cropped) << 1.5 << 2 << QPointF(295, 395) << 3 << QPointF(270, 370);
}

void WorkspaceCommentsTest::commentLandsWhereTheUserClicked()
{
    QFETCH(int, pages);
    QFETCH(double, zoom);
    QFETCH(int, page);
    QFETCH(QPointF, clicked);
    QFETCH(int, expectedPage);
    QFETCH(QPointF, expectedCorner);

    // The row's name is part of the path, so each row starts from a file without notes and the
    // count of 1 below holds.
    const QString path = dir_.filePath(QStringLiteral("place-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(viewertest::writeFile(path, tandrel::pdf::testing::makePdf(fixture(Pages(pages)))));
    QVERIFY(open(path, workspacefiles::copy(dir_, path, QStringLiteral("other"))));
    CommentDialog *dialog = dialogAt(page, clicked, zoom);
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("commentPageLine"))->text(),
             QStringLiteral("Page %1").arg(expectedPage));
    QCOMPARE(writeComment(dialog, QStringLiteral("here")), QString());

    // Opened anew from disk, so the check covers what was written and not what the viewer holds in
    // memory.
    auto doc = PdfDocument::openFile(path);
    const QVector<AnnotationInfo> notes = doc->annotations(expectedPage - 1);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes[0].subtype, QStringLiteral("Text"));
    QVERIFY2(std::abs(notes[0].bounds.left() - expectedCorner.x()) < 0.5 &&
                 std::abs(notes[0].bounds.top() - expectedCorner.y()) < 0.5,
             qPrintable(QStringLiteral("note at %1, %2")
                            .arg(notes[0].bounds.left())
                            .arg(notes[0].bounds.top())));
    QCOMPARE(notes[0].bounds.size(), QSizeF(20, 20));
    // The panel shows the note at once, at the zoom it had.
    QCOMPARE(workspace_->firstController()->annotationCount(), 1);
    // dialogAt() set this zoom; showing the new note must not reset it.
    QCOMPARE(workspace_->firstController()->view().zoomLevel(), zoom);
}

void WorkspaceCommentsTest::rightClickOpensTheMenuAndTheDialog()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("menu1"), 2);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("menu2"), 2);
    // Kept to show at the end that a comment made in the second panel leaves the first file's
    // bytes alone.
    const QByteArray firstBefore = viewertest::readFile(first);
    QVERIFY(open(first, second));
    QWidget *viewport = workspace_->secondViewer()->viewport();
    const QPointF at = workspace_->secondController()->view().viewportPoint(0, QPointF(120, 160));
    // Sent straight to the viewport with the position of a page point, so the note's corner can be
    // compared with (120, 160) afterwards.
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
    QVERIFY(!workspace_->state().contextMenuOnFirst);
    TRY_VERIFY(workspace_->comments()->menu() && workspace_->comments()->menu()->isVisible());
    QMenu *menu = workspace_->comments()->menu();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("💬 Add Comment"));
    menu->actions().first()->trigger();
    // trigger() runs the action without closing the menu, as a real click would, so it is closed
    // by hand before the dialog is awaited.
    menu->close();
    TRY_VERIFY(workspace_->comments()->dialog());
    CommentDialog *dialog = workspace_->comments()->dialog();
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("commentPageLine"))->text(),
             QStringLiteral("Page 1"));
    QCOMPARE(writeComment(dialog, QStringLiteral("second panel")), QString());
    const QVector<AnnotationInfo> notes = PdfDocument::openFile(second)->annotations(0);
    QCOMPARE(notes.size(), 1);
    QVERIFY(std::abs(notes[0].bounds.left() - 120) < 0.5);
    QVERIFY(std::abs(notes[0].bounds.top() - 160) < 0.5);
    QCOMPARE(viewertest::readFile(first), firstBefore);
}

void WorkspaceCommentsTest::saveFollowsTheTrimmedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("blanks") << QStringLiteral("   ") << false << QString();
    QTest::newRow("blank lines") << QStringLiteral(" \n\t\n ") << false << QString();
    QTest::newRow("one letter") << QStringLiteral("a") << true << QStringLiteral("a");
    QTest::newRow("surrounding blanks")
        << QStringLiteral("  note \n") << true << QStringLiteral("note");
}

void WorkspaceCommentsTest::saveFollowsTheTrimmedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    CommentDialog dialog(QStringLiteral("a.pdf"), 3);
    QVERIFY(!dialog.saveButton()->isEnabled());
    // Enables the button first, so the rows that expect it disabled have to switch it off again.
    // Without this step they would pass on the dialog's starting state.
    QTest::keyClicks(dialog.textField(), QStringLiteral("x"));
    QVERIFY(dialog.saveButton()->isEnabled());
    dialog.textField()->setPlainText(typed);
    QCOMPARE(dialog.saveButton()->isEnabled(), enabled);
    QCOMPARE(dialog.text(), text);
    // The yellow a new dialog starts with, 255, 235, 59: the same colour the row without a choice
    // expects in the written note.
    QCOMPARE(dialog.color(), QColor::fromRgba(0xFFFFEB3B));
}

void WorkspaceCommentsTest::commentCarriesColourAuthorAndSubject_data()
{
    QTest::addColumn<QString>("language");
    // Index of the colour button to click; -1 clicks none and keeps the default.
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("subject");
    // Fractions from 0 to 1, as PDF stores colours: 235 becomes 235 / 255, about 0.92.
    QTest::addColumn<QVector<double>>("rgb");
    QTest::newRow("English, yellow default")
        << "en" << -1 << "User"
        << "Comment" << QVector<double>{1, 235 / 255., 59 / 255.};
    QTest::newRow("German, light blue")
        << "de" << 1 << "Benutzer"
        << "Kommentar" << QVector<double>{144 / 255., 202 / 255., 249 / 255.};
    QTest::newRow("Turkish, light purple")
        << "tr" << 5 << "Kullanıcı"
        << "Yorum" << QVector<double>{206 / 255., 147 / 255., 216 / 255.};
}

void WorkspaceCommentsTest::commentCarriesColourAuthorAndSubject()
{
    QFETCH(QString, language);
    QFETCH(int, choice);
    QFETCH(QString, author);
    QFETCH(QString, subject);
    QFETCH(QVector<double>, rgb);
    // Set before the workspace and the dialog are created, so author and subject come out in this
    // language.
    AppStrings::init(AppLocalizations::load(language));
    const QString first = workspacefiles::numbered(dir_, "lang-" + language, 1);
    QVERIFY(open(first, workspacefiles::numbered(dir_, "lang2-" + language, 1)));
    CommentDialog *dialog = dialogAt(0, QPointF(200, 300), 1.0);
    QVERIFY(dialog);
    if (choice >= 0)
        dialog->colorButton(choice)->click();
    QCOMPARE(writeComment(dialog, QStringLiteral("  Ünïcode ✓  ")), QString());

    // Read with qpdf instead of the app's own PDF code, so an error shared by its writer and
    // reader would still show.
    const QVector<workspacefiles::Note> notes = workspacefiles::notesByQpdf(first);
    // Skips when the tool is missing. If qpdf is there and finds no note, the test goes on and
    // fails at the count below.
    if (notes.isEmpty() && !workspacefiles::toolAvailable(QStringLiteral("qpdf")))
        QSKIP("qpdf is not installed");
    QCOMPARE(notes.size(), 1);
    const workspacefiles::Note &note = notes[0];
    QCOMPARE(note.contents, QStringLiteral("Ünïcode ✓"));
    QCOMPARE(note.author, author);
    QCOMPARE(note.subject, subject);
    // The icon name stays the same in each language, unlike the subject: it is a name PDF readers
    // look up, not text for the user.
    QCOMPARE(note.icon, QStringLiteral("Comment"));
    QVERIFY(!note.modified.isEmpty());
    QCOMPARE(note.color.size(), 3);
    // One step of an 8-bit channel is 1 / 255, about 0.004, so a tolerance of 0.001 still catches
    // a colour that is off by one.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(note.color[i] - rgb[i]) < 1e-3,
                 qPrintable(QString::number(note.color[i])));
    QVERIFY(viewertest::qpdfCheck(first));
}

// Comments go into the file at once while markups wait for a save. The test alternates the two and
// compares the file's list with the viewer's count after each step, so that neither way of writing
// loses or doubles the other's work.
void WorkspaceCommentsTest::commentKeepsUnsavedMarkupsAndSaveKeepsTheComment()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("keep1"), 3);
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("keep2"), 3)));
    PdfViewerController *c = workspace_->firstController();
    QVERIFY(workspacefiles::addMarkup(*c, MarkupKind::Highlight, 0));
    CommentDialog *dialog = dialogAt(1, QPointF(300, 300), 1.0);
    QVERIFY(dialog);
    QCOMPARE(writeComment(dialog, QStringLiteral("between")), QString());
    // The file holds the comment only; the highlight is still waiting for a save.
    QCOMPARE(PdfDocument::openFile(first)->allAnnotations().size(), 1);
    // The highlight that waits for a save and the note already in the file.
    QCOMPARE(c->annotationCount(), 2);
    QVERIFY(workspace_->saving()->hasUnsavedChanges());
    QVERIFY(workspacefiles::addMarkup(*c, MarkupKind::Underline, 2));
    // A second comment goes into the file after the first, the markups still unsaved.
    dialog = dialogAt(2, QPointF(300, 300), 1.0);
    QVERIFY(dialog);
    QCOMPARE(writeComment(dialog, QStringLiteral("second")), QString());
    const auto subtypesIn = [](const QString &path) {
        QStringList subtypes;
        for (const AnnotationInfo &a : PdfDocument::openFile(path)->allAnnotations())
            subtypes << a.subtype;
        return subtypes;
    };
    QCOMPARE(subtypesIn(first), (QStringList{"Text", "Text"}));
    QVERIFY(viewertest::qpdfCheck(first));
    // Highlight, underline and two notes, although the file holds just the notes so far.
    QCOMPARE(c->annotationCount(), 4);

    QVERIFY(workspacefiles::saveAll(workspace_));
    // Listed page by page: the highlight on page 1, a note on page 2, underline and note on page
    // 3. The underline was added before that note but reached the file after it, and still comes
    // first.
    QCOMPARE(subtypesIn(first), (QStringList{"Highlight", "Text", "Underline", "Text"}));
    QVERIFY(viewertest::qpdfCheck(first));

    // After the save, a markup and a comment again: the comment joins what was saved.
    QVERIFY(workspacefiles::addMarkup(*c, MarkupKind::StrikeOut, 1));
    dialog = dialogAt(0, QPointF(300, 300), 1.0);
    QVERIFY(dialog);
    QCOMPARE(writeComment(dialog, QStringLiteral("third")), QString());
    // The third note joins the saved highlight on page 1. The strikeout on page 2 is missing until
    // the next save puts it after that page's note.
    QCOMPARE(subtypesIn(first), (QStringList{"Highlight", "Text", "Text", "Underline", "Text"}));
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(subtypesIn(first),
             (QStringList{"Highlight", "Text", "Text", "StrikeOut", "Underline", "Text"}));
    QVERIFY(viewertest::qpdfCheck(first));
}

void WorkspaceCommentsTest::failedCommentLeavesTheFileAndShowsDarkRed_data()
{
    // 0 makes the file read-only, 1 overwrites it with other bytes, and 2 leaves it alone, as the
    // page size itself is the cause.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<QString>("error");
    QTest::newRow("read-only file") << 0 << QSizeF(612, 792) << QStringLiteral("cannot be written");
    QTest::newRow("no PDF any more") << 1 << QSizeF(612, 792) << QString();
    // A note needs 20 points plus a margin of 10 on both sides, 40 in all, and the page is 36
    // wide.
    QTest::newRow("page too small")
        << 2 << QSizeF(36, 300) << QStringLiteral("the page is too small for a comment");
}

void WorkspaceCommentsTest::failedCommentLeavesTheFileAndShowsDarkRed()
{
    QFETCH(int, fault);
    QFETCH(QSizeF, pageSize);
    QFETCH(QString, error);
    const QString first = dir_.filePath(QStringLiteral("fail-%1.pdf").arg(QTest::currentDataTag()));
    QVERIFY(viewertest::writeFile(first, viewertest::numberedPages(2, pageSize)));
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("fail-other"), 1)));
    PdfViewerController *c = workspace_->firstController();
    const bool normalPage = pageSize.width() > 100;
    // The highlight stands for unsaved work that a failed comment must not drop. The narrow page
    // gets none, hence the count of 0 for it at the end.
    if (normalPage)
        QVERIFY(workspacefiles::addMarkup(*c, MarkupKind::Highlight, 0));
    // The faults are brought in after open(), so loading succeeds and the failure falls into the
    // writing of the comment.
    if (fault == 0)
        QVERIFY(QFile::setPermissions(first, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    if (fault == 1)
        QVERIFY(viewertest::writeFile(first, QByteArray("replaced by something else")));
    // Read after the fault is in place: the file must stay as the fault left it, not as it was
    // first written.
    const QByteArray before = viewertest::readFile(first);
    CommentDialog *dialog = dialogAt(0, QPointF(pageSize.width() / 2, 100), c->view().zoomLevel());
    QVERIFY(dialog);
    const QString reported = writeComment(dialog, QStringLiteral("never written"));
    QVERIFY2(!reported.isEmpty() && reported.contains(error), qPrintable(reported));
    QCOMPARE(viewertest::readFile(first), before);
    const MessageOverlay::Message shown = MessageOverlay::of(stack_.get())->message();
    QVERIFY(shown.text.startsWith(QStringLiteral("Error adding comment: ")));
    QCOMPARE(shown.background, QColor::fromRgba(0xFFD32F2F));
    QCOMPARE(shown.milliseconds, 5000);
    QCOMPARE(c->annotationCount(), normalPage ? 1 : 0); // the unsaved highlight stays
    // Gives write access back, since some platforms don't let a read-only file be removed with the
    // temporary folder.
    QFile::setPermissions(first, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void WorkspaceCommentsTest::cancellingChangesNoFile()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("cancel"), 1);
    const QByteArray before = viewertest::readFile(first);
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("cancel2"), 1)));
    CommentDialog *dialog = dialogAt(0, QPointF(100, 100), 1.0);
    QVERIFY(dialog);
    dialog->textField()->setPlainText(QStringLiteral("dropped"));
    dialog->cancelButton()->click();
    TRY_VERIFY(!workspace_->comments()->dialog());
    // Anything the dialog posted has run once a hold taken now is reached on the queue.
    {
        // Declared before the hold, so it outlives it, and atomic because the hold's code may run
        // on another thread. The block releases the hold before the checks that follow.
        std::atomic<bool> reached{false};
        const auto hold = workspace_->firstController()->holdQueue();
        hold->run([&reached] { reached = true; });
        TRY_VERIFY(reached.load());
    }
    testwait::settle();
    QCOMPARE(viewertest::readFile(first), before);
    QCOMPARE(workspace_->firstController()->annotationCount(), 0);
}

void WorkspaceCommentsTest::writtenCommentBringsItsPageIntoView()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("view1"), 5);
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("view2"), 5)));
    const WorkspaceSync::State &s = workspace_->sync()->state();
    // Page index 3 is page 4, the number the viewers must report at the end.
    CommentDialog *dialog = dialogAt(3, QPointF(300, 400), 1.0);
    QVERIFY(dialog);
    // Both panels are scrolled away while the dialog is open.
    TRY_VERIFY(!s.isSyncing);
    workspace_->firstController()->view().jumpToPage(1);
    TRY_VERIFY(s.firstCurrentPage == 1 && !s.isSyncing);
    // The second panel may have followed the first already; it is moved by hand just when it
    // hasn't.
    if (s.secondCurrentPage != 1)
        workspace_->secondController()->view().jumpToPage(1);
    TRY_VERIFY(s.firstCurrentPage == 1 && s.secondCurrentPage == 1 && !s.isSyncing);
    QCOMPARE(writeComment(dialog, QStringLiteral("on page four")), QString());
    QCOMPARE(PdfDocument::openFile(first)->annotations(3).size(), 1);
    // Awaited, as the scrolling may still be under way when the comment is reported finished.
    TRY_COMPARE(workspace_->firstController()->view().currentPage(), 4);
    TRY_COMPARE(workspace_->secondController()->view().currentPage(), 4);
    QCOMPARE(s.firstCurrentPage, 4);
}

void WorkspaceCommentsTest::failureTextInTheUsersLanguage_data()
{
    using tandrel::WriteProblem;
    QTest::addColumn<QString>("language");
    // Qt Test keeps table values in metatypes, which is why std::exception_ptr is declared as one
    // at the top.
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("message");
    // Carries both a problem code, which is translated, and the system's detail, which is added
    // unchanged in brackets.
    const auto unwritable = std::make_exception_ptr(
        PdfError(WriteProblem::FileNotWritten, QStringLiteral("/x/a.pdf: Permission denied")));
    QTest::newRow("German, no text of its own")
        << "de" << std::make_exception_ptr(42)
        << QStringLiteral("Fehler beim Hinzufügen: unbekannter Fehler");
    QTest::newRow("Turkish, no text of its own")
        << "tr" << std::make_exception_ptr(42)
        << QStringLiteral("Yorum eklenirken hata: bilinmeyen hata");
    QTest::newRow("German, the failure's own text")
        << "de" << std::make_exception_ptr(std::runtime_error("disk full"))
        << QStringLiteral("Fehler beim Hinzufügen: disk full");
    QTest::newRow("German, the file's reason and the system's detail")
        << "de" << unwritable
        << QStringLiteral("Fehler beim Hinzufügen: die Datei kann nicht geschrieben werden "
                          "(/x/a.pdf: Permission denied)");
    QTest::newRow("Turkish, the file's reason and the system's detail")
        << "tr" << unwritable
        << QStringLiteral(
               "Yorum eklenirken hata: dosyaya yazılamıyor (/x/a.pdf: Permission denied)");
    QTest::newRow("Turkish, a save that would lose a note")
        << "tr" << std::make_exception_ptr(PdfError(WriteProblem::SaveLostMarkups))
        << QStringLiteral("Yorum eklenirken hata: kaydedilen belge işaretlemeleri ya da notları "
                          "kaybetti; dosya olduğu gibi bırakıldı");
    QTest::newRow("English, nothing loaded")
        << "en" << std::make_exception_ptr(PdfError(WriteProblem::NoDocument))
        << QStringLiteral("Error adding comment: no document is loaded");
}

void WorkspaceCommentsTest::failureTextInTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, message);
    // The language must be loaded before the next line, where failure() supplies the reason and
    // errorAddingComment() puts the translated opening in front of it.
    AppStrings::init(AppLocalizations::load(language));
    QCOMPARE(AppStrings::errorAddingComment(PdfViewerTexts::current().failure(error)), message);
}

// The test class is declared in a .cpp file, so the code moc generates for its slots has to be
// included at the end.
QTEST_MAIN(WorkspaceCommentsTest)
#include "workspace_comments_test.moc"
