/*
 * Checks the word list that a document gives for a page, both its text and its geometry, against
 * PDFs built in memory. Each test lays out lines with textPage(), turns them into a file with
 * makePdf(), opens that and reads pageWords(). Text is compared as a whole ordered list, so a
 * missing, extra or misplaced word fails. Geometry is checked by feeding each box's centre back
 * into selectWord(), which ties the two coordinate systems together. The last test covers the
 * calls that must throw.
 */
#include "pdf_fixture.h"
#include "platform/pdf/pdf_document.h"

#include <QTest>

#include <cmath>

using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

class PdfWordsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What a reader does not see as a change reads the same: blanks, hyphenation at a line's
    // end, ligatures, and letters outside ASCII.
    void normalisesTheWords_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blanks") << QStringList{QStringLiteral("one   two"),
                                               QStringLiteral(" three ")}
                                << QStringList{"one", "two", "three"};
        // The hyphen is dropped and the halves become one word because the next line goes on in
        // lower case.
        QTest::newRow("hyphen at line end")
            << QStringList{QStringLiteral("the infor-"), QStringLiteral("mation here")}
            << QStringList{"the", "information", "here"};
        // A capital after the break may belong to a compound name, so the hyphen is kept and the
        // two parts remain separate words.
        QTest::newRow("hyphen before a capital stays")
            << QStringList{QStringLiteral("North-"), QStringLiteral("East wind")}
            << QStringList{"North-", "East", "wind"};
        // The next line starts in lower case here too, but a dash with no letters before it isn't
        // hyphenation.
        QTest::newRow("lone dash stays") << QStringList{QStringLiteral("a -"), QStringLiteral("b")}
                                         << QStringList{"a", "-", "b"};
        // The single ligature character has to come out as the two letters "fi", giving the four
        // letters of "fine".
        QTest::newRow("ligature") << QStringList{QStringLiteral("a \uFB01ne day")}
                                  << QStringList{"a", "fine", "day"};
        QTest::newRow("German and Turkish")
            << QStringList{QStringLiteral("Größere Änderungen"), QStringLiteral("İstanbul ışığı")}
            << QStringList{QStringLiteral("Größere"), QStringLiteral("Änderungen"),
                           QStringLiteral("İstanbul"), QStringLiteral("ışığı")};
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
        FixturePage page = textPage(
            {QStringLiteral("alpha beta"), QStringLiteral("gam-"), QStringLiteral("ma delta")});
        page.rotate = rotate;
        auto doc = PdfDocument::open(makePdf({page}));
        const QVector<PageWord> words = doc->pageWords(0);
        // "gam-" and "ma" count once: alpha, beta, gamma, delta.
        QCOMPARE(words.size(), 4);
        for (const PageWord &w : words) {
            const TextSelection s = doc->selectWord(0, w.box.center());
            // Only three letters are compared, since the selection may cover just the first part
            // of the split word, "gam". An empty selection would also pass as a prefix, hence the
            // check for quads next.
            QVERIFY2(w.text.startsWith(s.text.left(3)), qPrintable(w.text + " / " + s.text));
            QVERIFY(!s.quads.isEmpty());
            // On a turned page the upper-left corner of the text needn't be the upper-left of the
            // display; the bounding box of the four corners is right at any turn.
            QRectF selected =
                QPolygonF({s.quads[0].ul, s.quads[0].ur, s.quads[0].lr, s.quads[0].ll})
                    .boundingRect();
            QVERIFY2(selected.intersects(w.box), qPrintable(w.text));
        }
        QCOMPARE(words[2].text, QStringLiteral("gamma"));
        QVERIFY(!words[2].tail.isEmpty());
        const QPointF apart = words[2].tail.center() - words[2].box.center();
        // Lines are 14 pt apart, so the two parts must lie more than 10 apart. The straight
        // distance is used because a quarter turn makes the line step horizontal.
        QVERIFY(std::hypot(apart.x(), apart.y()) > 10);
        QVERIFY(words[0].tail.isEmpty());
    }

    void failsOnBadPageAndClosedDocument()
    {
        auto doc = PdfDocument::open(makePdf({textPage({QStringLiteral("x")})}));
        // The document has one page, so index 1 is the first past the end.
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(1));
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(-1));
        doc->close();
        QVERIFY_THROWS_EXCEPTION(PdfError, doc->pageWords(0));
    }
};

QTEST_GUILESS_MAIN(PdfWordsTest)
#include "pdf_words_test.moc"
