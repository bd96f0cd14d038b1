#include "platform/diff/compare_documents.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdf/pdf_document.h"
#include "tests/pdf/pdf_fixture.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

using namespace tandrel::diff;
using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

namespace {

QStringList prose(int lines = 20)
{
    static const QStringList words = {"the",   "drawing", "shows",   "a",   "valve",
                                      "with",  "its",     "flange",  "and", "seal",
                                      "rated", "for",     "pressure"};
    QStringList out;
    for (int l = 0; l < lines; ++l) {
        QStringList line;
        for (int w = 0; w < 9; ++w)
            line.append(words[(l * 7 + w * 3) % words.size()]);
        out.append(line.join(QLatin1Char(' ')));
    }
    return out;
}

QByteArray num(double v)
{
    return QByteArray::number(v, 'f', 2);
}

// A filled rectangle in PDF user space (origin bottom-left), in a grey level 0–1.
QByteArray box(double x, double y, double w, double h, double grey = 0)
{
    return num(grey) + " g " + num(x) + " " + num(y) + " " + num(w) + " " + num(h) + " re f\n";
}

// An inline image of `side` × `side` grey pixels drawn over the rectangle given.
QByteArray greyImage(const QByteArray &pixels, int side, QRectF at)
{
    return "q " + num(at.width()) + " 0 0 " + num(at.height()) + " " + num(at.x()) + " " +
           num(at.y()) + " cm BI /W " + QByteArray::number(side) + " /H " +
           QByteArray::number(side) + " /CS /G /BPC 8 /F /AHx ID " + pixels.toHex() + "> EI Q\n";
}

QByteArray noise(int side, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(side * side, 0);
    for (char &c : out)
        c = char(40 + random.bounded(200));
    return out;
}

// A scanned page: a full-page picture of grey blocks, no text.
FixturePage scan(const QByteArray &pixels, int side)
{
    FixturePage page;
    page.graphics = greyImage(pixels, side, QRectF(0, 0, 612, 792));
    return page;
}

FixturePage withGraphics(FixturePage page, const QByteArray &graphics)
{
    page.graphics += graphics;
    return page;
}

// A rectangle given in PDF user space of a page `height` points high, as displayed.
QRectF shown(double x, double y, double w, double h, double height = 792)
{
    return QRectF(x, height - y - h, w, h);
}

// Lines of 10 pt words from the top-left of a small page, about as wide as Helvetica sets them.
FixturePage smallTextPage(const QStringList &lines, QSizeF size = {200, 40})
{
    FixturePage page;
    page.mediaBox = size;
    for (int l = 0; l < lines.size(); ++l) {
        double x = 6;
        const double baseline = size.height() - 14 - 14 * l;
        for (const QString &word : lines[l].split(QLatin1Char(' '))) {
            page.words.append({word, QPointF(x, baseline), 10});
            x += 5.6 * word.size() + 3;
        }
    }
    return page;
}

// Where smallTextPage() puts word `index` of line `line`, as displayed.
QRectF smallWordBox(const QStringList &lines, int line, int index, QSizeF size = {200, 40})
{
    const QStringList words = lines[line].split(QLatin1Char(' '));
    double x = 6;
    for (int i = 0; i < index; ++i)
        x += 5.6 * words[i].size() + 3;
    const double baseline = size.height() - 14 - 14 * line;
    return QRectF(x, size.height() - baseline - 8, 5.6 * words[index].size(), 10);
}

enum class ScanNoise { None, Jpeg, PixelShift, HalfPixelShift, JpegAndShift };
// How the second page sets its second word.
enum class WordLook { Same, Bold, Red };

// A page scanned: drawn to a grey picture at `dpi` (moved or compressed as `noise` says) and
// laid over a page of the same size, with no text.
FixturePage scannedPage(const FixturePage &page, double dpi, ScanNoise noise = ScanNoise::None)
{
    auto document = PdfDocument::open(makePdf({page}));
    const double scale = dpi / 72;
    QImage image(int(std::ceil(page.mediaBox.width() * scale)),
                 int(std::ceil(page.mediaBox.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPointF shift;
    if (noise == ScanNoise::PixelShift || noise == ScanNoise::JpegAndShift)
        shift = QPointF(1, 1);
    else if (noise == ScanNoise::HalfPixelShift)
        shift = QPointF(0.5, 0);
    document->contentsList(0)->render(image, QTransform::fromScale(scale, scale) *
                                                 QTransform::fromTranslate(shift.x(), shift.y()));
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    if (noise == ScanNoise::Jpeg || noise == ScanNoise::JpegAndShift) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        grey.save(&buffer, "JPG", 60);
        grey = QImage::fromData(buffer.data(), "JPG").convertToFormat(QImage::Format_Grayscale8);
    }
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    FixturePage out;
    out.mediaBox = page.mediaBox;
    out.graphics = "q " + num(page.mediaBox.width()) + " 0 0 " + num(page.mediaBox.height()) +
                   " 0 0 cm BI /W " + QByteArray::number(grey.width()) + " /H " +
                   QByteArray::number(grey.height()) + " /CS /G /BPC 8 /F /AHx ID " +
                   pixels.toHex() + "> EI Q\n";
    return out;
}

struct Found
{
    QVector<PagePair> pairs;
    QVector<VisualRegion> regions;
};

Found compareFiles(const QByteArray &a, const QByteArray &b, bool withWords = true)
{
    auto first = PdfDocument::open(a);
    auto second = PdfDocument::open(b);
    std::optional<ComparisonResult> words;
    if (withWords)
        words = compareDocuments(*first, *second);
    Found found;
    found.pairs = pairDocumentPages(*first, *second, words ? &*words : nullptr);
    VisualOptions options;
    options.threads = 2;
    const KnownTextChanges known(words ? &*words : nullptr);
    found.regions = *compareVisually(*first, *second, found.pairs, known, options);
    return found;
}

struct Expected
{
    int firstPage = 0;
    int secondPage = 0;
    QRectF area; // the change, in points as displayed
};

} // namespace

Q_DECLARE_METATYPE(QVector<Expected>)

class VisualComparisonTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void regionsAreFoundWhereThePictureChanged_data();
    void regionsAreFoundWhereThePictureChanged();
    void textTheWordsReportIsNotReportedAgain();
    void pagesArePairedByContentThenByLooks_data();
    void pagesArePairedByContentThenByLooks();
    void cancelledComparisonReportsNothing();
    void overlayColoursEachSide();
    void oneChangedCharacterInAScanIsFound_data();
    void oneChangedCharacterInAScanIsFound();
    void aReflowIsNotAChangedArea();
    void hugePagesAreDrawnWithinTheBudget_data();
    void hugePagesAreDrawnWithinTheBudget();
    void hugePairIsComparedWithinTheBudget();
};

void VisualComparisonTest::regionsAreFoundWhereThePictureChanged_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QVector<Expected>>("expected");

    const FixturePage text = textPage(prose());
    QTest::newRow("box added") << makePdf({text})
                               << makePdf({withGraphics(text, box(300, 120, 120, 60))})
                               << QVector<Expected>{{0, 0, shown(300, 120, 120, 60)}};

    const QByteArray line = "0 g 1 w 80 150 m 520 150 l S\n";
    QTest::newRow("line removed from a drawing")
        << makePdf({withGraphics(text, line + box(80, 100, 40, 40, 0.5))})
        << makePdf({withGraphics(text, box(80, 100, 40, 40, 0.5))})
        << QVector<Expected>{{0, 0, shown(80, 149.5, 440, 1)}};

    const QByteArray logo = noise(8, 3);
    QTest::newRow("image moved")
        << makePdf({withGraphics(text, greyImage(logo, 8, {100, 60, 80, 80}))})
        << makePdf({withGraphics(text, greyImage(logo, 8, {400, 60, 80, 80}))})
        << QVector<Expected>{{0, 0, shown(100, 60, 80, 80)}, {0, 0, shown(400, 60, 80, 80)}};

    // Line 5 of the text (baseline 792 - 83 - 4 × 14 = 653) under a white box: the text
    // layer still holds its words, only the picture shows the change.
    QTest::newRow("white box hides a line of text")
        << makePdf({text}) << makePdf({withGraphics(text, box(70, 650, 480, 13.5, 1))})
        << QVector<Expected>{{0, 0, shown(72, 651, 238, 9)}};

    // The same words drawn a fraction of a pixel further along: anti-aliasing differs on
    // every letter, nothing changed.
    FixturePage shifted = text;
    for (FixtureWord &word : shifted.words)
        word.baseline += QPointF(0.3, -0.2);
    QTest::newRow("unchanged anti-aliased text")
        << makePdf({text}) << makePdf({shifted}) << QVector<Expected>{};
    QTest::newRow("identical pages")
        << makePdf({text, text}) << makePdf({text, text}) << QVector<Expected>{};

    // Scanned pages: 32 × 32 grey blocks of 19.125 × 24.75 pt; four blocks changed on page 2.
    const QByteArray scanned = noise(32, 7);
    QByteArray changed = scanned;
    for (int row = 10; row < 12; ++row)
        for (int column = 20; column < 22; ++column)
            changed[row * 32 + column] = char(255 - uchar(changed[row * 32 + column]));
    QTest::newRow("image-only pages, one area changed")
        << makePdf({scan(noise(32, 5), 32), scan(scanned, 32)})
        << makePdf({scan(noise(32, 5), 32), scan(changed, 32)})
        << QVector<Expected>{{1, 1, QRectF(20 * 19.125, 10 * 24.75, 2 * 19.125, 2 * 24.75)}};

    // A letter page against an A4 page with the same text from the top: the A4 page's extra
    // white height is no change, the box in it is.
    const FixturePage a4 = textPage(prose(), {595, 842});
    QTest::newRow("pages of different sizes")
        << makePdf({text}) << makePdf({withGraphics(a4, box(100, 10, 200, 30))})
        << QVector<Expected>{{0, 0, shown(100, 10, 200, 30, 842)}};
}

void VisualComparisonTest::regionsAreFoundWhereThePictureChanged()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QVector<Expected>, expected);

    const QVector<VisualRegion> regions = compareFiles(first, second).regions;
    QString found;
    for (const VisualRegion &r : regions)
        found += QStringLiteral(" a:%1 b:%2 [%3 %4 %5 %6]")
                     .arg(r.firstPage + 1)
                     .arg(r.secondPage + 1)
                     .arg(r.first.united(r.second).left())
                     .arg(r.first.united(r.second).top())
                     .arg(r.first.united(r.second).right())
                     .arg(r.first.united(r.second).bottom());
    QVERIFY2(regions.size() == expected.size(), qPrintable(QStringLiteral("found:") + found));
    // Regions come in page order, top to bottom, then left to right.
    for (int i = 0; i < expected.size(); ++i) {
        const VisualRegion &r = regions[i];
        QCOMPARE(r.firstPage, expected[i].firstPage);
        QCOMPARE(r.secondPage, expected[i].secondPage);
        const QRectF area = r.first.united(r.second);
        const QRectF want = expected[i].area;
        // Covers the change and not much more (a pixel at 60 dpi is 1.2 pt).
        QVERIFY2(area.contains(want.adjusted(1.5, 1.5, -1.5, -1.5)), qPrintable(found));
        QVERIFY2(want.adjusted(-4, -4, 4, 4).contains(area), qPrintable(found));
    }
}

void VisualComparisonTest::textTheWordsReportIsNotReportedAgain()
{
    QStringList changed = prose();
    // A longer word: the rest of its line moves along, which is the same change.
    QStringList line = changed[3].split(QLatin1Char(' '));
    line[2] = QStringLiteral("gaskets");
    changed[3] = line.join(QLatin1Char(' '));
    const QByteArray a = makePdf({textPage(prose())});
    const QByteArray b = makePdf({withGraphics(textPage(changed), box(300, 100, 50, 50))});

    // With the word differences: only the drawing.
    const QVector<VisualRegion> regions = compareFiles(a, b).regions;
    QCOMPARE(regions.size(), 1);
    QVERIFY(regions[0].second.intersects(shown(300, 100, 50, 50)));
    // Without them the changed word is a region of its own too.
    QCOMPARE(compareFiles(a, b, false).regions.size(), 2);
}

Q_DECLARE_METATYPE(QVector<PagePair>)

void VisualComparisonTest::pagesArePairedByContentThenByLooks_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QVector<PagePair>>("pairs");

    const auto scans = [](const QVector<int> &seeds) {
        QVector<FixturePage> pages;
        for (int seed : seeds)
            pages.append(scan(noise(16, quint32(seed)), 16));
        return makePdf(pages);
    };
    QTest::newRow("scans, same count: by page number")
        << scans({1, 2, 3}) << scans({1, 9, 3}) << QVector<PagePair>{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("scans, a page inserted: by looks")
        << scans({1, 2, 3}) << scans({1, 8, 2, 3}) << QVector<PagePair>{{0, 0}, {1, 2}, {2, 3}};
    QTest::newRow("scans, a page removed: by looks")
        << scans({1, 2, 3, 4}) << scans({1, 3, 4}) << QVector<PagePair>{{0, 0}, {2, 1}, {3, 2}};

    // Text pages follow the words: the second document has a page of other words first.
    QStringList other = prose(3);
    for (QString &line : other)
        line = line.toUpper();
    const FixturePage one = textPage(prose()), two = textPage(prose(5));
    QTest::newRow("text pages: by the words")
        << makePdf({one, two}) << makePdf({textPage(other), one, two})
        << QVector<PagePair>{{0, 1}, {1, 2}};
    // A page without text between matched pages is paired with its counterpart there.
    QTest::newRow("a figure page between text pages")
        << makePdf({one, scan(noise(16, 4), 16), two})
        << makePdf({one, scan(noise(16, 5), 16), two}) << QVector<PagePair>{{0, 0}, {1, 1}, {2, 2}};
}

void VisualComparisonTest::pagesArePairedByContentThenByLooks()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QVector<PagePair>, pairs);
    QCOMPARE(compareFiles(first, second).pairs, pairs);
}

void VisualComparisonTest::cancelledComparisonReportsNothing()
{
    auto first = PdfDocument::open(makePdf({textPage(prose())}));
    auto second = PdfDocument::open(makePdf({withGraphics(textPage(prose()), box(0, 0, 50, 50))}));
    std::atomic<bool> cancel{true};
    int calls = 0;
    const auto result = compareVisually(*first, *second, {{0, 0}}, KnownTextChanges(), {}, &cancel,
                                        [&](PagePair, const QVector<VisualRegion> &) { ++calls; });
    QVERIFY(!result);
    QCOMPARE(calls, 0);
}

// Only in the first: red; only in the second: blue; in both: grey, as light as asked; a
// second picture larger than the first: its extra part counts as only in it.
void VisualComparisonTest::overlayColoursEachSide()
{
    QImage first(3, 1, QImage::Format_ARGB32_Premultiplied), second(3, 2, first.format());
    first.fill(Qt::white);
    second.fill(Qt::white);
    first.setPixel(0, 0, qRgb(0, 0, 0));
    second.setPixel(1, 0, qRgb(0, 0, 0));
    first.setPixel(2, 0, qRgb(0, 0, 0));
    second.setPixel(2, 0, qRgb(0, 0, 0));
    second.setPixel(0, 1, qRgb(0, 0, 0));
    const QImage out = overlayPictures(first, second, 0.5);
    QCOMPARE(out.size(), QSize(3, 2));
    QCOMPARE(out.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(out.pixel(1, 0), qRgb(0, 0, 255));
    QCOMPARE(out.pixel(2, 0), qRgb(128, 128, 128));
    QCOMPARE(out.pixel(0, 1), qRgb(0, 0, 255));
    QCOMPARE(out.pixel(1, 1), qRgb(255, 255, 255));
    QCOMPARE(overlayPictures(first, second, 0).pixel(2, 0), qRgb(255, 255, 255));
}

Q_DECLARE_METATYPE(ScanNoise)
Q_DECLARE_METATYPE(WordLook)

void VisualComparisonTest::oneChangedCharacterInAScanIsFound_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<ScanNoise>("noise");
    QTest::addColumn<QRectF>("changed"); // where, as displayed; empty: nothing changed
    QTest::addColumn<WordLook>("look");

    const QStringList text = {"Total 1,000 units, shipped", "from Berlin and Ankara today"};
    const auto with = [&](int line, int word, const QString &replacement) {
        QStringList out = text;
        QStringList words = out[line].split(QLatin1Char(' '));
        words[word] = replacement;
        out[line] = words.join(QLatin1Char(' '));
        return out;
    };
    for (const double dpi : {72.0, 150.0, 300.0}) {
        const auto row = [&](const char *name) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1 dpi, %2").arg(dpi).arg(name)));
        };
        *row("digit changed") << text << with(0, 1, QStringLiteral("1,900")) << dpi
                              << ScanNoise::None << smallWordBox(text, 0, 1) << WordLook::Same;
        *row("letters reordered") << text << with(1, 1, QStringLiteral("Berlni")) << dpi
                                  << ScanNoise::None << smallWordBox(text, 1, 1) << WordLook::Same;
        // The tail of a comma is a pixel or two at 72 dpi, below what tells change from noise.
        if (dpi >= 150) {
            *row("comma to full stop")
                << text << with(0, 2, QStringLiteral("units.")) << dpi << ScanNoise::None
                << smallWordBox(text, 0, 2) << WordLook::Same;
        }
        *row("digit changed, compressed")
            << text << with(0, 1, QStringLiteral("1,900")) << dpi << ScanNoise::JpegAndShift
            << smallWordBox(text, 0, 1) << WordLook::Same;
        *row("unchanged, compressed")
            << text << text << dpi << ScanNoise::Jpeg << QRectF() << WordLook::Same;
        *row("unchanged, a pixel further")
            << text << text << dpi << ScanNoise::PixelShift << QRectF() << WordLook::Same;
        *row("unchanged, both") << text << text << dpi << ScanNoise::JpegAndShift << QRectF()
                                << WordLook::Same;
        // The same word set bold or in red: no word changed, but its picture did.
        *row("bold") << text << text << dpi << ScanNoise::None << smallWordBox(text, 0, 1)
                     << WordLook::Bold;
        *row("colour") << text << text << dpi << ScanNoise::None << smallWordBox(text, 0, 1)
                       << WordLook::Red;
        // Below 300 dpi, 10 pt type half a pixel further differs as much as a changed
        // character does.
        if (dpi >= 300) {
            *row("unchanged, half a pixel further")
                << text << text << dpi << ScanNoise::HalfPixelShift << QRectF() << WordLook::Same;
        }
    }
}

void VisualComparisonTest::oneChangedCharacterInAScanIsFound()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(double, dpi);
    QFETCH(ScanNoise, noise);
    QFETCH(QRectF, changed);
    QFETCH(WordLook, look);

    FixturePage changedPage = smallTextPage(second);
    changedPage.words[1].bold = look == WordLook::Bold;
    if (look == WordLook::Red)
        changedPage.words[1].color = 0xffdd0000;
    const QVector<VisualRegion> regions =
        compareFiles(makePdf({scannedPage(smallTextPage(first), dpi)}),
                     makePdf({scannedPage(changedPage, dpi, noise)}))
            .regions;
    QString found;
    for (const VisualRegion &r : regions)
        found += QStringLiteral(" [%1 %2 %3 %4]")
                     .arg(r.first.left())
                     .arg(r.first.top())
                     .arg(r.first.right())
                     .arg(r.first.bottom());
    QVERIFY2(regions.size() == (changed.isEmpty() ? 0 : 1),
             qPrintable(QStringLiteral("found:") + found));
    if (!changed.isEmpty()) {
        QVERIFY2(regions[0].first.intersects(changed), qPrintable(found));
        QVERIFY2(changed.adjusted(-3, -3, 3, 3).contains(regions[0].first), qPrintable(found));
        QVERIFY2(changed.adjusted(-4, -4, 4, 4).contains(regions[0].second), qPrintable(found));
    }
}

// A word inserted early in a paragraph pushes every later word along and down a line: the
// word comparison reports the word, the pictures differ on every line after it, and only a
// drawing added below is a change of its own.
void VisualComparisonTest::aReflowIsNotAChangedArea()
{
    const QStringList words = prose(6).join(QLatin1Char(' ')).split(QLatin1Char(' '));
    const auto paragraph = [](const QStringList &all) {
        QStringList lines, line;
        int letters = 0;
        for (const QString &word : all) {
            if (letters + word.size() > 40) {
                lines.append(line.join(QLatin1Char(' ')));
                line.clear();
                letters = 0;
            }
            line.append(word);
            letters += int(word.size()) + 1;
        }
        lines.append(line.join(QLatin1Char(' ')));
        return lines;
    };
    QStringList inserted = words;
    inserted.insert(2, QStringLiteral("clearly"));
    const QByteArray a = makePdf({textPage(paragraph(words))});
    const QByteArray b =
        makePdf({withGraphics(textPage(paragraph(inserted)), box(300, 100, 50, 50))});

    auto first = PdfDocument::open(a);
    auto second = PdfDocument::open(b);
    const ComparisonResult words2 = *compareDocuments(*first, *second);
    QCOMPARE(words2.differences.size(), 1);
    QCOMPARE(words2.differences[0].kind, DifferenceKind::Inserted);
    QVERIFY(!words2.firstMoved.isEmpty());
    const QVector<VisualRegion> regions = compareFiles(a, b).regions;
    QCOMPARE(regions.size(), 1);
    QVERIFY(shown(300, 100, 50, 50).adjusted(-4, -4, 4, 4).contains(regions[0].second));
}

void VisualComparisonTest::hugePagesAreDrawnWithinTheBudget_data()
{
    QTest::addColumn<QSizeF>("first");
    QTest::addColumn<QSizeF>("second");
    QTest::addColumn<double>("wanted"); // pixels per point
    QTest::addColumn<bool>("lowered");

    QTest::newRow("letter pages at 60 dpi")
        << QSizeF(612, 792) << QSizeF(612, 792) << 60 / 72.0 << false;
    QTest::newRow("A4 scans at 300 dpi")
        << QSizeF(595, 842) << QSizeF(595, 842) << 300 / 72.0 << false;
    QTest::newRow("two 14,400 pt squares")
        << QSizeF(14400, 14400) << QSizeF(14400, 14400) << 60 / 72.0 << true;
    // Each page is small; laid on each other they span the whole square.
    QTest::newRow("a long strip against a tall one")
        << QSizeF(14400, 12) << QSizeF(12, 14400) << 60 / 72.0 << true;
    QTest::newRow("one page empty") << QSizeF(14400, 14400) << QSizeF() << 60 / 72.0 << true;
}

void VisualComparisonTest::hugePagesAreDrawnWithinTheBudget()
{
    QFETCH(QSizeF, first);
    QFETCH(QSizeF, second);
    QFETCH(double, wanted);
    QFETCH(bool, lowered);

    constexpr qint64 kBudget = 10'000'000;
    const double scale = budgetedScale(first, second, wanted, kBudget);
    QVERIFY(scale > 0);
    QVERIFY(scale <= wanted);
    QCOMPARE(scale < wanted, lowered);
    // The canvas both pictures are laid on, each side rounded up as they are drawn.
    const auto pixels = [&](double points) { return qint64(std::ceil(points * scale)); };
    const qint64 canvas = pixels(std::max(first.width(), second.width())) *
                          pixels(std::max(first.height(), second.height()));
    QVERIFY2(canvas <= kBudget, qPrintable(QString::number(canvas)));
}

// A 14,400 pt square page with a box on it, compared within a small budget: drawn at a pixel
// per 29 pt, the box is still found where it is.
void VisualComparisonTest::hugePairIsComparedWithinTheBudget()
{
    FixturePage huge;
    huge.mediaBox = QSizeF(14400, 14400);
    auto first = PdfDocument::open(makePdf({huge}));
    auto second = PdfDocument::open(makePdf({withGraphics(huge, box(7000, 7000, 400, 400))}));
    VisualOptions options;
    options.pixelBudget = 250'000;
    const QVector<VisualRegion> regions =
        comparePagePair(*first, *second, {0, 0}, KnownTextChanges(), options);
    QCOMPARE(regions.size(), 1);
    const QRectF want = shown(7000, 7000, 400, 400, 14400);
    // A pixel is 29 pt here.
    QVERIFY(regions[0].second.contains(want.adjusted(30, 30, -30, -30)));
    QVERIFY(want.adjusted(-60, -60, 60, 60).contains(regions[0].second));

    // Cancelled inside the comparison of the pixels: nothing.
    QImage white(400, 400, QImage::Format_ARGB32_Premultiplied),
        black(white.size(), white.format());
    white.fill(Qt::white);
    black.fill(Qt::black);
    QVERIFY(!changedAreas(white, black, 1).isEmpty());
    std::atomic<bool> cancel{true};
    QVERIFY(changedAreas(white, black, 1, {}, {}, PictureKind::Drawn, {}, &cancel).isEmpty());
}

QTEST_GUILESS_MAIN(VisualComparisonTest)
#include "visual_comparison_test.moc"
