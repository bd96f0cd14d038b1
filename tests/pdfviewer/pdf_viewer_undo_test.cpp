// Undo and redo through the controller: each kind of edit taken back and made again, read back
// from the saved file by qpdf; a comment written into the file taken out of it; the history
// across a save and after a new edit.
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using tandrel::pdf::AnnotationRequest;
using tandrel::pdf::MarkupKind;
using tandrel::pdf::testing::FixturePage;

namespace {
// Baselines in PDF coordinates, counted up from the bottom of the page. wordAt turns them into the
// displayed coordinates that the controller takes.
const QPointF AlphaAt(72, 700), BetaAt(72, 600), GammaAt(300, 600);
const QColor Yellow(0xFF, 0xEB, 0x3B), Blue(0x21, 0x96, 0xF3), Green(0x4C, 0xAF, 0x50);

// Two pages with the same words. wordAt picks from the first one, while the second gives the text
// note a page index other than 0.
QByteArray wordsPdf()
{
    QVector<FixturePage> pages(2);
    for (FixturePage &page : pages)
        page.words = {{"Alpha", AlphaAt, 12}, {"Beta", BetaAt, 12}, {"Gamma", GammaAt, 12}};
    return tandrel::pdf::testing::makePdf(pages);
}

PdfTextSelection wordAt(PdfViewerController &controller, QPointF pdfPoint)
{
    // The given point is the start of the word's baseline, on the edge of its letters. 8 to the
    // right and 4 up, as displayed y grows downwards, lands inside the word: Alpha's point moves
    // from x 72 to 80.
    const QPointF at = tandrel::pdf::testing::displayedPoint({}, pdfPoint) + QPointF(8, -4);
    // A selection that fails comes back empty instead of stopping here, so a missed word shows up
    // only later, in what the file holds.
    return testwait::await<PdfTextSelection>([&](auto done) {
               controller.selectWord({0, at}, done);
           })
        .value_or(PdfTextSelection());
}

QString writeNow(const QString &path, const tandrel::SavedFile &bytes)
{
    // An empty string means written; other text is the reason it was not.
    return viewertest::writeFile(path, bytes.joined()) ? QString() : QStringLiteral("not written");
}

// Everything posted so far has run and its result reached the controller.
bool settle(PdfViewerController &controller)
{
    // Shared and atomic because the job sets it from the queue, and may do so after a timeout has
    // already ended this function.
    auto reached = std::make_shared<std::atomic<bool>>(false);
    auto hold = controller.holdQueue();
    hold->run([reached] { *reached = true; });
    if (!testwait::until([&] { return reached->load(); }))
        return false;
    hold.reset();
    // The job having run does not mean its results have arrived. Qt delivers queued calls to one
    // object in the order they were posted, so this call runs behind the results posted to the
    // controller before it.
    bool delivered = false;
    QMetaObject::invokeMethod(
        &controller, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    return testwait::until([&] { return delivered; });
}

// Save Annotations' way: the bytes written over the file on the document's queue.
bool saveToFile(PdfViewerController &controller)
{
    // Waits for the outcome, so that a fileHolds after a true result reads the finished file.
    return testwait::await<PdfViewerController::SaveOutcome>(
               [&](auto done) { controller.writeSave(nullptr, &writeNow, done); })
        .ok();
}

// The file's annotations as qpdf reads them, one "Subtype page colour text" each, sorted.
QStringList fileHolds(const QString &path)
{
    bool ok = false;
    QStringList out;
    // A yellow highlight with the comment "a" on the first page becomes "Highlight 0 #ffeb3b a".
    // Colour and contents go into the last arg together, so a percent sign in the contents is not
    // taken for a placeholder.
    for (const viewertest::ReadBack &r : viewertest::annotationsByQpdf(path, &ok))
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.subtype)
                   .arg(r.page)
                   .arg(r.color.isValid() ? r.color.name() : QStringLiteral("none"), r.contents);
    // Keeps an unreadable file from passing for one without annotations, which gives an empty
    // list.
    if (!ok)
        out << QStringLiteral("qpdf refused the file");
    // Undo and redo may put an annotation back at another place in the page's list; only the set
    // of annotations is compared.
    out.sort();
    return out;
}

AnnotationRequest markupRequest(PdfViewerController &controller, QPointF word, MarkupKind kind)
{
    AnnotationRequest request;
    request.kind = kind;
    // value(0) yields empty quads when no word was selected, where indexing would assert.
    request.quads = wordAt(controller, word).pages.value(0).quads;
    request.color = Green;
    request.author = QStringLiteral("Tandrel");
    return request;
}
} // namespace

// Qt Test runs init before each test function and each data row, so each starts from a fresh file
// without annotations. Expectations are checked in the saved file as well as in the controller.
class PdfViewerUndoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void eachEditUndoneAndRedone_data();
    void eachEditUndoneAndRedone();
    void newEditDropsTheRedo();
    void undoneCommentLeavesTheFile();
    void undoAfterSaveIsUnsaved();

private:
    // Replacing it in init deletes the previous run's directory along with its file.
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void PdfViewerUndoTest::init()
{
    // A skip in init skips the test function about to run, so a machine without qpdf reports
    // skips, not passes.
    if (!viewertest::qpdfAvailable())
        QSKIP("qpdf is not installed");
    dir_ = std::make_unique<QTemporaryDir>();
    file_ = dir_->filePath("words.pdf");
    QVERIFY(viewertest::writeFile(file_, wordsPdf()));
}

void PdfViewerUndoTest::eachEditUndoneAndRedone_data()
{
    // The strings choose the branch in the test. "batch" has no comparison of its own and takes
    // the final else, as would a misspelt name.
    QTest::addColumn<QString>("edit");
    QTest::newRow("markup added") << "add";
    QTest::newRow("recoloured") << "recolour";
    QTest::newRow("text changed") << "retext";
    QTest::newRow("deleted") << "delete";
    QTest::newRow("panel cleared") << "clear";
    QTest::newRow("differences marked (one step)") << "batch";
    QTest::newRow("recoloured twice (two steps)") << "recolour twice";
}

void PdfViewerUndoTest::eachEditUndoneAndRedone()
{
    QFETCH(QString, edit);
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 0));
    // Two markups saved before: the state every undo must return to.
    controller.highlight().color = Yellow;
    controller.addMarkup(MarkupKind::Highlight, wordAt(controller, AlphaAt), QStringLiteral("a"));
    controller.addMarkup(MarkupKind::Underline, wordAt(controller, BetaAt), QString());
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    // Taken from the file, so an undo has to restore colour and text as written, not just the
    // number of annotations.
    const QStringList before = fileHolds(file_);
    // Also rules out a refusal by qpdf, which would give a single line.
    QCOMPARE(before.size(), 2);
    const quint64 undone = controller.editRevision();
    QVERIFY(controller.canUndo()); // saving keeps the history
    // How many undos the edit must need. The two markups above are still in the history, so one
    // undo too many would remove the Beta underline and one too few would leave part of the edit.
    int steps = 1;

    const auto first = controller.annotationAt(0);
    if (edit == "add") {
        controller.addMarkup(MarkupKind::StrikeOut, wordAt(controller, GammaAt), QString());
    } else if (edit == "recolour") {
        first->setColor(Blue);
    } else if (edit == "recolour twice") {
        // Two recolours in a row, with no settle between them, must stay two steps and not merge
        // into one.
        first->setColor(Blue);
        first->setColor(Green);
        steps = 2;
    } else if (edit == "retext") {
        first->setText(QStringLiteral("Größe prüfen"));
    } else if (edit == "delete") {
        controller.removeAnnotation(first);
    } else if (edit == "clear") {
        // Joins the removals into one step until it goes out of scope at the end of this branch,
        // before the undo. The loop relies on annotationCount() falling within each removal, as no
        // events are processed in between.
        PdfViewerController::UndoGroup group(&controller);
        while (controller.annotationCount() > 0)
            controller.removeAnnotationAt(0);
    } else {
        // One call with two requests must be one step, so a single undo has to take both markups
        // out.
        controller.addAnnotations({markupRequest(controller, GammaAt, MarkupKind::Highlight),
                                   markupRequest(controller, GammaAt, MarkupKind::StrikeOut)});
    }
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    const QStringList after = fileHolds(file_);
    // An edit without effect would make the comparisons below pass without proving anything.
    QVERIFY2(after != before, qPrintable(after.join('\n')));

    for (int i = 0; i < steps; ++i)
        controller.undo();
    QVERIFY(controller.canRedo());
    QVERIFY(settle(controller));
    QVERIFY(controller.hasEditsAfter(undone)); // an undo is an unsaved edit
    QVERIFY(saveToFile(controller));
    QCOMPARE(fileHolds(file_), before);
    QCOMPARE(controller.annotationCount(), 2);

    for (int i = 0; i < steps; ++i)
        controller.redo();
    // Nothing is left after the same number of redos, so the edit made no extra steps.
    QVERIFY(!controller.canRedo());
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    QCOMPARE(fileHolds(file_), after);

    // Back once more: a markup made again is undone by the same step.
    for (int i = 0; i < steps; ++i)
        controller.undo();
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    QCOMPARE(fileHolds(file_), before);
}

void PdfViewerUndoTest::newEditDropsTheRedo()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 0));
    // Attached before the first edit so that its signal is counted too.
    QSignalSpy changed(&controller, &PdfViewerController::undoStateChanged);
    QVERIFY(!controller.canUndo() && !controller.canRedo());
    controller.addMarkup(MarkupKind::Highlight, wordAt(controller, AlphaAt), QStringLiteral("a"));
    // Undone before the queue reached the markup: it never shows.
    controller.undo();
    QVERIFY(controller.canRedo() && !controller.canUndo());
    QVERIFY(settle(controller));
    QCOMPARE(controller.annotationCount(), 0);
    // One change for the added markup and one for its undo; further signals are allowed.
    QVERIFY(changed.count() >= 2);

    controller.addMarkup(MarkupKind::Underline, wordAt(controller, BetaAt), QStringLiteral("b"));
    QVERIFY(!controller.canRedo());
    controller.redo(); // nothing to redo
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    // Had the redo brought back the dropped markup, a Highlight line would stand here as well.
    QCOMPARE(fileHolds(file_),
             QStringList{"Underline 0 " + controller.underline().color.name() + " b"});
}

void PdfViewerUndoTest::undoneCommentLeavesTheFile()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 0));
    // An unsaved markup stays unsaved across the comment's writes.
    controller.addMarkup(MarkupKind::Highlight, wordAt(controller, AlphaAt), QStringLiteral("a"));
    // The revision with just the highlight unsaved. Undoing the comment must come back to exactly
    // this number.
    const quint64 markup = controller.editRevision();
    testwait::Answer<tandrel::pdf::AnnotationInfo> note;
    // Unlike a markup, the note is given a writer and reaches the file without a saveToFile.
    controller.addTextNote(1, QPointF(100, 100),
                           {QStringLiteral("Kommentar"), QStringLiteral("User"), {}, Blue},
                           &writeNow, note.completion());
    QVERIFY(note.wait());
    QVERIFY2(note.ok(), qPrintable(note.error()));
    QVERIFY(settle(controller));
    const QStringList written = fileHolds(file_);
    // The highlight is missing here on purpose: writing the comment must not save other pending
    // edits.
    QCOMPARE(written, QStringList{"Text 1 " + Blue.name() + " Kommentar"});

    controller.undo(); // the comment: out of the file at once
    QVERIFY(settle(controller));
    QCOMPARE(fileHolds(file_), QStringList());
    QCOMPARE(controller.editRevision(), markup); // nothing new to save
    // The highlight, still in the viewer though not in the file.
    QCOMPARE(controller.annotationCount(), 1);

    controller.redo(); // written again
    QVERIFY(settle(controller));
    QCOMPARE(fileHolds(file_), written);
    QCOMPARE(controller.annotationCount(), 2);

    // Steps go back newest first: this one takes the note out of the file, the next one the
    // highlight out of the viewer.
    controller.undo();
    controller.undo(); // and the markup
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    QCOMPARE(fileHolds(file_), QStringList());
    QCOMPARE(controller.annotationCount(), 0);
}

void PdfViewerUndoTest::undoAfterSaveIsUnsaved()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 0));
    controller.addMarkup(MarkupKind::Highlight, wordAt(controller, AlphaAt), QStringLiteral("a"));
    QVERIFY(settle(controller));
    QVERIFY(saveToFile(controller));
    // Marks the saved state; hasEditsAfter compares against it before and after the undo.
    const quint64 saved = controller.editRevision();
    QVERIFY(!controller.hasEditsAfter(saved));
    QCOMPARE(fileHolds(file_).size(), 1);

    controller.undo();
    QVERIFY(controller.hasEditsAfter(saved));
    QVERIFY(settle(controller));
    QCOMPARE(fileHolds(file_).size(), 1); // only a save writes it
    QVERIFY(saveToFile(controller));
    QCOMPARE(fileHolds(file_), QStringList());

    // Another document drops the history.
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(!controller.canUndo() && !controller.canRedo());
}

// The class is declared in this .cpp, so its moc output has to be included below.
QTEST_MAIN(PdfViewerUndoTest)
#include "pdf_viewer_undo_test.moc"
