// The comparison written into the files: "Mark differences in both files" adds exactly one
// markup per difference at the differing words (checked against the engine's own word boxes)
// as unsaved edits that Save Annotations appends to the files and leaving discards; reviewed
// copies hold the same markups and leave the files alone; many markups are added only after
// the user agreed.
#include "app/compare/differences/difference_colors_dialog.h"
#include "app/compare/differences/difference_review.h"
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/markups/color_swatch.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/unsaved_changes_dialog.h"
#include "app/compare/workspace/workspace_saving.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/shell/app_startup.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/file_chooser.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/navigation_stack.h"
#include "platform/toolkit/top_bar.h"
#include "tests/common/test_wait.h"
#include "tests/compare/suite_services.h"
#include "tests/compare/workspace_files.h"
#include "tests/pdfviewer/viewer_test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

namespace {

// The box of the one word `text` on `page` as the engine reads it.
std::optional<QRectF> wordBox(PdfDocument &doc, int page, const QString &text)
{
    // The first match wins, so `text` has to be unique on its page; a word that occurred twice
    // could give the box of the wrong one. No match gives nullopt, which the caller checks before
    // using the box.
    for (const PageWord &word : doc.pageWords(page))
        if (word.text == text)
            return word.box;
    return std::nullopt;
}

// Stricter than the name sounds: all four edges must agree, so a quad that reaches past the word
// fails just like one that falls short of it.
bool covers(const Quad &quad, const QRectF &box)
{
    // Only two opposite corners of the quad are read. Normalizing swaps the edges if the corners
    // give a negative width or height, so the comparison does not depend on which way the quad's y
    // axis runs.
    const QRectF r = QRectF(quad.ul, quad.lr).normalized();
    constexpr double tolerance = 0.5;
    return std::abs(r.left() - box.left()) < tolerance &&
           std::abs(r.right() - box.right()) < tolerance &&
           std::abs(r.top() - box.top()) < tolerance &&
           std::abs(r.bottom() - box.bottom()) < tolerance;
}

// The result points into `list` and is valid only while that list lives unchanged, so callers keep
// the list in a variable of their own. Null means no markup has these contents.
const AnnotationInfo *byContents(const QVector<AnnotationInfo> &list, const QString &contents)
{
    for (const AnnotationInfo &a : list)
        if (a.contents == contents)
            return &a;
    return nullptr;
}

// Answers every folder question with `folder`, remembering where it started.
class FolderChooser : public FileChooser
{
public:
    explicit FolderChooser(QString folder) : folder_(std::move(folder)) {}
    void pickFile(QWidget *, const QStringList &, Done done) override { done({}); }
    void pickFolder(QWidget *, const QString &, const QString &start, FolderDone done) override
    {
        // Noted before `done` runs, so the start folder is known even to code that the answer
        // itself sets off.
        started = start;
        done(folder_);
    }
    QString started;

private:
    QString folder_;
};

} // namespace

// Each test opens its own workspace on files written into the shared `dir_`, acts through the
// workspace's bar or its DifferenceReview, and then looks at the files and documents. The PDF
// bytes are built once and never changed, so they also serve as the "untouched" reference for what
// is on disk.
class DifferenceReviewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The expected markup texts, such as "Now: changed", are the English ones, so the language
        // is fixed before any workspace is opened.
        AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
        // The second: one word changed, one inserted and one deleted on page 1, page 3 removed.
        const QVector<QStringList> first = numberedLinePages(4, 30);
        QVector<QStringList> second = first;
        second[0][2].replace(QStringLiteral("p1l3b"), QStringLiteral("changed"));
        second[0][5].replace(QStringLiteral("p1l6b "), QStringLiteral("p1l6b inserted "));
        // The space goes with the word, so the line differs by the missing word and not by a
        // double space as well.
        second[0][8].replace(QStringLiteral("p1l9b "), QString());
        // Removes index 2, which is page 3. The second document is left with three pages, and the
        // old page 4 now has index 2, where the note about the removal is expected.
        second.remove(2);
        firstBytes_ = textPdf(first);
        secondBytes_ = textPdf(second);
        // Many differences: the first word of every line changed, so every line differs once.
        QVector<QStringList> many = numberedLinePages(9, 30);
        for (QStringList &lines : many)
            for (QString &line : lines)
                line.replace(0, 1, QLatin1Char('x'));
        // 9 pages of 30 lines give 270 differences, enough for the review to ask before it adds
        // markups; the small pair's six markups are added without a question.
        manyFirstBytes_ = textPdf(numberedLinePages(9, 30));
        manySecondBytes_ = textPdf(many);
    }
    // Qt Test runs this after every test function and every data row. Dropping the stack takes the
    // workspace down, and clearing the chooser keeps one test's folder answer from reaching the
    // next test's workspace.
    void cleanup()
    {
        workspace_ = nullptr;
        stack_.reset();
        chooser_.reset();
    }

    void markingAddsOneMarkupPerDifferenceAtItsWords();
    void savedMarkupsAreAppendedAndReadable();
    void leavingWithoutSavingLeavesTheFiles();
    void reviewedCopiesLeaveTheFilesAlone();
    void reviewedCopiesNeverReplaceAnOpenFile_data();
    void reviewedCopiesNeverReplaceAnOpenFile();
    void reviewedCopiesReplaceOnlyWhenAgreed_data();
    void reviewedCopiesReplaceOnlyWhenAgreed();
    void reviewedCopiesNeverReplaceAFileThatCameMeanwhile();
    void reviewedCopiesAfterAFailedComparisonSayWhy();
    void manyMarkupsAreAddedOnlyWhenAgreed_data();
    void manyMarkupsAreAddedOnlyWhenAgreed();
    void textsFollowTheLanguage();
    void chosenColoursAreUsedAndKept();

private:
    // Opens the workspace on fresh copies of the pair named `name`.
    bool open(const QString &name, const QByteArray &first, const QByteArray &second)
    {
        return openFiles(name + QStringLiteral("-a.pdf"), name + QStringLiteral("-b.pdf"), first,
                         second);
    }
    // False means a file could not be written or the documents were not read in time. Pass
    // `waitForBoth` as false for a file that is no readable PDF, since waiting for it to be fully
    // read would only run into the timeout; the call then returns as soon as the workspace is on
    // the stack.
    bool openFiles(const QString &firstName, const QString &secondName, const QByteArray &first,
                   const QByteArray &second, bool waitForBoth = true)
    {
        const QString name = QFileInfo(firstName).completeBaseName().chopped(2);
        firstFile_ = dir_.filePath(firstName);
        secondFile_ = dir_.filePath(secondName);
        if (!viewertest::writeFile(firstFile_, first) ||
            !viewertest::writeFile(secondFile_, second))
            return false;
        // Assigning a new stack destroys the previous one, so a test may open a second workspace,
        // but pointers into the first one must not be used afterwards.
        stack_ = std::make_unique<NavigationStack>();
        // A plain page below the workspace, so that going back has somewhere to lead.
        stack_->push(new QWidget);
        stack_->resize(1280, 800);
        stack_->show();
        (void)name;
        // The chooser is set in a local object and has to be in place before the workspace is
        // built. A test that wants its own chooser therefore sets `chooser_` before calling
        // open().
        CompareServices services = suiteServices().compare();
        services.fileChooser = chooser_;
        workspace_ =
            new ComparisonWorkspace(firstFile_, secondFile_, firstName, secondName, services);
        stack_->push(workspace_);
        if (!waitForBoth)
            return true;
        // Tests compare annotation counts and read the documents directly, so both must be
        // completely read before any of them starts.
        return testwait::until([&] {
            return workspace_->firstController()->isFullyRead() &&
                   workspace_->secondController()->isFullyRead();
        });
    }
    // Marks through the menu entry and waits for the markups.
    int mark()
    {
        // The optional keeps "answered with 0" apart from "not answered yet": marking again after
        // a save really does report 0. A timeout gives -1, which no expected count equals. No
        // question is answered here, so this suits only pairs with few markups.
        std::optional<int> added;
        // The menu entry runs markDifferences() without a callback; the same call with one.
        workspace_->differenceReview()->markDifferences([&](int n) { added = n; });
        return testwait::until([&] { return added.has_value(); }) ? *added : -1;
    }
    // The small pair's markups in the documents of `first` and `second`, as read from them.
    void checkMarkups(PdfDocument &first, PdfDocument &second);

    QTemporaryDir dir_;
    QByteArray firstBytes_, secondBytes_, manyFirstBytes_, manySecondBytes_;
    QString firstFile_, secondFile_;
    std::unique_ptr<NavigationStack> stack_;
    // Does not own the workspace; it turns null by itself when the widget is destroyed.
    QPointer<ComparisonWorkspace> workspace_;
    std::shared_ptr<FileChooser> chooser_; // the next workspace's, when a test asks for folders
};

// Takes documents rather than files, so the same checks serve the ones shown in the panels, the
// saved files and the reviewed copies. A failed check returns only from this helper: the test is
// recorded as failed, but the caller goes on with its next line.
void DifferenceReviewTest::checkMarkups(PdfDocument &first, PdfDocument &second)
{
    // Kept as named lists because the table below and the results of byContents() point into them.
    const QVector<AnnotationInfo> a = first.allAnnotations();
    const QVector<AnnotationInfo> b = second.allAnnotations();
    // First: the changed word highlighted, the deleted word and the removed page struck out.
    // Second: the changed and the inserted word highlighted, a note for the removed page.
    QCOMPARE(a.size(), 3);
    // The six markups come from four differences: the changed word and the removed page are marked
    // on both sides, the deleted word only in the first document and the inserted word only in the
    // second.
    QCOMPARE(b.size(), 3);
    for (const AnnotationInfo &info : a + b)
        QCOMPARE(info.author, QStringLiteral("Tandrel"));

    // `contents` is the markup's text and `word` is the word it must lie on. For a change they
    // name opposite sides: "Was: p1l3b" lies on "changed" in the second document, and "Now:
    // changed" lies on p1l3b in the first.
    struct Expected
    {
        PdfDocument *doc;
        const QVector<AnnotationInfo> *list;
        QString contents, subtype, subject, word;
        int page;
    };
    const QVector<Expected> expected{
        {&first, &a, "Now: changed", "Highlight", "Changed text", "p1l3b", 0},
        {&first, &a, "Deleted: p1l9b", "StrikeOut", "Deleted text", "p1l9b", 0},
        {&second, &b, "Was: p1l3b", "Highlight", "Changed text", "changed", 0},
        {&second, &b, "Inserted: inserted", "Highlight", "Inserted text", "inserted", 0},
    };
    // The word's box is read from the same document that holds the markup, so the expected place
    // comes from the engine and not from coordinates written here.
    for (const Expected &e : expected) {
        const AnnotationInfo *info = byContents(*e.list, e.contents);
        QVERIFY2(info, qPrintable(e.contents));
        QCOMPARE(info->subtype, e.subtype);
        QCOMPARE(info->subject, e.subject);
        QCOMPARE(info->page, e.page);
        const std::optional<QRectF> box = wordBox(*e.doc, e.page, e.word);
        QVERIFY(box);
        // One word on one line needs exactly one quad; the removed page further down has one for
        // each line.
        QCOMPARE(info->quads.size(), 1);
        QVERIFY2(covers(info->quads[0], *box), qPrintable(e.word));
    }
    // The removed page's words, struck out line by line on that page.
    const AnnotationInfo *removed = nullptr;
    // Pages count from 0, so 2 is the removed page 3. The other two markups of the first document
    // were just found on page 0, which leaves one candidate at most.
    for (const AnnotationInfo &info : a)
        if (info.page == 2)
            removed = &info;
    QVERIFY(removed);
    QCOMPARE(removed->subtype, QStringLiteral("StrikeOut"));
    // One quad for each of the 30 lines that numberedLinePages(4, 30) puts on the page, all in a
    // single markup.
    QCOMPARE(removed->quads.size(), 30);
    // Its note at the top of the page that now follows where it was (the old page 4).
    const AnnotationInfo *note =
        byContents(b, QStringLiteral("Page 3 of the first document was removed here"));
    QVERIFY(note);
    QCOMPARE(note->subtype, QStringLiteral("Text"));
    QCOMPARE(note->subject, QStringLiteral("Removed pages"));
    QCOMPARE(note->page, 2);
    // The top edge is measured downwards from the top of the page, so a small value means the note
    // sits near the upper edge.
    QVERIFY(note->bounds.top() < 30);
}

void DifferenceReviewTest::markingAddsOneMarkupPerDifferenceAtItsWords()
{
    QVERIFY(open(QStringLiteral("mark"), firstBytes_, secondBytes_));
    PdfViewerController *a = workspace_->firstController();
    PdfViewerController *b = workspace_->secondController();
    // Not compared yet: marking compares first.
    QVERIFY(!workspace_->differences()->result());
    // Asked twice while comparing, it marks once.
    workspace_->differencesBar()->markDifferencesAction()->trigger();
    // This second request arrives while the comparison started by the first is still running.
    workspace_->differencesBar()->markDifferencesAction()->trigger();
    TRY_COMPARE(a->annotationCount() + b->annotationCount(), 6);
    // The wait above ends the moment the count reaches 6. If the second request were also carried
    // out, its markups would come later and make 12, so the event loop is left to settle before
    // counting again.
    testwait::settle();
    QCOMPARE(a->annotationCount() + b->annotationCount(), 6);
    QVERIFY(workspace_->saving()->hasUnsavedChanges());
    // In the documents the panels show, not in the files.
    checkMarkups(*a->document(), *b->document());
    // Marking alone must not write: both files still equal the bytes they were created from.
    QCOMPARE(viewertest::readFile(firstFile_), firstBytes_);
    QCOMPARE(viewertest::readFile(secondFile_), secondBytes_);
    // The collections the annotation panel lists, as the viewer names the kinds.
    const auto kinds = [](PdfViewerController *c) {
        QStringList out;
        for (const auto &annotation : c->annotations())
            out << annotation->kind();
        // Sorted because the order in which the controller lists its annotations is not part of
        // what is checked.
        out.sort();
        return out;
    };
    QCOMPARE(kinds(a), (QStringList{"HighlightAnnotation", "StrikethroughAnnotation",
                                    "StrikethroughAnnotation"}));
    QCOMPARE(kinds(b),
             (QStringList{"HighlightAnnotation", "HighlightAnnotation", "TextAnnotation"}));
}

void DifferenceReviewTest::savedMarkupsAreAppendedAndReadable()
{
    QVERIFY(open(QStringLiteral("save"), firstBytes_, secondBytes_));
    // Three markups in each document, as checkMarkups() expects.
    QCOMPARE(mark(), 6);
    QVERIFY(workspacefiles::saveAll(workspace_));
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
    const QByteArray first = viewertest::readFile(firstFile_);
    const QByteArray second = viewertest::readFile(secondFile_);
    // Incremental: the original bytes come first, untouched.
    QVERIFY(first.size() > firstBytes_.size() && first.startsWith(firstBytes_));
    // The size check matters: startsWith() alone would also hold for a file to which nothing was
    // appended.
    QVERIFY(second.size() > secondBytes_.size() && second.startsWith(secondBytes_));
    checkMarkups(*PdfDocument::openFile(firstFile_), *PdfDocument::openFile(secondFile_));
    // Marked again, or copied with the markups, the files' own are not doubled.
    QCOMPARE(mark(), 0);
    // A marking that adds nothing must not leave the workspace with changes to save.
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
    // A new, empty folder, so no copy's name is taken and no question has to be answered.
    QTemporaryDir folder;
    std::optional<QString> error;
    workspace_->differenceReview()->saveReviewedCopiesTo(folder.path(),
                                                         [&](const QString &e) { error = e; });
    TRY_VERIFY(error.has_value());
    // The callback hands over an empty text on success; any other text is a failure or
    // DifferenceReview::Cancelled.
    QCOMPARE(*error, QString());
    checkMarkups(*PdfDocument::openFile(folder.filePath(QStringLiteral("save-a-reviewed.pdf"))),
                 *PdfDocument::openFile(folder.filePath(QStringLiteral("save-b-reviewed.pdf"))));
    // QSKIP ends the test here, so every check that does not need the tool has to stand above this
    // line.
    if (!viewertest::qpdfAvailable())
        QSKIP("qpdf is not installed");
    QVERIFY(viewertest::qpdfCheck(firstFile_));
    QVERIFY(viewertest::qpdfCheck(secondFile_));
    bool ok = false;
    // Counts the markups with a second, independent reader, so the result does not rest on the
    // engine that wrote them.
    QCOMPARE(viewertest::annotationsByQpdf(secondFile_, &ok).size(), 3);
    QVERIFY(ok);
}

void DifferenceReviewTest::leavingWithoutSavingLeavesTheFiles()
{
    QVERIFY(open(QStringLiteral("discard"), firstBytes_, secondBytes_));
    QCOMPARE(mark(), 6);
    QPointer<ComparisonWorkspace> workspace(workspace_);
    // Emits the bar's own signal, which takes the same path as the user's going back.
    Q_EMIT workspace_->findChild<TopBar *>()->backRequested();
    // Read without waiting: the prompt has to be up by the time the signal's handlers return.
    auto *prompt = qobject_cast<UnsavedChangesDialog *>(workspace_->saving()->leavePrompt());
    QVERIFY(prompt);
    prompt->discardButton()->click();
    TRY_VERIFY(!stack_->isShown(workspace));
    QCOMPARE(viewertest::readFile(firstFile_), firstBytes_);
    QCOMPARE(viewertest::readFile(secondFile_), secondBytes_);
}

void DifferenceReviewTest::reviewedCopiesLeaveTheFilesAlone()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // From the menu: the folder asked for, starting beside the first file.
    const auto chooser = std::make_shared<FolderChooser>(folder.path());
    chooser_ = chooser;
    QVERIFY(open(QStringLiteral("copies"), firstBytes_, secondBytes_));
    workspace_->differencesBar()->saveReviewedCopiesAction()->trigger();
    // Checked straight after the trigger, so the folder has to be asked for within that call and
    // not once the comparison is done.
    QCOMPARE(chooser->started, QFileInfo(firstFile_).absolutePath());
    TRY_VERIFY(QFile::exists(folder.filePath(QStringLiteral("copies-b-reviewed.pdf"))) &&
               QFile::exists(folder.filePath(QStringLiteral("copies-a-reviewed.pdf"))));
    // Written again through the call, to see that it succeeded: the copies are there now, so
    // the user is asked first.
    std::optional<QString> error;
    workspace_->differenceReview()->saveReviewedCopiesTo(folder.path(),
                                                         [&](const QString &e) { error = e; });
    TRY_VERIFY(workspace_->differenceReview()->prompt());
    auto *replace =
        workspace_->differenceReview()->prompt()->findChild<QPushButton *>("replaceButton");
    // Replacing is offered here because the files in the way are earlier copies; when an open file
    // is in the way, the button is missing.
    QVERIFY(replace);
    replace->click();
    TRY_VERIFY(error.has_value());
    QCOMPARE(*error, QString());
    QCOMPARE(viewertest::readFile(firstFile_), firstBytes_);
    QCOMPARE(viewertest::readFile(secondFile_), secondBytes_);
    // Nothing unsaved: the panels' documents did not change.
    QVERIFY(!workspace_->saving()->hasUnsavedChanges());
    // The markups went into the copies only; the document in the panel has none.
    QCOMPARE(workspace_->firstController()->annotationCount(), 0);
    const QString firstCopy = QDir(folder.path()).filePath(QStringLiteral("copies-a-reviewed.pdf"));
    const QString secondCopy =
        QDir(folder.path()).filePath(QStringLiteral("copies-b-reviewed.pdf"));
    QVERIFY(viewertest::readFile(firstCopy).startsWith(firstBytes_));
    checkMarkups(*PdfDocument::openFile(firstCopy), *PdfDocument::openFile(secondCopy));
    if (viewertest::qpdfAvailable()) {
        QVERIFY(viewertest::qpdfCheck(firstCopy));
        QVERIFY(viewertest::qpdfCheck(secondCopy));
    }
    // The folder is dropped and only the last suffix is split off, so "report.v2" stays whole.
    QCOMPARE(DifferenceReview::reviewedName(QStringLiteral("/x/report.v2.pdf")),
             QStringLiteral("report.v2-reviewed.pdf"));
}

// The second file is named like the first one's copy (or like it but for case, as on a stick):
// the copies go elsewhere, both open files stay as they were.
void DifferenceReviewTest::reviewedCopiesNeverReplaceAnOpenFile_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");
    QTest::addColumn<QString>("firstCopy");
    QTest::addColumn<QString>("secondCopy");
    // The copy of report.pdf would be report-reviewed.pdf, which is the open second file, so it
    // becomes report-reviewed-2.pdf. The second file's own copy gets the ending once more, and
    // that name is free.
    QTest::newRow("second is the first's copy") << "report.pdf"
                                                << "report-reviewed.pdf"
                                                << "report-reviewed-2.pdf"
                                                << "report-reviewed-reviewed.pdf";
    QTest::newRow("first is the second's copy") << "memo-reviewed.pdf"
                                                << "memo.pdf"
                                                << "memo-reviewed-reviewed.pdf"
                                                << "memo-reviewed-2.pdf";
    // Case-reviewed.pdf and case-REVIEWED.pdf count as the same name even where the file system
    // tells them apart, so the first copy moves on to "-2". The second copy keeps the spelling of
    // its source.
    QTest::newRow("only the case differs") << "Case.pdf"
                                           << "case-REVIEWED.pdf"
                                           << "Case-reviewed-2.pdf"
                                           << "case-REVIEWED-reviewed.pdf";
}

void DifferenceReviewTest::reviewedCopiesNeverReplaceAnOpenFile()
{
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);
    QFETCH(QString, firstCopy);
    QFETCH(QString, secondCopy);
    QVERIFY(openFiles(firstName, secondName, firstBytes_, secondBytes_));
    std::optional<QString> error;
    // Saved into the folder that holds the open files themselves, which is what makes the names
    // collide.
    workspace_->differenceReview()->saveReviewedCopiesTo(dir_.path(),
                                                         [&](const QString &e) { error = e; });
    TRY_VERIFY(workspace_->differenceReview()->prompt());
    QDialog *prompt = workspace_->differenceReview()->prompt();
    // An open file cannot be replaced: only new names or nothing.
    QVERIFY(!prompt->findChild<QPushButton *>("replaceButton"));
    auto *rename = prompt->findChild<QPushButton *>("newNamesButton");
    // Being the default button, new names are also what pressing Enter chooses.
    QVERIFY(rename && rename->isDefault());
    rename->click();
    TRY_VERIFY(error.has_value());
    QCOMPARE(*error, QString());
    QCOMPARE(viewertest::readFile(firstFile_), firstBytes_);
    QCOMPARE(viewertest::readFile(secondFile_), secondBytes_);
    checkMarkups(*PdfDocument::openFile(dir_.filePath(firstCopy)),
                 *PdfDocument::openFile(dir_.filePath(secondCopy)));
    // `dir_` lasts for the whole run, so each row removes what it made; a failed removal would
    // also show that a copy had not been written under the expected name.
    for (const QString &copy : {firstCopy, secondCopy})
        QVERIFY(QFile::remove(dir_.filePath(copy)));
    QVERIFY(QFile::remove(firstFile_) && QFile::remove(secondFile_));
}

void DifferenceReviewTest::reviewedCopiesReplaceOnlyWhenAgreed_data()
{
    // `answer` is the object name of the button to press, and `replaced` tells whether the file
    // already in the folder loses its contents.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("cancel") << "cancelButton" << false;
    QTest::newRow("new names") << "newNamesButton" << false;
    QTest::newRow("replace") << "replaceButton" << true;
}

void DifferenceReviewTest::reviewedCopiesReplaceOnlyWhenAgreed()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    QVERIFY(open(QStringLiteral("there"), firstBytes_, secondBytes_));
    QTemporaryDir folder;
    // Exactly the name the first document's copy would take, while the second copy's name stays
    // free, so only one of the two is in the way.
    const QString unrelated = folder.filePath(QStringLiteral("there-a-reviewed.pdf"));
    const QByteArray mine("someone else's file");
    QVERIFY(viewertest::writeFile(unrelated, mine));
    std::optional<QString> error;
    workspace_->differenceReview()->saveReviewedCopiesTo(folder.path(),
                                                         [&](const QString &e) { error = e; });
    TRY_VERIFY(workspace_->differenceReview()->prompt());
    auto *button = workspace_->differenceReview()->prompt()->findChild<QPushButton *>(answer);
    QVERIFY(button);
    button->click();
    TRY_VERIFY(error.has_value());
    // Cancelling is reported with a value of its own, so a caller can tell it from success, which
    // is an empty text.
    QCOMPARE(*error, answer == "cancelButton" ? DifferenceReview::Cancelled : QString());
    // Compares two truths: the old contents are still there exactly when the row says the file is
    // not replaced.
    QCOMPARE(viewertest::readFile(unrelated) == mine, !replaced);
    if (answer == "newNamesButton")
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("there-a-reviewed-2.pdf"))));
    // The second copy's name was free, so it is written unchanged for both agreeing answers; only
    // the taken name moves on to "-2". Cancelling writes neither copy.
    QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("there-b-reviewed.pdf"))),
             answer != "cancelButton");
}

// A file that comes to a free name while the question is open is not replaced: nothing is
// written, and the message names it.
void DifferenceReviewTest::reviewedCopiesNeverReplaceAFileThatCameMeanwhile()
{
    QVERIFY(open(QStringLiteral("came"), firstBytes_, secondBytes_));
    QTemporaryDir folder;
    QVERIFY(viewertest::writeFile(folder.filePath(QStringLiteral("came-a-reviewed.pdf")), "old"));
    std::optional<QString> error;
    workspace_->differenceReview()->saveReviewedCopiesTo(folder.path(),
                                                         [&](const QString &e) { error = e; });
    TRY_VERIFY(workspace_->differenceReview()->prompt());
    // The name the first copy would move on to, since the plain one is taken. The file must appear
    // after the prompt is up and before the button is clicked, or the review would already have
    // seen it when it asked.
    const QString arrived = folder.filePath(QStringLiteral("came-a-reviewed-2.pdf"));
    const QByteArray theirs("arrived while the question was open");
    QVERIFY(viewertest::writeFile(arrived, theirs));
    auto *rename =
        workspace_->differenceReview()->prompt()->findChild<QPushButton *>("newNamesButton");
    QVERIFY(rename);
    rename->click();
    TRY_VERIFY(error.has_value());
    QVERIFY2(error->contains(QStringLiteral("came-a-reviewed-2.pdf")), qPrintable(*error));
    QCOMPARE(viewertest::readFile(arrived), theirs);
    // Both copies or none: the second one is not written either, although its own name was free.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("came-b-reviewed.pdf"))));
}

// A document that cannot be read: the review says why at once and its menu items are off.
void DifferenceReviewTest::reviewedCopiesAfterAFailedComparisonSayWhy()
{
    // The last argument skips the wait for both documents, because the second one can never be
    // read.
    QVERIFY(openFiles(QStringLiteral("broken-a.pdf"), QStringLiteral("broken-b.pdf"), firstBytes_,
                      QByteArray("not a PDF at all"), false));
    workspace_->differences()->ensureCompared();
    TRY_VERIFY(workspace_->differences()->state().error.has_value());
    // The menu may follow the failed state a little later, so this waits for the first item; the
    // second is then expected to be off as well.
    QTRY_VERIFY(!workspace_->differencesBar()->saveReviewedCopiesAction()->isEnabled());
    QVERIFY(!workspace_->differencesBar()->markDifferencesAction()->isEnabled());
    std::optional<QString> error;
    workspace_->differenceReview()->saveReviewedCopiesTo(dir_.path(),
                                                         [&](const QString &e) { error = e; });
    // No waiting here: the callback has to run before saveReviewedCopiesTo() returns.
    QVERIFY(error.has_value());
    QCOMPARE(*error, DifferenceReview::Cancelled);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("broken-a-reviewed.pdf"))));
}

void DifferenceReviewTest::manyMarkupsAreAddedOnlyWhenAgreed_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("added");
    // 270 lines changed: a highlight in each document per line.
    QTest::newRow("cancel adds nothing") << "cancelButton" << 0;
    // 270 lines times two documents make 540 markups.
    QTest::newRow("agree adds them all") << "addMarkupsButton" << 540;
}

void DifferenceReviewTest::manyMarkupsAreAddedOnlyWhenAgreed()
{
    QFETCH(QString, answer);
    QFETCH(int, added);
    QVERIFY(open(QStringLiteral("many"), manyFirstBytes_, manySecondBytes_));
    std::optional<int> result;
    workspace_->differenceReview()->markDifferences([&](int n) { result = n; });
    TRY_VERIFY(workspace_->differenceReview()->prompt());
    QCOMPARE(workspace_->differenceReview()->prompt()->windowTitle(),
             QStringLiteral("Add 540 markups?"));
    // While the question is open the callback has not run and nothing has been added, so the
    // number in the title is known before any markup exists.
    QVERIFY(!result);
    QCOMPARE(workspace_->firstController()->annotationCount(), 0);
    workspace_->differenceReview()->prompt()->findChild<QPushButton *>(answer)->click();
    TRY_VERIFY(result.has_value());
    // Cancelling still runs the callback, with 0, so a caller waiting for the answer is not left
    // hanging.
    QCOMPARE(*result, added);
    QCOMPARE(workspace_->firstController()->annotationCount() +
                 workspace_->secondController()->annotationCount(),
             added);
    QCOMPARE(workspace_->saving()->hasUnsavedChanges(), added > 0);
}

void DifferenceReviewTest::textsFollowTheLanguage()
{
    // Set before the workspace is opened, so that its menu texts and the markups it writes are
    // both German.
    AppStrings::init(AppLocalizations::load(QStringLiteral("de")));
    QVERIFY(open(QStringLiteral("german"), firstBytes_, secondBytes_));
    QCOMPARE(mark(), 6);
    const QVector<AnnotationInfo> b = workspace_->secondController()->document()->allAnnotations();
    // Back to English before the texts are checked, so a failed check below cannot leave German
    // behind for the next test. The list `b` and the menu entry keep the texts they were given
    // before.
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    QVERIFY(byContents(b, QStringLiteral("Vorher: p1l3b")));
    const AnnotationInfo *note =
        byContents(b, QStringLiteral("Seite 3 des ersten Dokuments wurde hier entfernt"));
    QVERIFY(note);
    QCOMPARE(note->subject, QStringLiteral("Entfernte Seiten"));
    // The author is the same in every language; only contents and subject are translated.
    QCOMPARE(note->author, QStringLiteral("Tandrel"));
    QCOMPARE(workspace_->differencesBar()->markDifferencesAction()->text(),
             QStringLiteral("Unterschiede in beiden Dateien markieren"));
}

void DifferenceReviewTest::chosenColoursAreUsedAndKept()
{
    QVERIFY(open(QStringLiteral("colours"), firstBytes_, secondBytes_));
    DifferenceReview *review = workspace_->differenceReview();
    DifferenceColorsDialog dialog(review->colors());
    // Without this connection the dialog would change only its own display; a chosen colour
    // reaches the review through this signal.
    connect(&dialog, &DifferenceColorsDialog::colorsChosen, review, &DifferenceReview::setColors);
    // Row 0 is the deleted words; its first swatch is the default.
    ColorSwatch *swatch = dialog.swatches(0).at(3);
    // The swatch must differ from the current colour, or the click would prove nothing.
    QVERIFY(swatch->color() != review->colors().deleted);
    swatch->click();
    // The choice takes effect with the click; the dialog does not have to be closed first.
    QCOMPARE(review->colors().deleted, swatch->color());
    // The outline marks the chosen swatch and has to move: on at index 3, gone from the default at
    // index 0.
    QVERIFY(dialog.swatches(0).at(3)->outline().isValid());
    QVERIFY(!dialog.swatches(0).at(0)->outline().isValid());
    QCOMPARE(mark(), 6);
    // In the first document both strikeouts, the deleted word and the removed page, use the colour
    // for deletions, and the one highlight keeps the colour for changes. rgb() leaves the alpha
    // out, so opacity does not count here.
    for (const auto &annotation : workspace_->firstController()->annotations()) {
        if (annotation->kind() == QLatin1String("StrikethroughAnnotation"))
            QCOMPARE(annotation->color().rgb(), swatch->color().rgb());
        else
            QCOMPARE(annotation->color().rgb(), review->colors().changed.rgb());
    }
    // The next workspace starts with the colour chosen here.
    QVERIFY(open(QStringLiteral("colours2"), firstBytes_, secondBytes_));
    // Asks the new workspace for its review, because `review` belonged to the one just replaced.
    // The swatch is still valid, as its dialog lives until the end of the test.
    QCOMPARE(workspace_->differenceReview()->colors().deleted, swatch->color());
    // The chosen colour outlives its workspace, so it is set back to the default value here;
    // otherwise workspaces opened later would start with it.
    workspace_->differenceReview()->setColors({});
}

// Supplies main() with the application object that the widgets need. The include after it is
// required because the Q_OBJECT class is declared in a .cpp file, so its generated code has to be
// compiled in here.
QTEST_MAIN(DifferenceReviewTest)
#include "difference_review_test.moc"
