// Markups through the controller, annotations already in the file, and saving: what is
// written is read back by qpdf, and nothing written by anyone meanwhile is lost.
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/save_transaction.h"
#include "tests/common/test_wait.h"
#include "viewer_test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using tandrel::pdf::MarkupKind;
using tandrel::pdf::PdfDocument;
using tandrel::pdf::testing::FixturePage;
using viewertest::ReadBack;

namespace {
// Baseline starts in PDF page space, where y grows upwards. Beta and Gamma share the baseline y =
// 600 and differ in x, so a markup on one must not reach the other.
const QPointF AlphaAt(72, 700), BetaAt(72, 600), GammaAt(300, 600);

// Three pages with the same words at the same places, so a point taken from the constants above is
// valid on page index 0, 1 or 2.
QByteArray wordsPdf()
{
    QVector<FixturePage> pages(3);
    for (FixturePage &page : pages)
        page.words = {{"Alpha", AlphaAt, 12}, {"Beta", BetaAt, 12}, {"Gamma", GammaAt, 12}};
    return tandrel::pdf::testing::makePdf(pages);
}

// The word whose baseline starts at `pdfPoint` on page 0.
PdfTextSelection wordAt(PdfViewerController &controller, QPointF pdfPoint, int page = 0)
{
    // A default page supplies the geometry for the conversion. That holds for the pages of
    // wordsPdf(), which change nothing but the words.
    FixturePage geometry;
    // Displayed coordinates grow downwards, so the offset goes 8 to the right and 4 up from the
    // baseline start. That puts the hit inside the word instead of on its lower left corner.
    const QPointF at = tandrel::pdf::testing::displayedPoint(geometry, pdfPoint) + QPointF(8, -4);
    // The selection is answered through a completion, so await turns it into a return value. An
    // answer without a value becomes an empty selection, which the caller notices as missing text
    // or a missing markup.
    return testwait::await<PdfTextSelection>([&](auto done) {
               controller.selectWord({page, at}, done);
           })
        .value_or(PdfTextSelection());
}

// Adds a markup over one word and waits for the controller to announce it. The result is the very
// object carried by the signal, or null when no signal came in time, so callers wrap the call in
// QVERIFY.
std::shared_ptr<PdfViewerAnnotation> addMarkup(PdfViewerController &controller, MarkupKind kind,
                                               QPointF word, int page = 0)
{
    // The spy must exist before the request. QSignalSpy::wait() reports emissions that happen
    // while it waits, so this counts on the signal arriving from the event loop and not from
    // within addMarkup.
    QSignalSpy added(&controller, &PdfViewerController::annotationAdded);
    controller.addMarkup(kind, wordAt(controller, word, page));
    if (!added.wait(testwait::kUntilDone))
        return nullptr;
    return added.first().first().value<std::shared_ptr<PdfViewerAnnotation>>();
}

// Plays another program: it opens the bytes on disk as a separate PdfDocument, so a controller's
// unsaved markups are not in what it writes. The note goes on page index 1. A QVERIFY that fails
// here leaves this helper alone; the calling test is marked as failed but runs on.
void writeOutsideComment(const QString &path, const QString &text)
{
    auto doc = PdfDocument::open(viewertest::readFile(path));
    doc->addTextNote(1, QPointF(100, 100), text, "User", "Comment", QColor(0xFF, 0xEB, 0x3B));
    QVERIFY(viewertest::writeFile(path, doc->save()));
}

// Sorted, so that comparisons do not depend on the order in the file; expected lists must
// therefore be alphabetical. Duplicates are kept, so a markup written twice shows up as a longer
// list.
QStringList subtypes(const QVector<ReadBack> &list)
{
    QStringList out;
    for (const ReadBack &r : list)
        out.append(r.subtype);
    out.sort();
    return out;
}

// Two pages whose xref is sound, with two faults that only show once the font is read: the
// font's object header is broken, which makes the engine rebuild the xref from a scan of the
// file, and the scan then also finds a stray copy of the page tree with no pages (the shape of
// a damaged file the fuzzer found: another PDF's objects pasted over the middle of one). A
// full rewrite of the rebuilt document has no pages.
QByteArray pdfThatSavesWithoutPages()
{
    QByteArray out("%PDF-1.4\n");
    // Indexed by object number: slots 1 to 7 are filled by object(), and slot 0 stays unused
    // because the xref's entry 0 is the fixed free entry.
    QVector<qsizetype> offsets(8, 0);
    // Notes the offset before anything of the object is written, so the xref points at the header
    // even where `header` replaces the regular "n 0 obj" line.
    const auto object = [&](int n, const QByteArray &body, const char *header = nullptr) {
        offsets[n] = out.size();
        out += header ? QByteArray(header) : QByteArray::number(n) + " 0 obj\n";
        out += body + "\nendobj\n";
    };
    const QByteArray content("BT /F1 12 Tf 72 700 Td (Alpha) Tj ET");
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    object(2, "<< /Type /Pages /Kids [4 0 R 6 0 R] /Count 2 >>");
    // The xref entry for object 3 is correct, but what stands there reads "3 0 bad", so the fault
    // stays hidden until this object is loaded.
    object(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", "3 0 bad\n");
    // Each page is followed by its content stream: page 4 uses object 5 and page 6 uses object 7.
    for (int page : {4, 6}) {
        object(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font "
                     "<< /F1 3 0 R >> >> /Contents " +
                         QByteArray::number(page + 1) + " 0 R >>");
        object(page + 1, "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                             content + "\nendstream");
    }
    // Appended without object(), so offsets[2] still leads to the real page tree with two pages. A
    // scan through the file meets this empty tree as a later definition of the same object.
    out += "2 0 obj\n<< /Type /Pages /Kids [ ] /Count 0 >>\nendobj\n";
    // Has to be taken before the table is appended, since startxref must give the position of the
    // word "xref".
    const qsizetype xref = out.size();
    // A classic xref entry is exactly 20 bytes long, including the blank before the line end.
    // Object 1 begins right after the 9 bytes of the header line, so its entry reads "0000000009
    // 00000 n ".
    out += "xref\n0 8\n0000000000 65535 f \n";
    for (int n = 1; n < 8; ++n)
        out += QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n";
    out +=
        "trailer\n<< /Size 8 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// PDF keeps colour components as fractions of 1, so a value may come back one step off: 200 read
// as 199 still matches, 198 does not. Alpha is not compared.
bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}
} // namespace

// QTest calls init() before each test function and each data row, so tests share no files and can
// run alone or in any order. Every test makes its own controllers.
class PdfViewerAnnotationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void markupsAddRecolourRemoveAndSave();
    void annotationsInTheFileAreListed();
    void saveKeepsWhatOthersWroteMeanwhile_data();
    void saveKeepsWhatOthersWroteMeanwhile();
    void saveTwiceWithEditsBetween();
    void unwrittenSaveIsReplayedLater();
    void viewKeepsItsPlaceAcrossSave();
    void outsideCommentAppearsWhileOpen();
    void saveAnswersOnTheUiThread();
    void saveWhoseBytesNoLongerOpenIsRefused();
    void saveThatWouldLoseANoteIsRefused();
    void saveOverAnUnreadableNewerFileIsRefused_data();
    void saveOverAnUnreadableNewerFileIsRefused();
    void refusedSaveDoesNotBlockTheNext();
    void twoDocumentsSavedTogether_data();
    void twoDocumentsSavedTogether();

private:
    // Owns the folder that holds file_ and whatever else a test writes; the folder is deleted
    // along with this object.
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void PdfViewerAnnotationsTest::init()
{
    // A skip inside init() also skips the test that was about to run. The results are read back
    // through qpdf, so without it there is nothing to compare with.
    if (!viewertest::qpdfAvailable())
        QSKIP("qpdf is not installed");
    // Replacing the object removes the previous test's folder, so no file from an earlier row is
    // found again.
    dir_ = std::make_unique<QTemporaryDir>();
    file_ = dir_->filePath("words.pdf");
    QVERIFY(viewertest::writeFile(file_, wordsPdf()));
}

// Takes three markups through their life in one session: added, one recoloured, one removed, one
// given a text. Then it compares the controller's collection with what qpdf finds in the saved
// bytes.
void PdfViewerAnnotationsTest::markupsAddRecolourRemoveAndSave()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 0));
    const QByteArray original = viewertest::readFile(file_);
    const QColor green(10, 200, 30);
    // Must be set before the highlight is added, because a new markup takes the colour its tool
    // has at that time.
    controller.highlight().color = green;

    // Checks the hit point itself first; if it missed the word, the markup checks below would fail
    // for a reason that has nothing to do with markups.
    QCOMPARE(wordAt(controller, AlphaAt).text(), QStringLiteral("Alpha"));
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, AlphaAt);
    const auto underline = addMarkup(controller, MarkupKind::Underline, BetaAt);
    const auto strike = addMarkup(controller, MarkupKind::StrikeOut, GammaAt);
    QVERIFY(highlight && underline && strike);
    QCOMPARE(highlight->kind(), QStringLiteral("HighlightAnnotation"));
    QCOMPARE(underline->kind(), QStringLiteral("UnderlineAnnotation"));
    QCOMPARE(strike->kind(), QStringLiteral("StrikethroughAnnotation"));
    QVERIFY(near(highlight->color(), green));
    QVERIFY(near(strike->color(), controller.strikethrough().color));
    // pageNumber() counts from 1 while the calls take an index from 0, so page index 0 is reported
    // as 1.
    QCOMPARE(highlight->pageNumber(), 1);
    // A markup without a comment has no text at all, which is different from having an empty one.
    QVERIFY(!highlight->text().has_value());
    QCOMPARE(controller.annotationCount(), 3);
    // Compares pointers: the collection holds the same object that annotationAdded handed out.
    QCOMPARE(controller.annotationAt(0), highlight);

    // Edits go through the annotation objects directly. No separate call tells the controller, yet
    // the save below has to contain them.
    underline->setColor(QColor(0, 0, 255));
    controller.removeAnnotation(strike);
    QCOMPARE(controller.annotationCount(), 2);
    QVERIFY(!strike->isAttached());
    strike->setColor(Qt::black); // a removed annotation stays a harmless object
    // The umlaut makes the read-back below also a check of how non-ASCII text is encoded in the
    // file.
    highlight->setText(QStringLiteral("Notiz über Alpha"));

    QString error;
    const QByteArray bytes = viewertest::save(controller, &error);
    QVERIFY2(!bytes.isEmpty(), qPrintable(error));
    QCOMPARE(viewertest::readFile(file_), original); // saving only returns bytes
    const QString out = dir_->filePath("out.pdf");
    QVERIFY(viewertest::writeFile(out, bytes));
    QVERIFY(viewertest::qpdfCheck(out));
    bool ok = false;
    const QVector<ReadBack> back = viewertest::annotationsByQpdf(out, &ok);
    QVERIFY(ok);
    QCOMPARE(subtypes(back), QStringList({"Highlight", "Underline"}));
    // The subtypes were compared above, so what is not the highlight here must be the underline.
    // ReadBack counts pages from 0, unlike pageNumber().
    for (const ReadBack &r : back) {
        QCOMPARE(r.page, 0);
        if (r.subtype == "Highlight") {
            QVERIFY(near(r.color, green));
            QCOMPARE(r.contents, QStringLiteral("Notiz über Alpha"));
        } else {
            QVERIFY(near(r.color, QColor(0, 0, 255)));
        }
    }
    QCOMPARE(controller.annotationCount(), 2); // the collection survives the save
}

void PdfViewerAnnotationsTest::annotationsInTheFileAreListed()
{
    // The annotations are put into the file through PdfDocument before a controller sees it, so
    // both must come from reading the file and not from edits of the session.
    auto doc = PdfDocument::open(wordsPdf());
    const QPointF word = tandrel::pdf::testing::displayedPoint({}, AlphaAt);
    // addMarkup on the document wants the quads of a selection, so the word on page index 2 is
    // selected first.
    const auto sel = doc->selectWord(2, word + QPointF(8, -4));
    // The mark on the last page is added before the note on the first. The list below has the note
    // at index 0 and the mark at index 1, so it follows the pages and not the order of creation.
    doc->addMarkup(2, MarkupKind::Highlight, sel.quads, Qt::yellow, {}, "Someone");
    doc->addTextNote(0, QPointF(50, 50), "Kommentar: Größe prüfen", "User", "Comment", Qt::cyan);
    QVERIFY(viewertest::writeFile(file_, doc->save()));

    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(viewertest::waitForAnnotations(controller, 2));
    const auto note = controller.annotationAt(0);
    const auto mark = controller.annotationAt(1);
    QCOMPARE(note->kind(), QStringLiteral("TextAnnotation"));
    QCOMPARE(note->pageNumber(), 1);
    QCOMPARE(note->text().value_or(QString()), QStringLiteral("Kommentar: Größe prüfen"));
    QCOMPARE(mark->kind(), QStringLiteral("HighlightAnnotation"));
    QCOMPARE(mark->pageNumber(), 3);
    QVERIFY(!mark->text().has_value());

    // Removing one that was in the file takes it out of the saved file.
    controller.removeAnnotation(note);
    // The saved bytes replace the file the controller was loaded from, and qpdf then finds the
    // highlight alone.
    const QByteArray bytes = viewertest::save(controller);
    QVERIFY(viewertest::writeFile(file_, bytes));
    bool ok = false;
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)), QStringList({"Highlight"}));
}

void PdfViewerAnnotationsTest::saveKeepsWhatOthersWroteMeanwhile_data()
{
    // The value does double duty: it selects who writes in between, and it is the subtype expected
    // in the result beside the highlight.
    QTest::addColumn<QString>("other");
    QTest::newRow("a comment written into the file") << "Text";
    QTest::newRow("the other panel saved the same file") << "Underline";
}

void PdfViewerAnnotationsTest::saveKeepsWhatOthersWroteMeanwhile()
{
    QFETCH(QString, other);
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    // This highlight stays unsaved while the file changes underneath, so the later save has to
    // bring together the edit in memory and the newer bytes on disk.
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));

    if (other == "Text") {
        writeOutsideComment(file_, "from outside");
    } else {
        // The second controller loads the file from disk, where the first one's highlight does not
        // exist yet, so its save writes an underline alone. Writing the first controller's old
        // bytes plus its highlight would lose that underline.
        PdfViewerController second;
        QCOMPARE(viewertest::load(second, file_), QString());
        QVERIFY(addMarkup(second, MarkupKind::Underline, BetaAt));
        QVERIFY(viewertest::writeFile(file_, viewertest::save(second)));
    }

    const QByteArray bytes = viewertest::save(controller);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(viewertest::writeFile(file_, bytes));
    QVERIFY(viewertest::qpdfCheck(file_));
    bool ok = false;
    // "Highlight" sorts before both "Text" and "Underline", so the expected list is in order for
    // either row.
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)),
             QStringList({"Highlight", other}));
}

// Once a save has reached the disk, the file already contains the highlight. The next save must
// change that one and add the new underline, without writing the first edit a second time.
void PdfViewerAnnotationsTest::saveTwiceWithEditsBetween()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, AlphaAt);
    QVERIFY(highlight);
    QVERIFY(viewertest::writeFile(file_, viewertest::save(controller)));

    // The object handed out before the save is still the handle for the markup afterwards.
    highlight->setColor(QColor(255, 0, 255));
    QVERIFY(addMarkup(controller, MarkupKind::Underline, BetaAt, 1));
    QString error;
    const QByteArray second = viewertest::save(controller, &error);
    QVERIFY2(!second.isEmpty(), qPrintable(error));
    QVERIFY(viewertest::writeFile(file_, second));
    QVERIFY(viewertest::qpdfCheck(file_));
    bool ok = false;
    const auto back = viewertest::annotationsByQpdf(file_, &ok);
    // A highlight written anew instead of changed in place would appear here as a second
    // "Highlight" entry.
    QCOMPARE(subtypes(back), QStringList({"Highlight", "Underline"}));
    for (const ReadBack &r : back)
        if (r.subtype == "Highlight")
            QVERIFY(near(r.color, QColor(255, 0, 255)));
        else
            QCOMPARE(r.page, 1);
    // A third save with nothing new still writes a valid file with the same annotations.
    QVERIFY(viewertest::writeFile(file_, viewertest::save(controller)));
    QVERIFY(viewertest::qpdfCheck(file_));
    QCOMPARE(viewertest::annotationsByQpdf(file_, &ok).size(), 2);
}

// Returning bytes from a save does not mean they were stored. As long as the file on disk lacks
// them, the edits they held must go into the next save as well.
void PdfViewerAnnotationsTest::unwrittenSaveIsReplayedLater()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));
    QVERIFY(!viewertest::save(controller).isEmpty()); // bytes never reach the disk
    QVERIFY(addMarkup(controller, MarkupKind::StrikeOut, GammaAt));
    writeOutsideComment(file_, "meanwhile");

    // Three sources meet in this save: the highlight from the bytes that were dropped, the
    // strikeout added afterwards, and the note someone else put on disk.
    QVERIFY(viewertest::writeFile(file_, viewertest::save(controller)));
    bool ok = false;
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)),
             QStringList({"Highlight", "StrikeOut", "Text"}));
}

void PdfViewerAnnotationsTest::viewKeepsItsPlaceAcrossSave()
{
    PdfViewerController controller;
    controller.view().setViewportSize(QSizeF(500, 400));
    QCOMPARE(viewertest::load(controller, file_), QString());
    // Zoom, page and offset are set in this order so that the final offset is the one being
    // tested: 120 across and 33 further down than the start of the page.
    controller.view().setZoomLevel(2.0);
    controller.view().jumpToPage(2);
    controller.view().jumpToOffset(120, controller.view().scrollOffset().y() + 33);
    const QPointF offset = controller.view().scrollOffset();
    const quint64 id = controller.documentId();
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt, 1));
    // Created after the markup was added, so the count of 1 below belongs to the save alone.
    QSignalSpy replaced(&controller, &PdfViewerController::documentReplaced);
    QVERIFY(!viewertest::save(controller).isEmpty());
    // The document stays open as it was: the pages' images stay valid.
    TRY_COMPARE(replaced.count(), 1);
    // The id stays the same although documentReplaced was emitted, so whatever is keyed by the id
    // remains valid.
    QCOMPARE(controller.documentId(), id);
    QCOMPARE(controller.view().zoomLevel(), 2.0);
    QCOMPARE(controller.view().scrollOffset(), offset);
    QCOMPARE(controller.view().currentPage(), 2);
}

void PdfViewerAnnotationsTest::outsideCommentAppearsWhileOpen()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    const auto highlight = addMarkup(controller, MarkupKind::Highlight, AlphaAt);
    QVERIFY(highlight);
    writeOutsideComment(file_, "hello");
    // Nothing asks the controller to reload; it has to notice the change on disk by itself, hence
    // the wait instead of a plain compare.
    TRY_COMPARE(controller.annotationCount(), 2);
    QCOMPARE(controller.annotationAt(0), highlight); // same object, still attached
    QVERIFY(highlight->isAttached());
    QCOMPARE(controller.annotationAt(1)->kind(), QStringLiteral("TextAnnotation"));
    // The unsaved highlight is still part of what a save writes.
    QVERIFY(viewertest::writeFile(file_, viewertest::save(controller)));
    bool ok = false;
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)),
             QStringList({"Highlight", "Text"}));
}

void PdfViewerAnnotationsTest::saveAnswersOnTheUiThread()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    // Ten saves in a row on the same open document, each with a fresh Answer, so every round
    // checks its own thread and its own bytes.
    for (int i = 0; i < 10; ++i) {
        testwait::Answer<QByteArray> saved;
        controller.saveDocument(saved.completion());
        QVERIFY(saved.wait());
        QVERIFY(saved.onUiThread());
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QVERIFY(saved.result().value().startsWith("%PDF"));
    }
}

// Adding the markup works and the document shows its pages, but the rewritten bytes would open
// without any. The save has to find that out and return an error instead of the bytes.
void PdfViewerAnnotationsTest::saveWhoseBytesNoLongerOpenIsRefused()
{
    QVERIFY(viewertest::writeFile(file_, pdfThatSavesWithoutPages()));
    const QByteArray original = viewertest::readFile(file_);
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    // The xref still leads to the real page tree at this point, so both pages are there when the
    // file is loaded.
    QCOMPARE(controller.pageCount(), 2);
    // Selecting the word reads the font, which is what brings out the hidden fault before the
    // save.
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));

    QString error;
    QVERIFY(viewertest::save(controller, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QCOMPARE(viewertest::readFile(file_), original);
}

void PdfViewerAnnotationsTest::saveThatWouldLoseANoteIsRefused()
{
    // A damaged file whose note on page 1 has a key that is an empty name. The engine rewrites
    // the whole repaired file and writes that key as "/1", which swallows the note's /Subtype:
    // the saved bytes open, every page is there, and the note is gone.
    auto doc = PdfDocument::open(wordsPdf());
    doc->addTextNote(0, QPointF(100, 100), "theirs", "User", "Comment", QColor(Qt::yellow));
    QByteArray bytes = doc->save();
    // Without this text in the bytes the replace below would change nothing, and the test would
    // run on a sound file.
    QVERIFY(bytes.contains("/Subtype/Text"));
    // Puts 3 bytes in front of the key, so objects behind it no longer stand where the xref says.
    // That is why the engine repairs the file on loading, as wasRepaired() confirms below.
    bytes.replace("/Subtype/Text", "/ 1/Subtype/Text");
    QVERIFY(viewertest::writeFile(file_, bytes));

    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    // The note can still be read from the damaged file, so its loss would come from saving and not
    // from loading.
    QVERIFY(viewertest::waitForAnnotations(controller, 1));
    QVERIFY(controller.document()->wasRepaired());
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));

    QString error;
    QVERIFY(viewertest::save(controller, &error).isEmpty());
    QVERIFY2(error.contains("lost markups or notes"), qPrintable(error));
    // The comparison is with the damaged bytes, not with a repaired form: a refused save leaves
    // the file exactly as found.
    QCOMPARE(viewertest::readFile(file_), bytes);
}

namespace {
// Writes the controller's save through `write` and waits; the outcome's error text.
QString writeSave(PdfViewerController &controller, const PdfViewerController::FileWriter &write)
{
    // The error text is empty on success, so tests compare with QString() for a save that worked
    // and look for words in one that was refused.
    return testwait::await<PdfViewerController::SaveOutcome>(
               [&](auto done) { controller.writeSave(nullptr, write, done); })
        .error();
}

// Follows the contract of a FileWriter: an empty string means written, anything else is the reason
// for failure that the save passes on.
QString writeTo(const QString &path, const tandrel::SavedFile &bytes)
{
    return viewertest::writeFile(path, bytes.joined()) ? QString() : QStringLiteral("not written");
}
} // namespace

void PdfViewerAnnotationsTest::saveOverAnUnreadableNewerFileIsRefused_data()
{
    // The first column selects what replaces the file, the second is a piece of the reason that
    // the error text must contain.
    QTest::addColumn<QString>("newer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("still being written") << "half"
                                         << "damaged";
    QTest::newRow("no PDF any more") << "text"
                                     << "not a PDF";
    QTest::newRow("became password-protected") << "locked"
                                               << "password-protected";
    QTest::newRow("emptied") << "empty"
                             << "empty";
}

// Someone else wrote the file and it cannot be read now: what is there is theirs. The save is
// refused with a text naming the file and why, the file keeps their bytes and the edits stay
// unsaved; once the file reads again, the next save carries them over.
void PdfViewerAnnotationsTest::saveOverAnUnreadableNewerFileIsRefused()
{
    QFETCH(QString, newer);
    QFETCH(QString, reason);
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));
    const QByteArray original = viewertest::readFile(file_);

    // The "empty" row matches none of the branches below, so the file is overwritten with no bytes
    // at all.
    QByteArray theirs;
    if (newer == "half") {
        theirs = original.left(original.size() / 2);
    } else if (newer == "text") {
        theirs = "a plain text file now\n";
    } else if (newer == "locked") {
        // The locked copy is made under another name and read back, so all rows change the file in
        // the same single step below.
        const QString locked = dir_->filePath("locked.pdf");
        QVERIFY(viewertest::writeLockedCopy(file_, locked, "secret"));
        theirs = viewertest::readFile(locked);
    }
    QVERIFY(viewertest::writeFile(file_, theirs));

    const QString error =
        writeSave(controller, [](const QString &path, const tandrel::SavedFile &bytes) {
            return writeTo(path, bytes);
        });
    QVERIFY2(error.contains("words.pdf") && error.contains(reason), qPrintable(error));
    QCOMPARE(viewertest::readFile(file_), theirs);
    // The highlight lies after revision 0 and must still be known to the controller once the save
    // was refused.
    QVERIFY(controller.hasEditsAfter(0));

    // The restored file has no highlight, so finding one after the next save shows that the kept
    // edit was applied to it.
    QVERIFY(viewertest::writeFile(file_, original));
    QCOMPARE(writeSave(controller, &writeTo), QString());
    bool ok = false;
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)), QStringList({"Highlight"}));
}

// A save that failed leaves the document as it was: the next one is written in full. A file
// that is gone is written anew.
void PdfViewerAnnotationsTest::refusedSaveDoesNotBlockTheNext()
{
    PdfViewerController controller;
    QCOMPARE(viewertest::load(controller, file_), QString());
    QVERIFY(addMarkup(controller, MarkupKind::Highlight, AlphaAt));
    // This writer reports a failure without touching the disk, as a full disk would. The save must
    // pass that on and must not count the highlight as written.
    QVERIFY(!writeSave(controller, [](const QString &, const tandrel::SavedFile &) {
                 return QStringLiteral("disk full");
             }).isEmpty());
    QVERIFY(addMarkup(controller, MarkupKind::Underline, BetaAt));
    // With no file left to build on, the next save has to produce a whole document from what the
    // controller holds, including the markup from the failed attempt.
    QVERIFY(QFile::remove(file_));
    QCOMPARE(writeSave(controller, &writeTo), QString());
    QVERIFY(viewertest::qpdfCheck(file_));
    bool ok = false;
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)),
             QStringList({"Highlight", "Underline"}));
    // One more round shows that the recreated file is a normal base for further saves.
    QVERIFY(addMarkup(controller, MarkupKind::StrikeOut, GammaAt));
    QCOMPARE(writeSave(controller, &writeTo), QString());
    QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)),
             QStringList({"Highlight", "StrikeOut", "Underline"}));
}

void PdfViewerAnnotationsTest::twoDocumentsSavedTogether_data()
{
    // `fault` names the step that goes wrong: "write 1" or "write 2" fails that call of the
    // writer, "unreadable" spoils the second file before the save. The last two columns say which
    // documents are expected to be written. The loop gives three rows for each file layout.
    QTest::addColumn<bool>("oneFile");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("firstWritten");
    QTest::addColumn<bool>("secondWritten");
    for (const bool one : {false, true}) {
        const char *files = one ? "one file" : "two files";
        QTest::addRow("%s", files) << one << "" << true << true;
        // A first write that fails leaves the second file as it was.
        QTest::addRow("%s, first write refused", files) << one << "write 1" << false << false;
        QTest::addRow("%s, second write refused", files) << one << "write 2" << true << false;
    }
    // Both are prepared before either is written: neither file changes.
    QTest::addRow("two files, second cannot be prepared")
        << false << "unreadable" << false << false;
}

// Both panels' documents written in one transaction: one report, with what each document came
// to; nothing is written after a step that failed.
void PdfViewerAnnotationsTest::twoDocumentsSavedTogether()
{
    QFETCH(bool, oneFile);
    QFETCH(QString, fault);
    QFETCH(bool, firstWritten);
    QFETCH(bool, secondWritten);
    // With one file both controllers open the same path, like two panels showing the same
    // document.
    const QString secondFile = oneFile ? file_ : dir_->filePath("second.pdf");
    if (!oneFile)
        QVERIFY(viewertest::writeFile(secondFile, wordsPdf()));
    PdfViewerController first;
    PdfViewerController second;
    QCOMPARE(viewertest::load(first, file_), QString());
    QCOMPARE(viewertest::load(second, secondFile), QString());
    QVERIFY(addMarkup(first, MarkupKind::Highlight, AlphaAt));
    QVERIFY(addMarkup(second, MarkupKind::Underline, BetaAt));
    // In the "unreadable" row the file is overwritten after the second controller loaded it, so
    // the document in memory is fine and just the copy on disk cannot be used for the save.
    const QByteArray secondBefore =
        fault == "unreadable" ? "a plain text file now\n" : viewertest::readFile(secondFile);
    if (fault == "unreadable")
        QVERIFY(viewertest::writeFile(secondFile, secondBefore));
    // Read after any damage was done, so it is what the file must still hold when the first write
    // does not happen.
    const QByteArray firstBefore = viewertest::readFile(file_);

    int writes = 0;
    QStringList written;
    // The counter goes up with each call, before the compare: for "write 2" the first call sees 1
    // and writes, the second sees 2 and fails. `written` lists just the calls that got past the
    // fault.
    const auto write = [&](const QString &path, const tandrel::SavedFile &bytes) {
        if (fault == QStringLiteral("write %1").arg(++writes))
            return QStringLiteral("disk full");
        written << path;
        return writeTo(path, bytes);
    };
    QObject context;
    testwait::Answer<tandrel::pdfviewer::SaveResult> report;
    tandrel::pdfviewer::saveDocuments(first, second, write, &context, report.completion());
    QVERIFY(report.wait());
    QCOMPARE(report.calls(), 1);
    // The report as a whole succeeds even when a write failed; failures are told per document
    // inside the result.
    QVERIFY2(report.ok(), qPrintable(report.error()));
    const tandrel::pdfviewer::SaveResult &result = report.result().value();
    QCOMPARE(result.first.written, firstWritten);
    QCOMPARE(result.second.written, secondWritten);
    QCOMPARE(result.error().isEmpty(), firstWritten && secondWritten);
    if (fault.startsWith("write"))
        QVERIFY2(result.error().contains("disk full"), qPrintable(result.error()));
    if (fault == "unreadable")
        QVERIFY2(result.second.error.contains("not a PDF") && result.first.error.isEmpty(),
                 qPrintable(result.error()));
    QCOMPARE(written.size(), int(firstWritten) + int(secondWritten));
    // The revision a write saved covers the edit made before it; one not written keeps its
    // edit unsaved.
    QVERIFY(!first.hasEditsAfter(result.first.revision) && first.hasEditsAfter(0));
    QVERIFY(!second.hasEditsAfter(result.second.revision) && second.hasEditsAfter(0));

    bool ok = false;
    // Built in alphabetical order to match subtypes(). On one file with the second write refused
    // it holds "Highlight" alone; with both written it holds both.
    QStringList firstExpected;
    if (firstWritten)
        firstExpected << "Highlight";
    if (oneFile && secondWritten)
        firstExpected << "Underline";
    if (firstExpected.isEmpty())
        QCOMPARE(viewertest::readFile(file_), firstBefore);
    else
        QCOMPARE(subtypes(viewertest::annotationsByQpdf(file_, &ok)), firstExpected);
    if (!oneFile) {
        if (secondWritten)
            QCOMPARE(subtypes(viewertest::annotationsByQpdf(secondFile, &ok)),
                     QStringList({"Underline"}));
        else
            QCOMPARE(viewertest::readFile(secondFile), secondBefore);
    }
    // The views took their documents' state with the report: on one file the second document
    // was built on the first's written markups, whether or not its own write went through.
    QCOMPARE(first.annotationCount(), 1);
    // On one file with the first write done, the second view counts its own underline and the
    // first's highlight, which makes 2. In the other rows it has just its underline.
    QCOMPARE(second.annotationCount(), oneFile && firstWritten ? 2 : 1);
}

// The Q_OBJECT class is defined in a .cpp, so the moc output has to be included below it. The main
// function made here also creates the application whose event loop the waits need.
QTEST_MAIN(PdfViewerAnnotationsTest)
#include "pdf_viewer_annotations_test.moc"
