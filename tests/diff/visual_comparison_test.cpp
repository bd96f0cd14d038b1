#include "platform/diff/compare_documents.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdf/pdf_document.h"
#include "tests/pdf/pdf_fixture.h"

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

QTEST_GUILESS_MAIN(VisualComparisonTest)
#include "visual_comparison_test.moc"
