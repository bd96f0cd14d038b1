// Opening, geometry, rendering and text selection of the PDF engine.
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;
using tandrel::LoadProblem;
using tandrel::loadProblemText;

Q_DECLARE_METATYPE(tandrel::pdf::testing::FixturePage)

namespace {

// Starts from a null rectangle, which QRectF's union ignores, so the origin is not pulled into the
// result. No quads give a null rectangle.
QRectF boundingRect(const QVector<Quad> &quads)
{
    QRectF r;
    for (const Quad &q : quads)
        r |= QPolygonF({q.ul, q.ur, q.lr, q.ll}).boundingRect();
    return r;
}

// Places the words so that they stay inside every crop box used with this helper: the tightest
// spans x 50 to 450 and y 200 to 550, around baselines at (100, 500) and (300, 300).
FixturePage wordsPage(QSizeF size, int rotate = 0, QRectF crop = {})
{
    FixturePage page;
    page.mediaBox = size;
    page.rotate = rotate;
    page.cropBox = crop;
    page.words = {{"Alpha", {100, 500}, 12}, {"Beta", {300, 300}, 12}};
    return page;
}

// Uses the premultiplied format that render() accepts, and fills it because a new QImage has
// undefined contents.
QImage whiteImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Counts pixels darker than middle grey within the part of the area that lies on the image. On a
// white image this counts text, with its faint smoothed edges left out.
int darkPixels(const QImage &image, QRect area)
{
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Documents are built from fixtures in memory, and each test opens its own. Those for bad input
// run the same expectations through open() and openFile(), so the cause and its text must agree
// for bytes and for files. Encryption and repacking need qpdf.
class PdfDocumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageGeometry_data();
    void pageGeometry();
    void manyPagesAndSizes();
    void renderDrawsAtTheMappedPlace();
    void renderHonoursAbortAndFormat();
    void dragPastTheTextKeepsTheShortLastLine();
    void selectWordOnBlankIsEmpty();
    void selectionKeepsLetters_data();
    void selectionKeepsLetters();
    void badInput_data();
    void badInput();
    void badFiles_data();
    void badFiles();
    void ownerPasswordOnlyOpens();
    void contentsDigestSaysWhatDrawsTheSame();
};

// A quarter turn swaps width and height while a half turn keeps them. A crop box replaces the
// media box as the page's size, so 400 × 350 turned by 90 becomes 350 × 400.
void PdfDocumentTest::pageGeometry_data()
{
    QTest::addColumn<FixturePage>("page");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("letter") << wordsPage({612, 792}) << QSizeF(612, 792);
    QTest::newRow("a4") << wordsPage({595, 842}) << QSizeF(595, 842);
    QTest::newRow("rotated 90") << wordsPage({612, 792}, 90) << QSizeF(792, 612);
    QTest::newRow("rotated 270") << wordsPage({612, 792}, 270) << QSizeF(792, 612);
    QTest::newRow("rotated 180") << wordsPage({612, 792}, 180) << QSizeF(612, 792);
    QTest::newRow("cropped") << wordsPage({612, 792}, 0, QRectF(50, 200, 400, 400))
                             << QSizeF(400, 400);
    QTest::newRow("cropped and rotated")
        << wordsPage({612, 792}, 90, QRectF(50, 200, 400, 350)) << QSizeF(350, 400);
}

void PdfDocumentTest::pageGeometry()
{
    QFETCH(FixturePage, page);
    QFETCH(QSizeF, size);
    auto doc = PdfDocument::open(makePdf({page}));
    QCOMPARE(doc->pageCount(), 1);
    QVERIFY(qAbs(doc->pageSize(0).width() - size.width()) < 0.01);
    QVERIFY(qAbs(doc->pageSize(0).height() - size.height()) < 0.01);

    for (const FixtureWord &word : page.words) {
        // A point inside the first letter: a little right of and above the baseline.
        const QPointF at = displayedPoint(page, word.baseline + QPointF(3, 4));
        const TextSelection selection = doc->selectWord(0, at);
        QCOMPARE(selection.text, word.text);
        // The quads are widened by 1 pt on each side, so rounding at a glyph's edge does not fail
        // the test.
        QVERIFY2(
            boundingRect(selection.quads).adjusted(-1, -1, 1, 1).contains(at),
            qPrintable(QStringLiteral("%1 not at %2,%3").arg(word.text).arg(at.x()).arg(at.y())));
        // A drag across the word, from its first letter towards its last, in page points.
        const QPointF end = displayedPoint(page, word.baseline + QPointF(22, 4));
        const TextSelection dragged = doc->selectText(0, at, end);
        // The drag ends 22 pt from the start of the baseline, which need not reach the last
        // letter, so only the first three letters are required.
        QVERIFY2(dragged.text.startsWith(word.text.left(3)), qPrintable(dragged.text));
        QVERIFY(boundingRect(dragged.quads).adjusted(-1, -1, 1, 1).contains(end));
    }
}

void PdfDocumentTest::manyPagesAndSizes()
{
    QVector<FixturePage> pages;
    for (int i = 0; i < 120; ++i) {
        FixturePage page;
        // Each page has a size of its own, so a wrong index shows up at once: the last, with i =
        // 119, is 300 + 119 = 419 by 400 + 238 = 638.
        page.mediaBox = QSizeF(300 + i, 400 + 2 * i);
        page.words = {{QStringLiteral("Page%1").arg(i + 1), {20, 40}, 10}};
        pages.append(page);
    }
    auto doc = PdfDocument::open(makePdf(pages));
    QCOMPARE(doc->pageCount(), 120);
    QCOMPARE(doc->pageSize(119), QSizeF(419, 638));
    // An index out of range gives an empty size here, while contentsList and selectText throw for
    // one.
    QVERIFY(doc->pageSize(120).isEmpty());
    QVERIFY(doc->pageSize(-1).isEmpty());
    // Indexes count from 0 and the printed numbers from 1, so index 77 holds Page78.
    QVERIFY(doc->pageText(77).contains(QLatin1String("Page78")));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->contentsList(120));

    // Reading every page lets early pages go; coming back to one finds it as it was.
    const auto first = doc->contentsList(0);
    const AnnotationInfo note = doc->addTextNote(0, {10, 10}, "kept", "u", "s", Qt::red);
    for (int page = 1; page < doc->pageCount(); ++page)
        doc->contentsList(page);
    // The unsaved note must keep its object number, so a page that is read again may not lose its
    // edits.
    QCOMPARE(doc->annotations(0).value(0).objectNumber, note.objectNumber);
    QVERIFY(doc->contentsList(0));
    QImage image(300, 400, QImage::Format_ARGB32_Premultiplied);
    QVERIFY(first->render(image, QTransform()));
    QVERIFY_THROWS_EXCEPTION(PdfError, doc->selectText(-1, {}, {}));
}

void PdfDocumentTest::renderDrawsAtTheMappedPlace()
{
    FixturePage page = wordsPage({612, 792}, 90, QRectF(50, 200, 400, 350));
    // Large letters give strokes many pixels wide at scale 2, so the dark pixel count does not
    // hang on smoothing.
    page.words = {{"MMMM", {100, 400}, 40}};
    auto doc = PdfDocument::open(makePdf({page}));
    const QPointF glyph = displayedPoint(page, {110, 412}); // inside the first M
    const double scale = 2.0;

    QImage full = whiteImage((doc->pageSize(0) * scale).toSize());
    QVERIFY(doc->contentsList(0)->render(full, QTransform::fromScale(scale, scale)));
    QVERIFY(doc->annotationList(0)->render(full, QTransform::fromScale(scale, scale)));
    // Relative to the crop box the point is (60, 212). The turn by 90 makes it (212, 60) on the
    // displayed page, and scale 2 puts it at pixel (424, 120).
    const QPoint pixel = (glyph * scale).toPoint();
    // The window reaches 4 pixels to each side, so the point may miss a stroke slightly. More than
    // 10 of its 81 pixels must be dark.
    QVERIFY(darkPixels(full, QRect(pixel - QPoint(4, 4), QSize(9, 9))) > 10);
    // The top left 30 × 30 pt hold no text, so dark pixels there would mean that the drawing was
    // shifted or turned wrongly.
    QCOMPARE(darkPixels(full, QRect(0, 0, 60, 60)), 0);

    // A tile is the same pixels as the matching part of the whole page.
    const QRect tileRect(pixel - QPoint(64, 64), QSize(128, 128));
    QImage tile = whiteImage(tileRect.size());
    // QTransform products apply the left factor first: the page is scaled, then moved so that the
    // tile's top left pixel lands on (0, 0).
    QVERIFY(doc->contentsList(0)->render(
        tile, QTransform::fromScale(scale, scale) *
                  QTransform::fromTranslate(-tileRect.left(), -tileRect.top())));
    // The comparison is exact, so tiles can be put side by side without seams. The tile leaves out
    // the annotation list, which makes no difference on a page without annotations.
    QCOMPARE(tile, full.copy(tileRect));
}

void PdfDocumentTest::renderHonoursAbortAndFormat()
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("Line %1 of a page full of running text for the renderer.").arg(i);
    auto doc = PdfDocument::open(makePdf({textPage(lines)}));
    auto list = doc->contentsList(0);
    // Set before the call, so render() must return false without having drawn anything, as the
    // pixel count after it confirms.
    std::atomic<bool> abort{true};
    QImage image = whiteImage(QSize(600, 800));
    QVERIFY(!list->render(image, QTransform(), &abort));
    QCOMPARE(darkPixels(image, image.rect()), 0);
    QImage rgb32(600, 800, QImage::Format_RGB32);
    // No abort flag is passed here, so the false result can only be due to the image format.
    QVERIFY(!list->render(rgb32, QTransform()));
    abort = false;
    // The same list must still draw after an aborted run and a refused one. It is given the flag
    // again, now cleared, to show that passing one does not by itself stop the drawing.
    QVERIFY(list->render(image, QTransform(), &abort));
    QVERIFY(darkPixels(image, image.rect()) > 100);
}

void PdfDocumentTest::dragPastTheTextKeepsTheShortLastLine()
{
    FixturePage page;
    // The baselines lie 92, 107 and 122 pt from the top of the 792 pt page, so a drag from y 85 to
    // y 400 begins just above the first line and ends well below the last.
    page.words = {{"first line of a long paragraph here", {72, 700}, 12},
                  {"second line of the long paragraph too", {72, 685}, 12},
                  {"end", {72, 670}, 12}};
    auto doc = PdfDocument::open(makePdf({page}));
    // From the start of the paragraph to a point far right of and below the short last line.
    const TextSelection selection = doc->selectText(0, {70, 85}, {500, 400});
    QVERIFY2(selection.text.trimmed().endsWith(QLatin1String("end")), qPrintable(selection.text));
    QVERIFY(selection.text.startsWith(QLatin1String("first")));
    // One quad per line, with the short last line included.
    QCOMPARE(selection.quads.size(), 3);
    // Starting below everything and dragging up selects the same text.
    const TextSelection reversed = doc->selectText(0, {500, 400}, {70, 85});
    QCOMPARE(reversed.text, selection.text);
}

void PdfDocumentTest::selectWordOnBlankIsEmpty()
{
    auto doc = PdfDocument::open(makePdf({wordsPage({612, 792})}));
    // This point is far from both words, and the result must be empty and not the nearest word.
    const TextSelection selection = doc->selectWord(0, {500, 50});
    QVERIFY(selection.text.isEmpty());
    QVERIFY(selection.quads.isEmpty());
}

void PdfDocumentTest::selectionKeepsLetters_data()
{
    QTest::addColumn<QByteArray>("pdf");
    QTest::addColumn<QStringList>("letters");
    // Both rows use the same bytes. The cover comes first and has none of the wanted letters, so
    // the search has to go on to the second page.
    const QByteArray pdf =
        makePdf({textPage({QStringLiteral("Cover page")}), textPage(germanAndTurkishLines())});
    QTest::newRow("german") << pdf << QStringList{"ä", "ö", "ü", "ß"};
    QTest::newRow("turkish") << pdf << QStringList{"ı", "ş", "ğ", "İ"};
}

void PdfDocumentTest::selectionKeepsLetters()
{
    QFETCH(QByteArray, pdf);
    QFETCH(QStringList, letters);
    auto doc = PdfDocument::open(pdf);
    // Letters are struck off as pages supply them, so they may be spread over several pages. The
    // loop ends when none is missing or after 30 pages.
    QStringList missing = letters;
    for (int page = 0; page < qMin(doc->pageCount(), 30) && !missing.isEmpty(); ++page) {
        const QSizeF size = doc->pageSize(page);
        const TextSelection all = doc->selectText(page, {0, 0}, {size.width(), size.height()});
        // A page without text is fine, but selected text must come with quads to show it.
        if (!all.text.isEmpty())
            QVERIFY(!all.quads.isEmpty());
        for (const Quad &q : all.quads)
            QVERIFY(QRectF(QPointF(-1, -1), size + QSizeF(2, 2)).contains(q.ul));
        missing.erase(std::remove_if(missing.begin(), missing.end(),
                                     [&](const QString &l) { return all.text.contains(l); }),
                      missing.end());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
}

void PdfDocumentTest::badInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("problem"); // -1: opens after repair
    const QByteArray good = makePdf({wordsPage({612, 792})});
    QByteArray random(4096, Qt::Uninitialized);
    // The fixed seed produces the same bytes in every run, so a failure can be repeated.
    QRandomGenerator gen(7);
    for (char &c : random)
        c = char(gen.bounded(256));
    QByteArray damagedXref = good;
    // Spoils only the offset of the cross-reference table. The objects themselves stay whole, so a
    // repair can find the page and its text.
    damagedXref.replace("startxref\n", "startxref\n9");

    QTest::newRow("empty") << QByteArray() << int(LoadProblem::FileEmpty);
    QTest::newRow("random bytes") << random << int(LoadProblem::NotPdf);
    QTest::newRow("text") << QByteArray("Dear reader,\nthis is not a PDF.\n")
                          << int(LoadProblem::NotPdf);
    QTest::newRow("header only") << QByteArray("%PDF-1.7\n") << int(LoadProblem::Damaged);
    // A truncated file opens "repaired" with no pages: it is damaged, not empty of pages.
    QTest::newRow("truncated") << good.left(good.indexOf("2 0 obj")) << int(LoadProblem::Damaged);
    QTest::newRow("damaged xref") << damagedXref << -1;
    // A sound file (its cross-reference table is right) whose page tree is empty.
    QByteArray empty = "%PDF-1.4\n";
    // Offsets are taken while the bytes are put together because the table must name the exact
    // position of each object. The header line is 9 bytes long, so the catalog's entry is
    // 0000000009. Every entry has ten digits, five digits and a fixed ending, 20 bytes in all.
    const int catalog = int(empty.size());
    empty += "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n";
    const int pages = int(empty.size());
    empty += "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n";
    const int xref = int(empty.size());
    empty +=
        "xref\n0 3\n0000000000 65535 f \n" + QByteArray::number(catalog).rightJustified(10, '0') +
        " 00000 n \n" + QByteArray::number(pages).rightJustified(10, '0') + " 00000 n \n" +
        "trailer << /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QTest::newRow("no pages") << empty << int(LoadProblem::NoPages);
}

void PdfDocumentTest::badInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);
    // A negative value marks the row that is meant to open, and here the repair must bring back
    // the page together with its words.
    if (problem < 0) {
        auto doc = PdfDocument::open(bytes);
        QVERIFY(doc->wasRepaired());
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY(doc->pageText(0).contains(QLatin1String("Alpha")));
        return;
    }
    try {
        PdfDocument::open(bytes);
        // Reached only when open() does not throw. QFAIL records the failure and leaves the
        // function, so the handler is not involved.
        QFAIL("opened");
    } catch (const PdfError &e) {
        QCOMPARE(int(e.problem()), problem);
        // The message must be exactly the shared text for the problem, so callers can show what()
        // as it is.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QString::fromUtf8(loadProblemText(LoadProblem(problem))));
    }
}

void PdfDocumentTest::badFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("problem");
    // No branch in badFiles handles this kind: the path is simply never created.
    QTest::newRow("missing") << "missing" << int(LoadProblem::FileMissing);
    QTest::newRow("directory") << "directory" << int(LoadProblem::FileIsFolder);
    QTest::newRow("unreadable") << "unreadable" << int(LoadProblem::FileUnreadable);
    QTest::newRow("empty") << "empty" << int(LoadProblem::FileEmpty);
    QTest::newRow("random bytes") << "random" << int(LoadProblem::NotPdf);
    QTest::newRow("truncated") << "truncated" << int(LoadProblem::Damaged);
    QTest::newRow("password-protected") << "password" << int(LoadProblem::PasswordProtected);
}

// One reader, one text per cause, whichever way the file is opened.
void PdfDocumentTest::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, problem);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray good = makePdf({wordsPage({612, 792})});
    QString path = dir.filePath("file.pdf");
    if (kind == "directory") {
        path = dir.path();
    } else if (kind == "unreadable") {
        QVERIFY(writeFile(path, good));
        // Takes away every permission. An account with wide rights can read the file all the same,
        // in which case the condition cannot be set up and the row is skipped.
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
    } else if (kind == "empty") {
        QVERIFY(writeFile(path, {}));
    } else if (kind == "random") {
        QByteArray random(2048, Qt::Uninitialized);
        QRandomGenerator gen(11);
        for (char &c : random)
            c = char(gen.bounded(256));
        QVERIFY(writeFile(path, random));
    } else if (kind == "truncated") {
        // Half of the file keeps the header but loses the end, where the cross-reference table and
        // trailer are, so it counts as damaged and not as a foreign format.
        QVERIFY(writeFile(path, good.left(good.size() / 2)));
    } else if (kind == "password") {
        const QString qpdf = QStandardPaths::findExecutable("qpdf");
        if (qpdf.isEmpty())
            QSKIP("qpdf not installed");
        QVERIFY(writeFile(dir.filePath("plain.pdf"), good));
        // The arguments after --encrypt are the user password, the owner password and the key
        // length. QProcess::execute waits for qpdf and returns its exit code.
        QCOMPARE(QProcess::execute(qpdf, {"--encrypt", "user", "owner", "256", "--",
                                          dir.filePath("plain.pdf"), path}),
                 0);
    }
    try {
        PdfDocument::openFile(path);
        QFAIL("opened");
    } catch (const PdfError &e) {
        QCOMPARE(int(e.problem()), problem);
        QCOMPARE(QString::fromUtf8(e.what()),
                 QString::fromUtf8(loadProblemText(LoadProblem(problem))));
    }
}

void PdfDocumentTest::ownerPasswordOnlyOpens()
{
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (qpdf.isEmpty())
        QSKIP("qpdf not installed");
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.pdf");
    QVERIFY(writeFile(plain, makePdf({wordsPage({612, 792})})));
    // The two files made with this differ only in the user password: the first must be refused,
    // and the second must open without asking for one.
    auto encrypt = [&](const QString &user, const QString &out) {
        return QProcess::execute(qpdf, {"--encrypt", user, "owner", "256", "--", plain, out});
    };
    QCOMPARE(encrypt("user", dir.filePath("user.pdf")), 0);
    QCOMPARE(encrypt("", dir.filePath("owner.pdf")), 0);

    // Makes sure that something is thrown. The try block below only looks at the text and would
    // pass silently if the call succeeded.
    QVERIFY_THROWS_EXCEPTION(PdfError, PdfDocument::openFile(dir.filePath("user.pdf")));
    try {
        PdfDocument::openFile(dir.filePath("user.pdf"));
    } catch (const PdfError &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("the document is password-protected"));
    }
    auto doc = PdfDocument::openFile(dir.filePath("owner.pdf"));
    QCOMPARE(doc->pageCount(), 1);
    QVERIFY(doc->pageText(0).contains(QLatin1String("Beta")));
    // An encrypted file takes new annotations and saves to a file others can read.
    doc->addMarkup(0, MarkupKind::Underline, doc->selectWord(0, {103, 788 - 500}).quads, Qt::blue,
                   {}, "Tester");
    const QByteArray saved = doc->save();
    QVERIFY(writeFile(dir.filePath("saved.pdf"), saved));
    // The saved bytes must open in the same way as the source did, without a password.
    QCOMPARE(PdfDocument::open(saved)->annotations(0).size(), 1);
    QProcess check;
    // qpdf is given the owner password and checks the encrypted result on its own, so the update
    // must fit the file's encryption.
    check.start(qpdf, {"--check", "--password=owner", dir.filePath("saved.pdf")});
    QVERIFY(check.waitForFinished());
    QCOMPARE(check.exitCode(), 0);
}

QTEST_GUILESS_MAIN(PdfDocumentTest)
// Pages made of the same contents and resources have one digest, in one document or two; a
// changed word, box or rotation gives another, and markups (not contents) change nothing.
void PdfDocumentTest::contentsDigestSaysWhatDrawsTheSame()
{
    const FixturePage plain = textPage({QStringLiteral("The same words"), QStringLiteral("here")});
    // Differs by one letter and keeps the length, so a digest that looked only at sizes would miss
    // it.
    FixturePage changed = textPage({QStringLiteral("The same words"), QStringLiteral("hers")});
    FixturePage rotated = plain;
    rotated.rotate = 90;
    FixturePage drawn = plain;
    // Fills a blue rectangle, 120 by 80 pt at (300, 100), and leaves the words alone, so text by
    // itself cannot decide the digest.
    drawn.graphics = "0 0 1 rg 300 100 120 80 re f\n";
    // The same pages stand at different indexes in the two documents: plain is 0 and 2 in the
    // first and 2 in the second, changed is 1 and 3. A digest that took in the position or object
    // numbers would not match.
    const auto a = PdfDocument::open(makePdf({plain, changed, plain}));
    const auto b = PdfDocument::open(makePdf({rotated, drawn, plain, changed}));
    const QByteArray digest = a->contentsDigest(0);
    QCOMPARE(digest.size(), 16);
    QCOMPARE(a->contentsDigest(2), digest);
    QCOMPARE(b->contentsDigest(2), digest);
    QCOMPARE(b->contentsDigest(3), a->contentsDigest(1));
    QVERIFY(a->contentsDigest(1) != digest);
    QVERIFY(b->contentsDigest(0) != digest);
    QVERIFY(b->contentsDigest(1) != digest);

    // Packed again, with other object numbers: still the same pages.
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    // Without qpdf only this block is left out, and the markup checks after it still run.
    if (!qpdf.isEmpty()) {
        QTemporaryDir dir;
        const QString plainPath = dir.filePath("a.pdf"), packed = dir.filePath("packed.pdf");
        QFile file(plainPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(a->bytes());
        file.close();
        QCOMPARE(QProcess::execute(qpdf, {"--compress-streams=y", "--object-streams=generate",
                                          "--compression-level=1", plainPath, packed}),
                 0);
        const auto repacked = PdfDocument::openFile(packed);
        // Proves that the packing really changed the file, since equal digests for equal bytes
        // would show nothing.
        QVERIFY(repacked->bytes() != a->bytes());
        QCOMPARE(repacked->contentsDigest(0), digest);
        QCOMPARE(repacked->contentsDigest(1), a->contentsDigest(1));
    }

    // The corners run upper left, upper right, lower left, lower right, with y downwards, for a
    // box of 78 by 12 pt.
    a->addMarkup(0, MarkupKind::Highlight, {{{72, 72}, {150, 72}, {72, 84}, {150, 84}}}, Qt::yellow,
                 {}, QStringLiteral("me"));
    QCOMPARE(a->contentsDigest(0), digest);
    // The document has three pages, so index 7 must throw and not return a digest.
    QVERIFY_THROWS_EXCEPTION(PdfError, a->contentsDigest(7));
}

#include "pdf_document_test.moc"
