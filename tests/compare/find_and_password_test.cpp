// The find bar in the viewer screen and the workspace, and the password prompt of both.
#include "app/compare/reading/find_bar.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/document_viewer_screen.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdfviewer/find_controller.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tandrel::pdf::testing;

// Drives the find bar and the password dialog through real key presses and clicks, first in the
// single viewer and then in the workspace with two panels. One searchable document is written once
// and reused, also as the source of the locked copies. Screens come back from openScreen() before
// their document is loaded, so each test has to wait for the load or for the password dialog
// itself.
class FindAndPasswordTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void findBarStepsThroughHitsAndEscapeClears();
    void workspaceSearchesBothPanels();
    void countInTheLanguageShown_data();
    void countInTheLanguageShown();
    void passwordWrongThenRight();
    void passwordCancelKeepsTheLoadError();
    void passwordTitleIsNotCut_data();
    void passwordTitleIsNotCut();

private:
    QString writePdf(const QString &name, const QVector<FixturePage> &pages);
    DocumentViewerScreen *openScreen(const QString &path);
    QDialog *passwordDialog() const;

    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    QString three_; // "needle" on pages 1, 2 and 3, twice on page 2
};

// The words are chosen to count differently by case: "needle" is found four times when case is
// ignored, on pages 1, 2, 2 and 3, but twice in lower case, on pages 1 and 3.
void FindAndPasswordTest::initTestCase()
{
    QVERIFY(dir_.isValid());
    three_ = writePdf(QStringLiteral("three.pdf"),
                      {textPage({"a needle here"}), textPage({"Needle", "and NEEDLE"}),
                       textPage({"last needle"})});
}

// English is set again for every test, because some tests switch the language and cleanup() does
// not switch it back.
void FindAndPasswordTest::init()
{
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
}

void FindAndPasswordTest::cleanup()
{
    stack_.reset();
}

QString FindAndPasswordTest::writePdf(const QString &name, const QVector<FixturePage> &pages)
{
    const QString path = dir_.filePath(name);
    viewertest::writeFile(path, makePdf(pages));
    return path;
}

// Does not wait for the document. That is needed for locked files, whose load cannot finish until
// a password has been given.
DocumentViewerScreen *FindAndPasswordTest::openScreen(const QString &path)
{
    auto *screen = new DocumentViewerScreen(path, QFileInfo(path).fileName(), QStringLiteral("PDF"),
                                            suiteServices().compare());
    stack_->push(screen);
    return screen;
}

// Searches all top-level windows, so it works for the viewer screen and the workspace alike.
// Hidden dialogs are passed over, which keeps one that was just closed from being taken for the
// open one; null means none is showing.
QDialog *FindAndPasswordTest::passwordDialog() const
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("passwordDialog") && w->isVisible())
            return qobject_cast<QDialog *>(w);
    return nullptr;
}

// Covers a whole search: open, type, step in both directions, narrow by case, find nothing and
// close.
void FindAndPasswordTest::findBarStepsThroughHitsAndEscapeClears()
{
    DocumentViewerScreen *screen = openScreen(three_);
    QSignalSpy loaded(screen->viewer(), &PdfViewer::documentLoaded);
    QVERIFY(loaded.wait(testwait::kUntilDone));
    FindBar *bar = screen->findBar();
    // Normally the bar waits a moment after the last key; with 0 the search starts without that
    // pause.
    bar->setTypingDelay(0);
    QVERIFY(bar->isHidden());

    screen->viewer()->setFocus();
    // Sent to the viewer and not to the bar, because the shortcut has to work while the document
    // has the focus.
    QTest::keyClick(screen->viewer(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    TRY_COMPARE(bar->countText(), QStringLiteral("1 of 4"));
    // Every hit is tinted, not just the current one.
    QCOMPARE(screen->viewer()->tints(QStringLiteral("find")).size(), 4);

    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(bar->countText(), QStringLiteral("2 of 4"));
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    // Stepping back goes round the start: from 2 to 1 with the first key and from 1 to 4 with the
    // second.
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(bar->countText(), QStringLiteral("4 of 4"));
    // Hits are counted from 0 and so are their pages, so index 3 is the fourth hit and page 2 is
    // the third page.
    QCOMPARE(bar->finder(0)->hits()[3].page, 2);
    // One tint in the current hit's colour, on the current hit's page.
    int current = 0;
    for (const PageTint &tint : screen->viewer()->tints(QStringLiteral("find"))) {
        if (tint.color == FindBar::currentHitColor()) {
            ++current;
            QCOMPARE(tint.page, 2);
        }
    }
    // Exactly one tint may have this colour; more would mean that a former current hit kept it
    // after a step.
    QCOMPARE(current, 1);

    // Match case leaves the lower-case ones; the new search starts at the page in view (3).
    bar->matchCaseButton()->click();
    // The two lower-case hits are on pages 1 and 3. Page 3 is in view, so the search begins at the
    // second of them and reads "2 of 2".
    TRY_COMPARE(bar->countText(), QStringLiteral("2 of 2"));
    // The field now reads "needlex", which is nowhere in the document.
    QTest::keyClicks(bar->field(), QStringLiteral("x"));
    TRY_COMPARE(bar->countText(), QStringLiteral("No results"));

    // Escape has to do more than hide the bar: the tints leave the pages and the finder forgets
    // its hits.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(bar->isHidden());
    QVERIFY(screen->viewer()->tints(QStringLiteral("find")).isEmpty());
    QCOMPARE(bar->finder(0)->hitCount(), 0);
}

// One query runs in both documents, and the bar shows a count for each after its file name.
void FindAndPasswordTest::workspaceSearchesBothPanels()
{
    const QString other =
        writePdf(QStringLiteral("other.pdf"), {textPage({"no such word"}), textPage({"needle"})});
    auto *workspace =
        new ComparisonWorkspace(three_, other, QStringLiteral("first.pdf"),
                                QStringLiteral("second.pdf"), suiteServices().compare());
    stack_->push(workspace);
    // Both documents have to be loaded first, since the expected text needs the counts of both.
    TRY_VERIFY(workspace->firstViewer()->controller()->isLoaded() &&
               workspace->secondViewer()->controller()->isLoaded());
    FindBar *bar = workspace->findBar();
    bar->setTypingDelay(0);
    QTest::keyClick(workspace->firstViewer(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QTest::keyClicks(bar->field(), QStringLiteral("needle"));
    TRY_COMPARE(bar->countText(), QStringLiteral("first.pdf: 1 of 4   second.pdf: 1 of 1"));
    QCOMPARE(workspace->firstViewer()->tints(QStringLiteral("find")).size(), 4);
    QCOMPARE(workspace->secondViewer()->tints(QStringLiteral("find")).size(), 1);
    // The word stands on the second page of that file, which is page 1 when counted from 0.
    QCOMPARE(workspace->secondViewer()->tints(QStringLiteral("find")).first().page, 1);
    QTest::keyClick(bar->field(), Qt::Key_Return);
    // The first count moves on by one. The second file has a single hit, so its count reads "1 of
    // 1" whether or not it took the step.
    QCOMPARE(bar->countText(), QStringLiteral("first.pdf: 2 of 4   second.pdf: 1 of 1"));
    // Closing through the method has to clear both panels just as Escape clears the single viewer.
    bar->close();
    QVERIFY(workspace->firstViewer()->tints(QStringLiteral("find")).isEmpty());
    QVERIFY(workspace->secondViewer()->tints(QStringLiteral("find")).isEmpty());
}

// The word order differs by language, and Turkish uses a slash, so each row gives the full text.
// The last row searches for a word the document lacks, to reach the message for no results.
void FindAndPasswordTest::countInTheLanguageShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("count");
    QTest::newRow("en") << "en"
                        << "needle"
                        << "1 of 4";
    QTest::newRow("de") << "de"
                        << "needle"
                        << "1 von 4";
    QTest::newRow("tr") << "tr"
                        << "needle"
                        << "1 / 4";
    QTest::newRow("de none") << "de"
                             << "nadel"
                             << "Keine Treffer";
}

void FindAndPasswordTest::countInTheLanguageShown()
{
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QString, count);
    // Replaces the English set by init() and has to come before the screen is built.
    AppStrings::init(AppLocalizations::load(language));
    DocumentViewerScreen *screen = openScreen(three_);
    // The query is typed only after the load, so there is text to search.
    TRY_VERIFY(screen->state().controller->isLoaded());
    screen->findBar()->setTypingDelay(0);
    screen->findBar()->open();
    QTest::keyClicks(screen->findBar()->field(), query);
    TRY_COMPARE(screen->findBar()->countText(), count);
}

// A wrong password leads to a second dialog with a note, and the right one then opens the document
// with no error left behind.
void FindAndPasswordTest::passwordWrongThenRight()
{
    const QString locked = dir_.filePath(QStringLiteral("locked.pdf"));
    // Making the locked copy needs an outside tool; where that is missing the test is skipped
    // instead of failing.
    if (!viewertest::writeLockedCopy(three_, locked, QStringLiteral("Kennwort")))
        QSKIP("qpdf is needed to make a password-protected file");
    DocumentViewerScreen *screen = openScreen(locked);
    TRY_VERIFY(passwordDialog());
    QDialog *dialog = passwordDialog();
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("passwordField"));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // isVisibleTo() asks whether the note would show together with its dialog, so the first
    // question must not carry it yet.
    QVERIFY(!dialog->findChild<QLabel *>(QStringLiteral("passwordWrong"))->isVisibleTo(dialog));
    QTest::keyClicks(field, QStringLiteral("falsch"));
    dialog->findChild<QPushButton *>(QStringLiteral("passwordOpen"))->click();

    // Asked again, with the note.
    TRY_VERIFY(passwordDialog() && passwordDialog() != dialog);
    // The second question is a new dialog, so both the dialog and its field are fetched again; the
    // earlier pointers belong to the one already answered.
    dialog = passwordDialog();
    QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("passwordWrong"))->isVisibleTo(dialog));
    field = dialog->findChild<QLineEdit *>(QStringLiteral("passwordField"));
    QTest::keyClicks(field, QStringLiteral("Kennwort"));
    // Return confirms here, while the first try went through the button, so both ways are covered.
    QTest::keyClick(field, Qt::Key_Return);
    TRY_VERIFY(screen->state().controller->isLoaded());
    // Three pages, as in the source document, show that the real content was opened.
    QCOMPARE(screen->state().controller->pageCount(), 3);
    QVERIFY(!passwordDialog());
    QVERIFY(screen->viewer()->loadError().isEmpty());
}

// Giving up on one panel's password must leave that panel with its load error and the other panel
// with its document.
void FindAndPasswordTest::passwordCancelKeepsTheLoadError()
{
    const QString locked = dir_.filePath(QStringLiteral("locked2.pdf"));
    if (!viewertest::writeLockedCopy(three_, locked, QStringLiteral("geheim")))
        QSKIP("qpdf is needed to make a password-protected file");
    const QString other = writePdf(QStringLiteral("plain.pdf"), {textPage({"plain"})});
    auto *workspace =
        new ComparisonWorkspace(other, locked, QStringLiteral("plain.pdf"),
                                QStringLiteral("locked2.pdf"), suiteServices().compare());
    stack_->push(workspace);
    TRY_VERIFY(passwordDialog());
    passwordDialog()->findChild<QPushButton *>(QStringLiteral("passwordCancel"))->click();
    TRY_VERIFY(!passwordDialog());
    // Compared with the application's own string, so the check follows its wording.
    QCOMPARE(workspace->secondViewer()->loadError(), AppStrings::loadProblemPasswordProtected());
    QVERIFY(workspace->firstViewer()->controller()->isLoaded());
}

// Each row is a language with its title; the German one has the most letters.
void FindAndPasswordTest::passwordTitleIsNotCut_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "en" << QStringLiteral("Password Required");
    QTest::newRow("de") << "de" << QStringLiteral("Passwort erforderlich");
    QTest::newRow("tr") << "tr" << QStringLiteral("Parola Gerekli");
}

// At its default size the dialog is wide enough for its whole title in a bold title-bar face
// and the window buttons beside it.
void FindAndPasswordTest::passwordTitleIsNotCut()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    AppStrings::init(AppLocalizations::load(language));
    // The language is part of the name, so every row writes a locked file of its own.
    const QString locked = dir_.filePath(QStringLiteral("locked-%1.pdf").arg(language));
    if (!viewertest::writeLockedCopy(three_, locked, QStringLiteral("geheim")))
        QSKIP("qpdf is needed to make a password-protected file");
    openScreen(locked);
    TRY_VERIFY(passwordDialog());
    QDialog *dialog = passwordDialog();
    QCOMPARE(dialog->windowTitle(), title);
    // A title bar's face: bold and a little larger than the dialog's; beside it three window
    // buttons of about 32 px and the bar's margins.
    QFont face = dialog->font();
    face.setBold(true);
    face.setPointSizeF(face.pointSizeF() * 1.15);
    // The three buttons and the margins take 96 + 24 = 120 px beside the text, so a title
    // measuring 200 px asks for a dialog at least 320 px wide.
    const int needed = QFontMetrics(face).horizontalAdvance(title) + 3 * 32 + 24;
    // The message gives both widths, which tells how much is lacking when a font on another
    // machine runs wider.
    QVERIFY2(dialog->width() >= needed,
             qPrintable(QStringLiteral("%1 px for %2 px").arg(dialog->width()).arg(needed)));
}

QTEST_MAIN(FindAndPasswordTest)
#include "find_and_password_test.moc"
