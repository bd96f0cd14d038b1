/*
 * Checks the words PdfDocument reports for a page: their text, their boxes, and how words supplied
 * from a picture take the place of missing text. The tests build their PDFs in memory with the
 * fixture functions and open them from the bytes, so no files are needed. Each test opens its own
 * document and shares nothing with the others, so they can run alone or in any order. Page indexes
 * passed to the document start at 0.
 */
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/text_match.h"

#include <QTest>

#include <cmath>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix, which then runs once per row.
class PdfWordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What a reader does not see as a change reads the same: blanks, hyphenation at a line's
    // end, ligatures, and letters outside ASCII.
    void normalisesTheWords_data()
    {
        // The column names and types must match the QFETCH calls in normalisesTheWords.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blanks") << QStringList{QStringLiteral("one   two"),
                                               QStringLiteral(" three ")}
                                << QStringList{"one", "two", "three"};
        // A line-end hyphen goes and the halves join when the next line continues in lower case.
        QTest::newRow("hyphen at line end")
            << QStringList{QStringLiteral("the infor-"), QStringLiteral("mation here")}
            << QStringList{"the", "information", "here"};
        // With a capital on the next line the hyphen may belong to the word, so both parts stay
        // separate words.
        QTest::newRow("hyphen before a capital stays")
            << QStringList{QStringLiteral("North-"), QStringLiteral("East wind")}
            << QStringList{"North-", "East", "wind"};
        // A dash with no letters before it is a word of its own, even at the end of a line.
        QTest::newRow("lone dash stays") << QStringList{QStringLiteral("a -"), QStringLiteral("b")}
                                         << QStringList{"a", "-", "b"};
        // The fixture writes U+FB01 as a single code with the glyph name fi; the expected word has
        // the two letters f and i.
        QTest::newRow("ligature") << QStringList{QStringLiteral("a \uFB01ne day")}
                                  << QStringList{"a", "fine", "day"};
        QTest::newRow("German and Turkish")
            << QStringList{QStringLiteral("Größere Änderungen"), QStringLiteral("İstanbul ışığı")}
            << QStringList{QStringLiteral("Größere"), QStringLiteral("Änderungen"),
                           QStringLiteral("İstanbul"), QStringLiteral("ışığı")};
        // No lines makes a page without words, which must give an empty list and not an error.
        QTest::newRow("empty page") << QStringList{} << QStringList{};
    }
    void normalisesTheWords()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        auto doc = PdfDocument::open(makePdf({textPage(lines)}));
        QStringList texts;
        for (const PageWord &w : doc->pageWords(0))
            texts.append(w.text);
        QCOMPARE(texts, expected);
    }

    // Boxes are in the page's displayed points (as the selection's), on turned pages too;
    // a joined word keeps a second box on the next line.
    void boxesMatchTheSelection_data()
    {
        QTest::addColumn<int>("rotate");
        QTest::newRow("upright") << 0;
        QTest::newRow("turned 90") << 90;
        QTest::newRow("turned 180") << 180;
    }
    void boxesMatchTheSelection()
    {
        QFETCH(int, rotate);
        // Five pieces are written, but "gam-" and "ma" join, so four words are expected and index
        // 2 is the joined one.
        FixturePage page = textPage(
            {QStringLiteral("alpha beta"), QStringLiteral("gam-"), QStringLiteral("ma delta")});
        page.rotate = rotate;
        auto doc = PdfDocument::open(makePdf({page}));
        const QVector<PageWord> words = doc->pageWords(0);
        QCOMPARE(words.size(), 4);
        for (const PageWord &w : words) {
            // The centre of a word's box goes back in as a click, so this fails if the boxes and
            // the selection use different coordinates on a turned page.
            const TextSelection s = doc->selectWord(0, w.box.center());
            // Three letters are compared because the selection may hold only the part of the
            // joined word on its first line.
            QVERIFY2(w.text.startsWith(s.text.left(3)), qPrintable(w.text + " / " + s.text));
            QVERIFY(!s.quads.isEmpty());
            // The bounding rectangle makes the comparison independent of which corner comes first
            // once the page is turned. Overlap is enough; the two boxes need not be equal.
            QRectF selected =
                QPolygonF({s.quads[0].ul, s.quads[0].ur, s.quads[0].lr, s.quads[0].ll})
                    .boundingRect();
            QVERIFY2(selected.intersects(w.box), qPrintable(w.text));
        }
        QCOMPARE(words[2].text, QStringLiteral("gamma"));
        QVERIFY(!words[2].tail.isEmpty());
        // The two lines are 14 pt apart, so the centres must be more than 10 pt apart. The
        // straight distance is used because on a page turned by 90 the lines follow each other
        // sideways.
        const QPointF apart = words[2].tail.center() - words[2].box.center();
        QVERIFY(std::hypot(apart.x(), apart.y()) > 10);
        QVERIFY(words[0].tail.isEmpty());
    }

    // Words read from a page's picture answer every text query of a page without text of its
    // own, on their lines and at their boxes; a page with text keeps its own; an incremental
    // save of the document takes them over.
    void imageWordsStandInForMissingText()
    {
        FixturePage text = textPage({QStringLiteral("Own words")});
        // Page 0 has text and page 1 is blank, so only page 1 should ask for image words.
        const auto doc = PdfDocument::open(makePdf({text, FixturePage{}}));
        QVERIFY(!doc->wantsImageWords(0));
        QVERIFY(doc->wantsImageWords(1));
        QVERIFY(doc->pageWords(1).isEmpty());
        QVERIFY(doc->selectText(1, QPointF(0, 0), QPointF(600, 700)).quads.isEmpty());

        // Total and amount share the line from y 100 to 120, and units lies below it from 130 to
        // 150. The line breaks and quads expected further down follow from these numbers.
        const QRectF total(100, 100, 50, 20), amount(160, 100, 60, 20), units(100, 130, 40, 20);
        const QVector<PageWord> read{{QStringLiteral("Total"), total, {}, {}},
                                     {QStringLiteral("1,000"), amount, {}, {}},
                                     {QStringLiteral("units"), units, {}, {}}};
        // Page 0 gets the words as well, to show that a page with text ignores them.
        doc->setImageWords(0, read);
        doc->setImageWords(1, read);
        QVERIFY(!doc->wantsImageWords(1));
        QCOMPARE(doc->pageWords(0).first().text, QStringLiteral("Own"));
        QVERIFY(!doc->pageWords(0).first().fromImage);

        const QVector<PageWord> words = doc->pageWords(1);
        QCOMPARE(words.size(), 3);
        QVERIFY(words[1].fromImage);
        QCOMPARE(words[1].box, amount);
        // Words on one line are joined by a space, and each line ends with a newline, the last one
        // too.
        QCOMPARE(doc->pageText(1), QStringLiteral("Total 1,000\nunits\n"));

        // A phrase over two lines, and part of a word at its share of the box.
        const QVector<FindHit> hits =
            doc->findText(TextMatcher(QStringLiteral("1,000 units"), {}), 1, 1);
        QCOMPARE(hits.size(), 1);
        // One rectangle per line that the phrase touches.
        QCOMPARE(hits[0].rects.size(), 2);
        QCOMPARE(hits[0].rects[0], amount);
        QCOMPARE(hits[0].rects[1], units);
        const QVector<FindHit> part = doc->findText(TextMatcher(QStringLiteral("000"), {}), 1, 1);
        QCOMPARE(part.size(), 1);
        // The box is shared out evenly by character: 60 pt over the five characters of "1,000" is
        // 12 each. "000" starts after two of them, at 160 + 24 = 184, and is 36 wide.
        QCOMPARE(part[0].rects[0], QRectF(184, 100, 36, 20));

        // The points lie just left of Total and just right of the amount, both within the first
        // line. The result is one quad from (100, 100) to (220, 120) that also covers the gap
        // between the words.
        const TextSelection line = doc->selectText(1, QPointF(95, 105), QPointF(225, 110));
        QCOMPARE(line.text, QStringLiteral("Total 1,000"));
        QCOMPARE(line.quads.size(), 1);
        QCOMPARE(line.quads[0].ul, total.topLeft());
        QCOMPARE(line.quads[0].lr, amount.bottomRight());
        const TextSelection word = doc->selectWord(1, amount.center());
        QCOMPARE(word.text, QStringLiteral("1,000"));
        QCOMPARE(word.quads[0].ur, amount.topRight());

        // Adding a markup leaves the page's text as it was; the saved document keeps the words.
        doc->addMarkup(1, MarkupKind::Highlight, line.quads, Qt::yellow, {}, {});
        // The words are not read back from the saved bytes: the reopened document asks for them
        // again until adoptReadPages takes them from the open one.
        const auto saved = PdfDocument::open(doc->save());
        QVERIFY(saved->wantsImageWords(1));
        saved->adoptReadPages(*doc);
        QCOMPARE(saved->selectWord(1, amount.center()).text, QStringLiteral("1,000"));
    }

    // The document has one page, so 1 is the first index past the end and -1 lies before the
    // start. After close() even the valid index 0 must throw.
    void failsOnBadPageAndClosedDocument()
    {
        auto doc = PdfDocument::open(makePdf({textPage({QStringLiteral("x")})}));
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(1));
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(-1));
        doc->close();
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(0));
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(PdfWordsTest)
#include "pdf_words_test.moc"
