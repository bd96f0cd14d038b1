// Save Annotations, Clear Annotations and the question before unsaved markups would be lost.
#include "app/compare/markups/clear_annotations_dialog.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/unsaved_changes_dialog.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

#include <sys/stat.h>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;

namespace {

// Returns the subtype names in the order the reopened file lists its annotations, so a comparison
// against an expected list checks kind, number and order together. It reads from disk through a
// fresh PdfDocument, independent of what the viewers hold in memory.
QStringList subtypes(const QString &path)
{
    QStringList list;
    for (const AnnotationInfo &a : PdfDocument::openFile(path)->allAnnotations())
        list << a.subtype;
    return list;
}

// True only when the tool started, ended without crashing and returned exit code 0. The -1 removes
// the time limit, so a slow tool does not fail a test, while a tool that cannot be started makes
// waitForFinished return false.
bool runs(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Gives back standard output only. Exit code and error output are not looked at, so a tool that
// fails to start shows up as an empty string.
QString toolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Drives a real ComparisonWorkspace inside a shown NavigationStack and then checks three things:
// the overlay message, the saving state and the files on disk. Qt Test calls init() before and
// cleanup() after each test function and each data row, so a row starts with a new stack and no
// workspace. The test itself then creates its PDFs, calls open(), adds markups and clicks or
// saves. Slots ending in _data supply the rows for the slot of the same name.
class WorkspaceSavingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void saveWritesBothFilesIncrementally();
    void savingWithNothingStillReplacesBoth();
    void secondFileReadOnlyKeepsTheFirstWritten();
    void secondFileSystemRefusingKeepsItWhole_data();
    void secondFileSystemRefusingKeepsItWhole();
    void bothPanelsOnOneFileKeepBothPanelsMarkups();
    void clearReportsCountsTakenBefore_data();
    void clearReportsCountsTakenBefore();
    void leavingAsksOnlyWithUnsavedMarkups_data();
    void leavingAsksOnlyWithUnsavedMarkups();
    void closingTheWindowWaitsForTheAnswer();

private:
    ComparisonWorkspace *open(const QString &first, const QString &second);
    MessageOverlay::Message message() const;

    // One directory serves the whole run, so the tests use different file name stems.
    QTemporaryDir dir_;
    std::unique_ptr<NavigationStack> stack_;
    // Borrowed pointer: open() sets it and hands the workspace to the stack, and nothing here
    // deletes it directly. It is valid only while the stack keeps that page.
    ComparisonWorkspace *workspace_ = nullptr;
};

void WorkspaceSavingTest::initTestCase()
{
    QVERIFY(dir_.isValid());
}

// Loads English each time because the texts are compared literally and
// leavingAsksOnlyWithUnsavedMarkups switches the strings to German. The plain widget pushed first
// is the page below the workspace, which gives "back" somewhere to go.
void WorkspaceSavingTest::init()
{
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    stack_ = std::make_unique<NavigationStack>();
    stack_->push(new QWidget);
    stack_->resize(1200, 800);
    stack_->show();
}

// The borrowed pointer is cleared before the stack is destroyed, so it never dangles. Calling this
// twice is harmless, which secondFileSystemRefusingKeepsItWhole relies on: its scope guard calls
// it and Qt Test calls it again.
void WorkspaceSavingTest::cleanup()
{
    workspace_ = nullptr;
    stack_.reset();
}

// Pushes the workspace and waits until both panels report at least one page, since markups can
// only be added to loaded documents. On timeout it returns null although workspace_ stays set, so
// callers wrap the call in QVERIFY and stop there.
ComparisonWorkspace *WorkspaceSavingTest::open(const QString &first, const QString &second)
{
    workspace_ = new ComparisonWorkspace(first, second, QStringLiteral("first.pdf"),
                                         QStringLiteral("second.pdf"), suiteServices().compare());
    stack_->push(workspace_);
    // Held by reference and not copied: the wait below reads the same object again on each poll
    // and ends only when its counts change.
    const WorkspaceSync::State &s = workspace_->sync()->state();
    if (!testwait::until([&] { return s.firstPageCount > 0 && s.secondPageCount > 0; }))
        return nullptr;
    return workspace_;
}

// Falls back to a default message when the stack has no overlay yet, so a comparison fails with
// readable values instead of dereferencing null.
MessageOverlay::Message WorkspaceSavingTest::message() const
{
    MessageOverlay *overlay = MessageOverlay::of(stack_.get());
    return overlay ? overlay->message() : MessageOverlay::Message{};
}

void WorkspaceSavingTest::saveWritesBothFilesIncrementally()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("inc1"), 3);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("inc2"), 2);
    // Taken before the workspace opens the files, as the reference for the prefix check after
    // saving.
    const QByteArray firstBefore = viewertest::readFile(first);
    const QByteArray secondBefore = viewertest::readFile(second);
    QVERIFY(open(first, second));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::StrikeOut, 2));
    QVERIFY(workspacefiles::addMarkup(*workspace_->secondController(), MarkupKind::Underline, 1));
    QVERIFY(workspace_->saving()->hasUnsavedChanges());

    workspace_->findChild<QToolButton *>(QStringLiteral("saveAnnotationsButton"))->click();
    // The spinner message comes at once, before anything was awaited.
    QCOMPARE(message().text, QStringLiteral("Saving annotations..."));
    QVERIFY(message().spinner);
    QCOMPARE(message().milliseconds, 2000);
    // From here on the result is polled, because the save finishes after the click has returned.
    // The same overlay first shows the spinner and then this text.
    TRY_COMPARE(message().text, QStringLiteral("✅ Annotations saved to PDF!"));
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Green));
    QCOMPARE(message().milliseconds, 3000);
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());

    QCOMPARE(subtypes(first), (QStringList{"Highlight", "StrikeOut"}));
    QCOMPARE(subtypes(second), (QStringList{"Underline"}));
    // Incremental: the old bytes are a prefix of the new file.
    QVERIFY(viewertest::readFile(first).startsWith(firstBefore));
    QVERIFY(viewertest::readFile(second).startsWith(secondBefore));
    // The viewers keep their markups after a save.
    QCOMPARE(workspace_->firstController()->annotationCount(), 2);

    // Cross-checks the saved files with independent PDF tools. Each tool is used only if it is
    // available, so a machine without them still runs the rest of the test.
    for (const QString &path : {first, second}) {
        if (viewertest::qpdfAvailable()) {
            QVERIFY(viewertest::qpdfCheck(path));
            bool ok = false;
            const auto read = viewertest::annotationsByQpdf(path, &ok);
            QVERIFY(ok);
            QCOMPARE(read.size(), path == first ? 2 : 1);
        }
        if (workspacefiles::toolAvailable(QStringLiteral("mutool"))) {
            // An incremental update adds a new trailer whose /Prev entry points to the earlier
            // cross-reference section. Finding it shows that the file really was extended.
            const QString shown =
                toolOutput(QStringLiteral("mutool"),
                           {QStringLiteral("show"), path, QStringLiteral("trailer")});
            QVERIFY2(shown.contains(QStringLiteral("/Prev")), qPrintable(shown));
        }
        // Only the exit code counts here: the page images are written to the temporary directory
        // at a low resolution and not inspected.
        if (workspacefiles::toolAvailable(QStringLiteral("pdftoppm")))
            QVERIFY(runs(QStringLiteral("pdftoppm"),
                         {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), path,
                          dir_.filePath(QStringLiteral("render"))}));
    }
}

// Saves without adding any markup and expects the success message, readable files and new inodes
// for both paths.
void WorkspaceSavingTest::savingWithNothingStillReplacesBoth()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("none1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("none2"), 1);
    QVERIFY(open(first, second));
    // Each file is replaced by a new one, so the file behind the name changes.
    const auto fileId = [](const QString &path) {
        // The inode number identifies the file behind a path. Writing into the existing file would
        // keep it, and the two comparisons at the end would fail. A failed stat gives 0.
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t firstBefore = fileId(first);
    const ino_t secondBefore = fileId(second);
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(message().text, QStringLiteral("✅ Annotations saved to PDF!"));
    QVERIFY(PdfDocument::openFile(first)->pageCount() == 1);
    QVERIFY(PdfDocument::openFile(second)->pageCount() == 1);
    QVERIFY(fileId(first) != firstBefore);
    QVERIFY(fileId(second) != secondBefore);
}

// The save handles the two files separately: the first gets its Highlight although the second is
// refused, and the overall result is still a failure with an error message.
void WorkspaceSavingTest::secondFileReadOnlyKeepsTheFirstWritten()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("ro1"), 1);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("ro2"), 1);
    QVERIFY(open(first, second));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::addMarkup(*workspace_->secondController(), MarkupKind::Highlight, 0));
    // Write access is removed only after both documents are open and marked, so the refusal
    // happens during the save and not while loading.
    QVERIFY(QFile::setPermissions(second, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray secondBefore = viewertest::readFile(second);

    QVERIFY(!workspacefiles::saveAll(workspace_));
    QVERIFY2(message().text.startsWith(QStringLiteral("❌ Error: ")), qPrintable(message().text));
    QVERIFY(message().text.contains(QStringLiteral("cannot be written")));
    QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Red));
    QCOMPARE(message().milliseconds, 3000);
    QCOMPARE(subtypes(first), QStringList{"Highlight"});
    QCOMPARE(viewertest::readFile(second), secondBefore);
    // The second panel's markup is still unsaved.
    QVERIFY(workspace_->saving()->hasUnsavedChanges());
    QFile::setPermissions(second, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Both rows expect the same outcome and differ only in how the file system refuses: false remounts
// it read-only, true fills it up.
void WorkspaceSavingTest::secondFileSystemRefusingKeepsItWhole_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("read-only file system") << false;
    QTest::newRow("full disk") << true;
}

void WorkspaceSavingTest::secondFileSystemRefusingKeepsItWhole()
{
    // The second file lives on a small file system of its own: full, or mounted read-only
    // (which refuses the superuser too, unlike a folder without write permission).
    QFETCH(bool, full);
    // The first file stays in the ordinary temporary directory, so its save can succeed while the
    // second one is refused.
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("fs1"), 1);
    const QString mount = dir_.filePath(QStringLiteral("fs-%1").arg(full ? "full" : "ro"));
    QVERIFY(QDir().mkpath(mount));
    // Mounting usually needs elevated rights. Without them the row is skipped, not failed.
    if (QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mount}) != 0)
        QSKIP("mounting a small file system is not allowed here");
    // Created only once the mount has succeeded, and run on every later exit, including a failed
    // QVERIFY or a QSKIP, since both return from the function. The -l option detaches the mount
    // even if something still uses it.
    const auto unmount = qScopeGuard([&] {
        cleanup(); // the viewers let go of the file first
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount});
    });
    const QString second = mount + QStringLiteral("/second.pdf");
    // The copy has to come before the file system is filled or made read-only, because afterwards
    // it would be refused as well.
    QVERIFY(QFile::copy(workspacefiles::numbered(dir_, QStringLiteral("fs2"), 1), second));
    QStringList expected{QStringLiteral("second.pdf")};
    if (full) {
        QFile filler(mount + QStringLiteral("/filler"));
        // Unbuffered, so that write() reports what the file system accepted. With buffering, a
        // block could count as written before the lack of space was noticed.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Stops at the first short or failed write. With 64k in total and blocks of 4096 bytes,
        // that is after at most 16 full blocks, fewer because second.pdf already takes up space.
        while (filler.write(block) == block.size()) {
        }
        expected << QStringLiteral("filler");
    } else if (QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), mount}) !=
               0) {
        QSKIP("remounting read-only is not allowed here");
    }
    const QByteArray secondBefore = viewertest::readFile(second);
    QVERIFY(open(first, second));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::addMarkup(*workspace_->secondController(), MarkupKind::Underline, 0));

    QVERIFY(!workspacefiles::saveAll(workspace_));
    QVERIFY2(message().text.startsWith(QStringLiteral("❌ Error: ")), qPrintable(message().text));
    QCOMPARE(subtypes(first), QStringList{"Highlight"});
    QCOMPARE(viewertest::readFile(second), secondBefore);
    QVERIFY(workspace_->saving()->hasUnsavedChanges());
    // No temporary file left beside it.
    expected.sort();
    // Compares the complete listing, hidden entries included, so a leftover dot file would show up
    // too. The read-only row expects just second.pdf, the full row filler and second.pdf. Both
    // lists are sorted by name.
    QCOMPARE(
        QDir(mount).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        expected);
}

// Each panel holds only its own markup, yet both write to one path. If the second write were based
// on the bytes loaded at opening, it would drop the Highlight saved just before, so the file must
// end up with both subtypes.
void WorkspaceSavingTest::bothPanelsOnOneFileKeepBothPanelsMarkups()
{
    const QString file = workspacefiles::numbered(dir_, QStringLiteral("same"), 3);
    QVERIFY(open(file, file));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    QVERIFY(workspacefiles::addMarkup(*workspace_->secondController(), MarkupKind::Underline, 2));
    QVERIFY(workspacefiles::saveAll(workspace_));
    QCOMPARE(subtypes(file), (QStringList{"Highlight", "Underline"}));
    if (viewertest::qpdfAvailable())
        QVERIFY(viewertest::qpdfCheck(file));
}

// Each row gives the markups per panel, the button to click, the counts left afterwards and the
// message. The message uses the counts from before clearing: with 2 and 3 markups, "both" leaves 0
// and 0 but reports 5. An empty first panel still reports 0, and the empty text of the cancel row
// means that no message may appear.
void WorkspaceSavingTest::clearReportsCountsTakenBefore_data()
{
    QTest::addColumn<int>("firstCount");
    QTest::addColumn<int>("secondCount");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("firstAfter");
    QTest::addColumn<int>("secondAfter");
    QTest::addColumn<QString>("text");
    QTest::newRow("first of 3") << 3 << 1 << "clearFirstButton" << 0 << 1
                                << "✅ 3 annotations cleared from first PDF!";
    QTest::newRow("second of 2") << 1 << 2 << "clearSecondButton" << 1 << 0
                                 << "✅ 2 annotations cleared from second PDF!";
    QTest::newRow("both, 2 and 3")
        << 2 << 3 << "clearBothButton" << 0 << 0 << "✅ Total 5 annotations cleared from both PDFs!";
    QTest::newRow("empty first") << 0 << 1 << "clearFirstButton" << 0 << 1
                                 << "✅ 0 annotations cleared from first PDF!";
    QTest::newRow("cancel") << 2 << 1 << "cancelButton" << 2 << 1 << "";
}

void WorkspaceSavingTest::clearReportsCountsTakenBefore()
{
    QFETCH(int, firstCount);
    QFETCH(int, secondCount);
    QFETCH(QString, button);
    QFETCH(int, firstAfter);
    QFETCH(int, secondAfter);
    QFETCH(QString, text);
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("clear1"), 3);
    const QString second = workspacefiles::numbered(dir_, QStringLiteral("clear2"), 3);
    QVERIFY(open(first, second));
    for (int i = 0; i < firstCount; ++i)
        QVERIFY(
            workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, i));
    for (int i = 0; i < secondCount; ++i)
        QVERIFY(
            workspacefiles::addMarkup(*workspace_->secondController(), MarkupKind::Underline, i));
    // Saved first, so that the files keep them after clearing without saving.
    QVERIFY(workspacefiles::saveAll(workspace_));
    // Removes the success message of the save. Otherwise the cancel row, which expects no active
    // overlay, would still find that one.
    MessageOverlay::of(stack_.get())->dismiss();

    workspace_->findChild<QToolButton *>(QStringLiteral("clearAnnotationsButton"))->click();
    auto *dialog = workspace_->findChild<ClearAnnotationsDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->firstButton()->text(), QStringLiteral("First PDF (first.pdf)"));
    QCOMPARE(dialog->secondButton()->text(), QStringLiteral("Second PDF (second.pdf)"));
    dialog->findChild<QPushButton *>(button)->click();
    // Accepts either a deleted or a merely hidden dialog, so the test does not depend on when the
    // dialog object is destroyed.
    TRY_VERIFY(!workspace_->findChild<ClearAnnotationsDialog *>() ||
               !workspace_->findChild<ClearAnnotationsDialog *>()->isVisible());
    QCOMPARE(workspace_->firstController()->annotationCount(), firstAfter);
    QCOMPARE(workspace_->secondController()->annotationCount(), secondAfter);
    if (text.isEmpty()) {
        QVERIFY(!MessageOverlay::of(stack_.get())->isActive());
    } else {
        QCOMPARE(message().text, text);
        QCOMPARE(message().background, QColor::fromRgba(MessageOverlay::Green));
        QCOMPARE(message().milliseconds, 4000);
    }
    // The files are untouched until the next save.
    QCOMPARE(PdfDocument::openFile(first)->allAnnotations().size(), firstCount);
    QCOMPARE(PdfDocument::openFile(second)->allAnnotations().size(), secondCount);
    // Only a count that really changed makes the workspace unsaved. "first of 3" goes from 3 to 0
    // and expects true; "empty first" stays at 0 and 1 and expects false, although a clear was
    // carried out.
    QCOMPARE(workspace_->saving()->hasUnsavedChanges(),
             firstAfter != firstCount || secondAfter != secondCount);
}

// The column left says whether the workspace is gone at the end, and inFile how many annotations
// the first file then holds. Only the save row expects 1; discard leaves too, but with 0 in the
// file.
void WorkspaceSavingTest::leavingAsksOnlyWithUnsavedMarkups_data()
{
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("inFile");
    QTest::newRow("nothing unsaved") << false << QString() << true << 0;
    QTest::newRow("cancel stays") << true << "cancelButton" << false << 0;
    QTest::newRow("discard leaves") << true << "discardButton" << true << 0;
    QTest::newRow("save saves, then leaves") << true << "saveButton" << true << 1;
}

void WorkspaceSavingTest::leavingAsksOnlyWithUnsavedMarkups()
{
    QFETCH(bool, markup);
    QFETCH(QString, answer);
    QFETCH(bool, left);
    QFETCH(int, inFile);
    // Set before the workspace and its dialog are created, so the button text compared below,
    // "Verwerfen", shows that the question uses the current language. init() restores English for
    // the next row.
    AppStrings::init(AppLocalizations::load(QStringLiteral("de")));
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("leave1"), 1);
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("leave2"), 1)));
    if (markup)
        QVERIFY(
            workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    // Leaving may destroy the workspace. The QPointer then becomes null, whereas workspace_ would
    // keep the old address, so the check after leaving goes through this one.
    QPointer<ComparisonWorkspace> workspace(workspace_);
    // Emits the top bar's signal directly, which takes the same path as its back button without
    // having to find and click it.
    Q_EMIT workspace_->findChild<TopBar *>()->backRequested();
    if (!answer.isEmpty()) {
        // While the question is open the workspace must still be on screen; leaving is decided by
        // the answer alone.
        QVERIFY(stack_->isShown(workspace));
        auto *prompt = qobject_cast<UnsavedChangesDialog *>(workspace_->saving()->leavePrompt());
        QVERIFY(prompt);
        QCOMPARE(prompt->discardButton()->text(), QStringLiteral("Verwerfen"));
        prompt->findChild<QPushButton *>(answer)->click();
    }
    // Polled because leaving can happen after the click has returned, notably when a save has to
    // finish first. workspace_ is used again below only if the workspace stayed.
    TRY_COMPARE(!stack_->isShown(workspace), left);
    if (!left)
        QVERIFY(workspace_->saving()->hasUnsavedChanges());
    QCOMPARE(PdfDocument::openFile(first)->allAnnotations().size(), inFile);
}

// Closing the window takes the same question as going back. The first close() is refused and
// returns false; after "save" is chosen, the window closes without a second close() from the test.
void WorkspaceSavingTest::closingTheWindowWaitsForTheAnswer()
{
    const QString first = workspacefiles::numbered(dir_, QStringLiteral("close1"), 1);
    QVERIFY(open(first, workspacefiles::numbered(dir_, QStringLiteral("close2"), 1)));
    QVERIFY(workspacefiles::addMarkup(*workspace_->firstController(), MarkupKind::Highlight, 0));
    QVERIFY(!stack_->close()); // refused while the question is open
    QVERIFY(stack_->isVisible());
    TRY_VERIFY(workspace_->saving()->leavePrompt());
    auto *prompt = qobject_cast<UnsavedChangesDialog *>(workspace_->saving()->leavePrompt());
    prompt->saveButton()->click();
    // The file is read only after the window has disappeared, so finding the annotation there
    // shows that the save had finished before the window went away.
    TRY_VERIFY(!stack_->isVisible());
    QCOMPARE(PdfDocument::openFile(first)->allAnnotations().size(), 1);
}

// Generates main(), which runs the test slots of the class. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(WorkspaceSavingTest)
#include "workspace_saving_test.moc"
