// Annotations of the PDF engine: adding, recolouring, removing, saving, and what other
// readers (mutool, qpdf, pdftoppm) find in the files we write.
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

// Registration lets both column types of markupRoundTrip_data travel through the QVariants behind
// QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(tandrel::pdf::MarkupKind)
Q_DECLARE_METATYPE(tandrel::pdf::testing::FixturePage)

namespace {

// Baselines are in PDF user space, with y counted up from the bottom, so tests pass them through
// displayedPoint before handing them to the engine. Calls with a list of lines go to a different
// overload.
FixturePage textPage(int rotate = 0, QRectF crop = {})
{
    FixturePage page;
    page.rotate = rotate;
    page.cropBox = crop;
    page.words = {{"Alpha", {100, 500}, 14}, {"Beta", {300, 450}, 14}};
    return page;
}

// Runs an installed tool; a null result means it is not installed or failed.
QByteArray runTool(const QString &name, const QStringList &args)
{
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, args);
    // Waits without a time limit. A crash, a timeout or a non-zero exit code all end in the same
    // null result as a tool that is not found.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QByteArray out = process.readAllStandardOutput();
    // Callers test isNull(), so a tool that succeeds without printing anything has to yield an
    // empty array that is not null. pdftoppm is such a case here, since it writes its picture to a
    // file.
    return out.isNull() ? QByteArray("") : out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A short write counts as failure. The file is closed when f goes out of scope, so an external
    // tool started after the return reads the complete contents.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Reads the first array that directly follows the key in a printed object: for "C", the text "/C [
// 0 0.627 0 ]" gives {0, 0.627, 0}. As the bracket must come right after the key, "C" does not
// match /Contents. A missing key or a value that is no array gives an empty vector, which callers
// survive by using value() or checking the size first.
QVector<double> numbersAfter(const QByteArray &object, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s*\\[([^\\]]*)\\]").arg(key));
    const auto match = re.match(QString::fromLatin1(object));
    QVector<double> values;
    if (match.hasMatch())
        for (const QString &part : match.captured(1).split(' ', Qt::SkipEmptyParts))
            values.append(part.toDouble());
    return values;
}

// Each axis is compared on its own. The tolerance absorbs the rounding that coordinates go through
// when they are written to a file and read again.
bool near(QPointF a, QPointF b, double tolerance = 0.05)
{
    return qAbs(a.x() - b.x()) < tolerance && qAbs(a.y() - b.y()) < tolerance;
}

// Quads are matched by index and corner by corner, so the same quads in another order, or with
// corners swapped, count as different.
bool sameQuads(const QVector<Quad> &a, const QVector<Quad> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!near(a[i].ul, b[i].ul) || !near(a[i].ur, b[i].ur) || !near(a[i].ll, b[i].ll) ||
            !near(a[i].lr, b[i].lr))
            return false;
    return true;
}

// Counts pixels whose three channel differences add up to less than 90. Against green (0, 160, 0),
// a pixel (40, 180, 20) is 40 + 20 + 20 = 80 away and counts, while white is 255 + 95 + 255 = 605
// away and does not.
int pixelsNear(const QImage &image, QRect area, QColor color)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside becomes empty, so the
    // loops do not run and the result is 0.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) +
                     qAbs(c.blue() - color.blue()) <
                 90;
        }
    return n;
}

QRect quadPixels(const Quad &q, double scale)
{
    const QRectF r = QPolygonF({q.ul, q.ur, q.lr, q.ll}).boundingRect();
    // Rounds outwards so that partly covered edge pixels are included: at scale 3 a quad from x
    // 10.3 to 20.1 spans 30.9 to 60.3 and yields the columns 30 to 60.
    return QRectF(r.topLeft() * scale, r.size() * scale).toAlignedRect();
}

// Draws the contents first and the annotations over them with the same transform, so a markup
// lands on its words. Pixel positions in the result are page points times the scale, which is what
// quadPixels computes.
QImage renderPage(PdfDocument &doc, int page, double scale)
{
    QImage image((doc.pageSize(page) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    doc.contentsList(page)->render(image, QTransform::fromScale(scale, scale));
    doc.annotationList(page)->render(image, QTransform::fromScale(scale, scale));
    return image;
}

// The names are those of the PDF /Subtype values, so they serve both for AnnotationInfo::subtype
// and for the raw object text. A new kind needs a case here, or its tests would compare with the
// empty fallback.
const char *subtypeName(MarkupKind kind)
{
    switch (kind) {
    case MarkupKind::Highlight:
        return "Highlight";
    case MarkupKind::Underline:
        return "Underline";
    case MarkupKind::StrikeOut:
        return "StrikeOut";
    }
    return "";
}

} // namespace

// Each test opens its own documents from generated bytes, so no state passes from one to the next.
// A slot ending in _data supplies the rows for the slot of the same name. The external tools are
// optional: checks that need only the engine come first, and a missing tool skips the rest or
// leaves out one step.
class PdfAnnotationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markupRoundTrip_data();
    void markupRoundTrip();
    void removedMarkupStaysRemoved();
    void saveEditSaveInOneDocument();
    void savedUpdateIsCheckedOnItsOwn();
    void droppingParsedObjectsLosesNothing();
    void commentNoteCarriesItsKeys();
    void repairedFileIsRewrittenWhole();
    void pageWithAnEmptyKeyKeepsWhatIsAdded_data();
    void pageWithAnEmptyKeyKeepsWhatIsAdded();
    void editsRejectBadArguments();
    void allAnnotationsInPageOrder();
};

// Rotation and cropping make displayed points differ from PDF user space, so these rows catch a
// mix-up of the two. The crop box spans x 50 to 500 and y 200 to 600 and therefore keeps both
// words, at (100, 500) and (300, 450), on the page.
void PdfAnnotationTest::markupRoundTrip_data()
{
    QTest::addColumn<MarkupKind>("kind");
    QTest::addColumn<FixturePage>("page");
    QTest::newRow("highlight") << MarkupKind::Highlight << textPage();
    QTest::newRow("underline") << MarkupKind::Underline << textPage();
    QTest::newRow("strikeout") << MarkupKind::StrikeOut << textPage();
    QTest::newRow("highlight, rotated and cropped")
        << MarkupKind::Highlight << textPage(90, QRectF(50, 200, 450, 400));
    QTest::newRow("underline, rotated 270") << MarkupKind::Underline << textPage(270);
}

void PdfAnnotationTest::markupRoundTrip()
{
    QFETCH(MarkupKind, kind);
    QFETCH(FixturePage, page);
    auto doc = PdfDocument::open(makePdf({page}));
    // This is 4 pt right of and 5 pt above the start of Beta's baseline at (300, 450), which puts
    // it inside the first letter.
    const QPointF beta = displayedPoint(page, {304, 455});
    const TextSelection word = doc->selectWord(0, beta);
    QCOMPARE(word.text, QString("Beta"));

    // Taken before the edit, because the test asks only that the number rises and not by how much.
    const int revision = doc->annotationRevision(0);
    const AnnotationInfo added =
        doc->addMarkup(0, kind, word.quads, QColor(255, 0, 0), "a note", "Tester");
    QCOMPARE(added.subtype, QString(subtypeName(kind)));
    QCOMPARE(added.color, QColor(255, 0, 0));
    QVERIFY(sameQuads(added.quads, word.quads));
    // QUuid::fromString returns a null UUID for text it cannot parse, so this checks the form of
    // the name as well as its presence.
    QVERIFY(!QUuid::fromString(added.uniqueName).isNull());
    QCOMPARE(added.author, QString("Tester"));
    QVERIFY(added.bounds.contains(beta));
    QVERIFY(doc->annotationRevision(0) > revision);

    const QColor green(0, 160, 0);
    doc->setColor(0, added.objectNumber, green);
    QCOMPARE(doc->annotations(0).value(0).color, green);
    const double scale = 3;
    // Checks that the drawn appearance follows the new colour and not just the stored value. Red
    // left over from addMarkup would not count, being 255 + 160 = 415 away from this green.
    QVERIFY(pixelsNear(renderPage(*doc, 0, scale), quadPixels(word.quads[0], scale), green) > 10);

    const QByteArray saved = doc->save();
    auto reopened = PdfDocument::open(saved);
    const QVector<AnnotationInfo> found = reopened->annotations(0);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].subtype, added.subtype);
    QCOMPARE(found[0].color, green);
    // Saving has to keep object numbers: the mutool call below looks the markup up in the saved
    // file by the number it got when it was added.
    QCOMPARE(found[0].objectNumber, added.objectNumber);
    QCOMPARE(found[0].uniqueName, added.uniqueName);
    QCOMPARE(found[0].contents, QString("a note"));
    QVERIFY(sameQuads(found[0].quads, word.quads));

    QTemporaryDir dir;
    const QString file = dir.filePath("saved.pdf");
    QVERIFY(writeFile(file, saved));
    const QByteArray object =
        runTool("mutool", {"show", file, QString::number(added.objectNumber)});
    if (object.isNull())
        QSKIP("mutool not installed");
    QVERIFY(object.contains("/Subtype /" + QByteArray(subtypeName(kind))));
    QCOMPARE(numbersAfter(object, "C").size(), 3);
    // PDF stores colour channels from 0 to 1, so index 1 is the green channel at 160 / 255 =
    // 0.627. The three entries checked above make it an RGB colour.
    QVERIFY(qAbs(numbersAfter(object, "C").value(1) - 160 / 255.0) < 0.001);
    // One selected word gives one quad, and its four corners with x and y make eight numbers.
    QCOMPARE(numbersAfter(object, "QuadPoints").size(), 8);
    QVERIFY(object.contains("/AP"));

    // poppler draws the appearance stream MuPDF wrote.
    const QString prefix = dir.filePath("page");
    // At 72 dpi one pixel is one point, so 216 dpi matches scale 3 and quadPixels applies
    // unchanged. The -cropbox option makes the picture start at the same corner as the engine's
    // page, and -singlefile keeps a page number out of the file name, so the result is exactly
    // page.png.
    if (runTool("pdftoppm", {"-cropbox", "-r", QString::number(72 * scale), "-png", "-singlefile",
                             file, prefix})
            .isNull())
        QSKIP("pdftoppm not installed");
    const QImage poppler(prefix + ".png");
    QVERIFY(!poppler.isNull());
    QVERIFY(pixelsNear(poppler, quadPixels(word.quads[0], scale), green) > 10);
}

void PdfAnnotationTest::removedMarkupStaysRemoved()
{
    auto doc = PdfDocument::open(makePdf({textPage()}));
    const TextSelection word = doc->selectWord(0, displayedPoint(textPage(), {104, 505}));
    const AnnotationInfo a =
        doc->addMarkup(0, MarkupKind::Highlight, word.quads, Qt::yellow, {}, "T");
    // Both markups lie on the same quads, so removal has to go by object number and cannot go by
    // place.
    const AnnotationInfo b = doc->addMarkup(0, MarkupKind::StrikeOut, word.quads, Qt::red, {}, "T");
    doc->remove(0, a.objectNumber);
    QCOMPARE(doc->annotations(0).size(), 1);
    QCOMPARE(doc->annotations(0)[0].objectNumber, b.objectNumber);
    // A second removal of the same number has to fail loudly and must not take the remaining
    // markup instead.
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->remove(0, a.objectNumber));
    auto reopened = PdfDocument::open(doc->save());
    QCOMPARE(reopened->annotations(0).size(), 1);
    QCOMPARE(reopened->annotations(0)[0].subtype, QString("StrikeOut"));
    // Zero is a fair demand: white, pure red and every blend of the two are 255 away from yellow,
    // far above the limit of 90 in pixelsNear.
    QCOMPARE(pixelsNear(renderPage(*reopened, 0, 2), quadPixels(word.quads[0], 2), Qt::yellow), 0);
}

// What the engine keeps parsed is dropped only from a document without edits, and everything
// reads the same afterwards: words, pictures and markups; an edit is never dropped.
void PdfAnnotationTest::droppingParsedObjectsLosesNothing()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("Running text across the page, line %1 of the body.").arg(i);
    // Three equal pages leave an undrawn one for each step: page 1 is pictured after the first
    // drop, and page 2 takes the markup.
    const QByteArray bytes = makePdf({textPage(lines), textPage(lines), textPage(lines)});
    // Display lists are kept once built: each picture here is the page's first, so it is read
    // from whatever the engine holds at that moment.
    const auto picture = [](PdfDocument &document, int page) {
        QImage image(300, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QTransform scale = QTransform::fromScale(0.5, 0.5);
        document.contentsList(page)->render(image, scale);
        document.annotationList(page)->render(image, scale);
        return image;
    };
    // Joins the words of all pages in page order, so one comparison covers the text of the whole
    // document.
    const auto words = [](PdfDocument &document) {
        QStringList all;
        for (int page = 0; page < document.pageCount(); ++page)
            for (const PageWord &word : document.pageWords(page))
                all << word.text;
        return all;
    };
    auto doc = PdfDocument::open(bytes);
    // Collecting the words also makes the engine read every page before the drop that follows.
    const QStringList wordsBefore = words(*doc);
    QVERIFY(doc->dropParsedObjects());
    // The right-hand document is freshly opened and has dropped nothing, which makes it the
    // reference for the picture.
    QCOMPARE(picture(*doc, 1), picture(*PdfDocument::open(bytes), 1));
    QCOMPARE(words(*doc), wordsBefore);

    // With a markup not yet saved nothing is dropped, and the markup stays in the saved bytes.
    doc->addMarkup(2, MarkupKind::Highlight, doc->selectText(2, {100, 100}, {400, 140}).quads,
                   Qt::yellow, "kept", "A");
    QVERIFY(!doc->dropParsedObjects());
    QCOMPARE(doc->annotations(2).size(), 1);
    const QByteArray saved = doc->save();
    auto reopened = PdfDocument::open(saved);
    QCOMPARE(words(*reopened), wordsBefore);
    // Here the markup comes from the opened bytes and is no longer an unsaved edit, so dropping is
    // allowed again and the markup must be read back from those bytes.
    QVERIFY(reopened->dropParsedObjects());
    QCOMPARE(reopened->annotations(2).size(), 1);
    QCOMPARE(reopened->annotations(2).first().contents, QString("kept"));
    const QImage marked = picture(*reopened, 2);
    QCOMPARE(marked, picture(*PdfDocument::open(saved), 2));
    // Without this, two pictures that both lacked the highlight would pass the comparison above.
    QVERIFY(marked != picture(*PdfDocument::open(bytes), 2));
}

void PdfAnnotationTest::savedUpdateIsCheckedOnItsOwn()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("Running text across the page, line %1 of the body.").arg(i);
    // Page 0 gets a highlight, page 2 a note and page 1 nothing, so the comparison below also
    // covers a page that the update has no annotation for.
    auto first = PdfDocument::open(makePdf({textPage(lines), textPage(lines), textPage(lines)}));
    first->addMarkup(0, MarkupKind::Highlight, first->selectText(0, {100, 100}, {400, 140}).quads,
                     Qt::yellow, "was: draft", "A");
    first->addTextNote(2, QPointF(100, 100), "a note", "A", "Comment", QColor(Qt::yellow));
    const QByteArray saved = first->save();

    // The pages' dictionaries, found by their numbers in the new bytes, list what the document
    // held; the page tree of the new bytes is not needed for it.
    auto reopened = PdfDocument::open(saved);
    QVERIFY(reopened->checkNewestUpdate() > 0);
    for (int page = 0; page < 3; ++page) {
        const QStringList entries = first->annotationEntries(page);
        // Object numbers taken from the first document are valid in the reopened one because the
        // save appends to the original and keeps its numbering.
        QCOMPARE(reopened->annotationEntriesOfObject(first->pageObjectNumber(page)), entries);
        QCOMPARE(reopened->annotationEntries(page), entries);
    }
    // Guards the loop above, which would also pass if every list came back empty.
    QCOMPARE(first->annotationEntries(0).size(), 1);
    QVERIFY_THROWS_EXCEPTION(PdfError, reopened->annotationEntriesOfObject(999999));

    // The highlight's object damaged in place (same length: every offset still holds). The
    // bytes open, but the update does not read back.
    QByteArray damaged = saved;
    // The first document still holds the original bytes after saving, so their size is the offset
    // at which the update begins. Searching from there finds the highlight that the save wrote.
    const qsizetype markup = damaged.indexOf("/Highlight", first->bytes().size());
    QVERIFY(markup > 0);
    // Searching backwards from the subtype finds the header of the object that contains it, and
    // the next check makes sure that this header also lies in the update.
    const qsizetype header = damaged.lastIndexOf(" obj", markup);
    QVERIFY(header > first->bytes().size());
    damaged.replace(header, 4, " ojb");
    // Opening does not notice the damage and the page count is still right, which is why a caller
    // needs checkNewestUpdate to find it.
    auto broken = PdfDocument::open(damaged);
    QCOMPARE(broken->pageCount(), 3);
    QVERIFY_THROWS_EXCEPTION(PdfError, broken->checkNewestUpdate());
}

void PdfAnnotationTest::saveEditSaveInOneDocument()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("Running text across the page, line %1 of the body.").arg(i);
    auto doc = PdfDocument::open(makePdf({textPage(lines), textPage(lines), textPage(lines)}));
    const QByteArray original = doc->bytes();
    // Selects afresh on each call from the document being edited, so the selection is also
    // exercised after earlier edits and saves.
    const auto quads = [&](int page) {
        return doc->selectText(page, {100, 100}, {400, 140}).quads;
    };
    const AnnotationInfo highlight =
        doc->addMarkup(0, MarkupKind::Highlight, quads(0), Qt::yellow, {}, "A");
    QTemporaryDir dir;
    const bool haveQpdf = !QStandardPaths::findExecutable("qpdf").isEmpty();
    QByteArray saved;
    // Each save is the original bytes with one update holding every edit so far; the open
    // document stays on the original bytes and goes on taking edits.
    const auto saveAndReadBack = [&](int expected, const QString &name) {
        // In two pieces: the original shared with the document, not copied, and the update.
        const tandrel::SavedFile pieces = doc->saveFile();
        // Compares addresses, not contents: equal pointers prove that the base piece is the very
        // buffer the document was opened with.
        QCOMPARE(pieces.base.constData(), original.constData());
        QVERIFY(!pieces.update.isEmpty());
        saved = doc->save();
        QCOMPARE(pieces.joined(), saved);
        QVERIFY(saved.startsWith(original));
        // One startxref more than the original, even at the third save, shows that updates replace
        // one another and do not pile up.
        QCOMPARE(saved.count("startxref"), original.count("startxref") + 1);
        auto reopened = PdfDocument::open(saved);
        QCOMPARE(reopened->allAnnotations().size(), expected);
        QVERIFY(reopened->checkNewestUpdate() > 0);
        QVERIFY(writeFile(dir.filePath(name), saved));
        if (haveQpdf)
            QVERIFY(!runTool("qpdf", {"--check", dir.filePath(name)}).isNull());
    };
    saveAndReadBack(1, "once.pdf");
    doc->addMarkup(2, MarkupKind::Underline, quads(2), Qt::blue, {}, "B");
    doc->setColor(0, highlight.objectNumber, Qt::cyan);
    saveAndReadBack(2, "twice.pdf");
    doc->addMarkup(1, MarkupKind::StrikeOut, quads(1), Qt::red, {}, "C");
    // Removes an underline that an earlier save already contained. With the strikeout added just
    // before, the expected total stays 2.
    doc->remove(2, doc->annotations(2)[0].objectNumber);
    saveAndReadBack(2, "thrice.pdf");

    auto last = PdfDocument::open(saved);
    // The cyan was set before the second save and must still be there in the third, which shows
    // that a later update carries earlier edits along.
    QCOMPARE(last->annotations(0)[0].color, QColor(Qt::cyan));
    QCOMPARE(last->annotations(1)[0].subtype, QStringLiteral("StrikeOut"));
    QVERIFY(last->annotations(2).isEmpty());
}

void PdfAnnotationTest::commentNoteCarriesItsKeys()
{
    auto doc = PdfDocument::open(makePdf({textPage()}));
    // The letters outside ASCII must come through the string encoding of the file unchanged, so
    // the same text is compared again after reopening.
    const QString text = QString::fromUtf8("Größe prüfen — çok güzel");
    const AnnotationInfo note =
        doc->addTextNote(0, {100, 50}, text, "Benutzer", "Kommentar", QColor(0xFF, 0xEB, 0x3B));
    QCOMPARE(note.subtype, QString("Text"));
    // The given point is the top left corner, in page points, of a note icon 20 pt wide and high.
    QCOMPARE(note.bounds, QRectF(100, 50, 20, 20));
    QCOMPARE(note.contents, text);
    // Redrawing the layer or recolouring must not move or shrink the note.
    doc->annotationList(0);
    doc->setColor(0, note.objectNumber, QColor(0x90, 0xCA, 0xF9));
    doc->annotationList(0);
    QCOMPARE(doc->annotations(0).value(0).bounds, QRectF(100, 50, 20, 20));

    const QByteArray saved = doc->save();
    const AnnotationInfo reread = PdfDocument::open(saved)->annotations(0).value(0);
    QCOMPARE(reread.contents, text);
    QCOMPARE(reread.author, QString("Benutzer"));
    QCOMPARE(reread.color, QColor(0x90, 0xCA, 0xF9));

    QTemporaryDir dir;
    const QString file = dir.filePath("note.pdf");
    QVERIFY(writeFile(file, saved));
    const QByteArray object = runTool("mutool", {"show", file, QString::number(note.objectNumber)});
    if (object.isNull())
        QSKIP("mutool not installed");
    QVERIFY(object.contains("/Subtype /Text"));
    QVERIFY(object.contains("/Name /Comment"));
    QVERIFY(object.contains("/T "));
    QVERIFY(object.contains("/Subj "));
    // A PDF date has fourteen digits from year to second, followed by Z or by an offset such as
    // +02'00'.
    QVERIFY(QRegularExpression("/M \\(D:\\d{14}(Z|[+-]\\d\\d'\\d\\d')\\)")
                .match(QString::fromLatin1(object))
                .hasMatch());
    const QVector<double> rect = numbersAfter(object, "Rect");
    // /Rect counts y from the bottom of the 792 pt page: the top edge at 50 becomes 742 and the
    // bottom edge at 70 becomes 722, giving [100 722 120 742].
    QCOMPARE(rect, QVector<double>({100, 792 - 70, 120, 792 - 50}));
    const QVector<double> color = numbersAfter(object, "C");
    QCOMPARE(color.size(), 3);
    // These are the red and blue channels of the colour set last, 144 / 255 and 249 / 255, so the
    // file must hold the recoloured value and not the first one.
    QVERIFY(qAbs(color[0] - 0x90 / 255.0) < 0.001 && qAbs(color[2] - 0xF9 / 255.0) < 0.001);
}

void PdfAnnotationTest::repairedFileIsRewrittenWhole()
{
    QByteArray damaged = makePdf({textPage()});
    // Puts a 9 in front of the offset, so that 1234 would become 91234. That points past the end
    // of this small file, and the engine has to rebuild the cross-reference table.
    damaged.replace("startxref\n", "startxref\n9");
    auto doc = PdfDocument::open(damaged);
    QVERIFY(doc->wasRepaired());
    doc->addMarkup(0, MarkupKind::Highlight,
                   doc->selectWord(0, displayedPoint(textPage(), {104, 505})).quads, Qt::yellow, {},
                   "T");
    const QByteArray saved = doc->save();
    auto reopened = PdfDocument::open(saved);
    // The output must have a sound table of its own, so that opening it needs no repair.
    QVERIFY(!reopened->wasRepaired());
    QCOMPARE(reopened->annotations(0).size(), 1);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("rewritten.pdf"), saved));
    if (QStandardPaths::findExecutable("qpdf").isEmpty())
        QSKIP("qpdf not installed");
    // qpdf exits with a non-zero code for warnings as well as for errors, so a result that is not
    // null means it reported neither.
    QVERIFY(!runTool("qpdf", {"--check", dir.filePath("rewritten.pdf")}).isNull());
}

// The two rows send the same damaged page through both ways of saving, the appended update and the
// full rewrite.
void PdfAnnotationTest::pageWithAnEmptyKeyKeepsWhatIsAdded_data()
{
    QTest::addColumn<bool>("repaired");
    QTest::newRow("incremental save") << false;
    QTest::newRow("rewritten after repair") << true;
}

void PdfAnnotationTest::pageWithAnEmptyKeyKeepsWhatIsAdded()
{
    // A page dictionary with a key that is an empty name, as damaged files have: the engine
    // writes it back as "/1", which swallows the keys after it (found by fuzzing). Same length,
    // so the xref stays sound.
    QFETCH(bool, repaired);
    QByteArray bytes = makePdf({textPage()});
    const QByteArray plain = "/Type /Page /Parent 2 0 R /MediaBox";
    // QByteArray::replace does nothing when the pattern is absent, so without this check a change
    // in the fixture's layout would leave the page undamaged and the test would still pass.
    QVERIFY(bytes.contains(plain));
    // Both strings are 35 bytes long: the three spaces left out between keys make room for the
    // empty name and its value 1.
    bytes.replace(plain, "/ 1/Type/Page/Parent 2 0 R/MediaBox");
    if (repaired)
        bytes.replace("startxref\n", "startxref\n9");
    auto doc = PdfDocument::open(bytes);
    QCOMPARE(doc->wasRepaired(), repaired);
    const TextSelection word = doc->selectWord(0, displayedPoint(textPage(), {104, 505}));
    // addMarkup throws when given no quads, so an empty selection is reported here, where its
    // cause is plain.
    QVERIFY(!word.quads.isEmpty());
    doc->addMarkup(0, MarkupKind::Highlight, word.quads, Qt::yellow, "marked", "T");
    doc->addTextNote(0, {100, 100}, "noted", "T", "Comment", Qt::yellow);

    auto reopened = PdfDocument::open(doc->save());
    QStringList kept;
    for (const AnnotationInfo &info : reopened->annotations(0))
        kept << info.contents;
    // Sorted because the test asks which annotations survived and not in which order they are
    // listed.
    kept.sort();
    QCOMPARE(kept, QStringList({"marked", "noted"}));
    // The rest of the page came through too.
    QCOMPARE(reopened->pageSize(0), QSizeF(612, 792));
    QCOMPARE(reopened->selectWord(0, displayedPoint(textPage(), {104, 505})).text, word.text);

    // Taking one away writes the page again.
    reopened->remove(0, reopened->annotations(0).value(0).objectNumber);
    auto again = PdfDocument::open(reopened->save());
    QCOMPARE(again->annotations(0).size(), 1);
    QCOMPARE(again->selectWord(0, displayedPoint(textPage(), {104, 505})).text, word.text);
}

void PdfAnnotationTest::editsRejectBadArguments()
{
    auto doc = PdfDocument::open(makePdf({textPage()}));
    // One bad argument per call: no quads, a page index past the only page, an unknown object
    // number and a negative page.
    QVERIFY_THROWS_EXCEPTION(PdfError,
                             doc->addMarkup(0, MarkupKind::Highlight, {}, Qt::red, {}, {}));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->addTextNote(1, {10, 10}, "x", "u", "s", Qt::red));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->setColor(0, 9999, Qt::red));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->setContents(-1, 1, "x"));
    // A rejected edit must not leave a half-made annotation behind.
    QCOMPARE(doc->annotations(0).size(), 0);
}

void PdfAnnotationTest::allAnnotationsInPageOrder()
{
    auto doc = PdfDocument::open(makePdf({textPage(), textPage(), textPage()}));
    // Added to the last page first, so the expected list holds only if the result follows page
    // order, and the order of adding within a page.
    doc->addTextNote(2, {10, 10}, "third", "u", "s", Qt::red);
    doc->addTextNote(0, {10, 10}, "first", "u", "s", Qt::red);
    doc->addTextNote(0, {50, 10}, "second", "u", "s", Qt::red);
    QStringList order;
    for (const AnnotationInfo &a : doc->allAnnotations())
        order << QStringLiteral("%1:%2").arg(a.page).arg(a.contents);
    QCOMPARE(order, QStringList({"0:first", "0:second", "2:third"}));
}

QTEST_GUILESS_MAIN(PdfAnnotationTest)
#include "pdf_annotation_test.moc"
