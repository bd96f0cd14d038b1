// Planning the comparison's markups: one per difference, side and page, with the right kind,
// colour and text; a note beside every run of pages only one document has; long quotes cut.
#include "platform/diff/difference_markups.h"
#include "platform/diff/page_runs.h"

#include <QTest>

using namespace tandrel::diff;
using tandrel::pdf::AnnotationRequest;
using tandrel::pdf::MarkupKind;

namespace {

// Feeds hand-built ComparisonResult values to the markup planner and page-run joiner and checks
// the requests and texts that come back; no PDF is opened. The tests build their differences with
// side(), which takes a side's page from its first box, or 0 when there are no boxes. Page notes
// are tested apart from differences: those rows fill in just the two page maps, so whatever comes
// back must be a note. Quote shortening is checked directly and then through the planner.
DifferenceSide side(const QString &text, QVector<DifferenceBox> boxes)
{
    DifferenceSide s;
    s.text = text;
    // Has to be read before the move below, which may leave boxes empty. Page 0 also stands for a
    // side without boxes, so it doesn't prove that there are words on the first page.
    s.page = boxes.isEmpty() ? 0 : boxes.first().page;
    s.boxes = std::move(boxes);
    return s;
}

} // namespace

// Qt Test runs the private slots as tests, and pairs a slot with the one of the same name plus
// _data, running it once per row.
class DifferenceMarkupsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachDifferenceMarksItsWordsPerPage()
    {
        ComparisonResult result;
        // The third value of a box is where its words start in the side's text: in "a b c", 0 is
        // "a", 2 is "b" and 4 is "c". That is how the text can be split by page further down.
        const QRectF line1(10, 20, 50, 12), line2(10, 40, 30, 12), top(10, 10, 40, 12);
        // Deleted words running over a page break, a change, an insertion.
        result.differences.append({DifferenceKind::Deleted,
                                   side("a b c", {{0, line1, 0}, {0, line2, 2}, {1, top, 4}}),
                                   side({}, {})});
        result.differences.append(
            {DifferenceKind::Changed, side("old", {{2, line1}}), side("new", {{1, line2}})});
        result.differences.append(
            {DifferenceKind::Inserted, side({}, {}), side("added", {{3, top}, {3, QRectF()}})});
        DifferenceMarkupStyle style;
        // Set to an unusual colour so that the check on deleted0 shows that the colour comes from
        // the style passed in.
        style.deleted = Qt::magenta;
        const DifferenceMarkups m = planDifferenceMarkups(result, style);

        // Two from the deletion, which has boxes on pages 0 and 1, and one from the change. The
        // second document gets the other half of the change and the insertion.
        QCOMPARE(m.first.size(), 3);
        QCOMPARE(m.second.size(), 2);
        QCOMPARE(m.count(), 5);
        const AnnotationRequest &deleted0 = m.first[0];
        QCOMPARE(deleted0.page, 0);
        QCOMPARE(deleted0.kind, MarkupKind::StrikeOut);
        QCOMPARE(deleted0.color, QColor(Qt::magenta));
        QCOMPARE(deleted0.quads.size(), 2);
        // Corners keep the box's own coordinates, with y growing downwards: line2 gives ul (10,
        // 40) and lr (40, 52).
        QCOMPARE(deleted0.quads[1].ul, line2.topLeft());
        QCOMPARE(deleted0.quads[1].lr, line2.bottomRight());
        // Each page's markup quotes that page's words, not the first page's again.
        QCOMPARE(deleted0.contents, QStringLiteral("Deleted: a b"));
        QCOMPARE(deleted0.author, QStringLiteral("Tandrel"));
        QCOMPARE(m.first[1].page, 1); // the same difference's words on the next page
        QCOMPARE(m.first[1].quads.size(), 1);
        QCOMPARE(m.first[1].contents, QStringLiteral("Deleted: c"));
        QCOMPARE(m.first[2].kind, MarkupKind::Highlight);
        // Each side of a change quotes the opposite side, as its own words can already be read
        // under the highlight.
        QCOMPARE(m.first[2].contents, QStringLiteral("Now: new"));
        QCOMPARE(m.first[2].subject, QStringLiteral("Changed text"));
        QCOMPARE(m.second[0].contents, QStringLiteral("Was: old"));
        QCOMPARE(m.second[0].color, style.changed);
        QCOMPARE(m.second[1].contents, QStringLiteral("Inserted: added"));
        QCOMPARE(m.second[1].color, style.inserted);
        QCOMPARE(m.second[1].quads.size(), 1); // the empty box is left out
        // This result has no page maps, so no page counts as unmatched and no note may appear.
        for (const AnnotationRequest &r : m.first + m.second)
            QVERIFY(!r.note);
    }

    // The pieces of one removed run of pages are one difference (one row, one step of F3);
    // pieces of runs apart, other kinds and words on matched pages stay apart.
    void piecesOfARemovedRunAreJoined()
    {
        ComparisonResult result;
        const QRectF r(10, 10, 40, 12);
        // -1 marks a page without a counterpart: pages 1 to 3 form one run and page 5 another,
        // split by page 4, which matches page 1. The second map must stay the inverse of the
        // first.
        result.firstToSecondPage = {0, -1, -1, -1, 1, -1, 2};
        result.secondToFirstPage = {0, 4, 6};
        result.differences = {
            {DifferenceKind::Deleted, side("p1", {{1, r, 0}}), side({}, {})},
            {DifferenceKind::Deleted, side("p2 p3", {{2, r, 0}, {3, r, 3}}), side({}, {})},
            {DifferenceKind::Deleted, side("p5", {{5, r, 0}}), side({}, {})},
            {DifferenceKind::Deleted, side("kept", {{6, r, 0}}), side({}, {})},
            {DifferenceKind::Changed, side("x", {{6, r, 0}}), side("y", {{2, r, 0}})},
        };
        // Works in place: "p1" and "p2 p3" become one entry, so five differences become four.
        joinPageRuns(result);
        QCOMPARE(result.differences.size(), 4);
        const DifferenceSide &run = result.differences[0].first;
        QCOMPARE(run.text, QStringLiteral("p1 p2 p3"));
        QCOMPARE(run.boxes.size(), 3);
        // Joining puts a space between the texts, so the later box starts must move too: "p2" from
        // 0 to 3 and "p3" from 3 to 6. With unmoved starts the wrong words would come back here.
        QCOMPARE(pageText(run, 1), QStringLiteral("p1"));
        QCOMPARE(pageText(run, 2), QStringLiteral("p2"));
        QCOMPARE(pageText(run, 3), QStringLiteral("p3"));
        const PageSpan span = unmatchedPages(run.boxes, result.firstToSecondPage);
        QCOMPARE(span.from, 1);
        QCOMPARE(span.to, 3);
        QCOMPARE(result.differences[1].first.text, QStringLiteral("p5"));
        QCOMPARE(result.differences[2].first.text, QStringLiteral("kept"));
    }

    // The same words set otherwise: a highlight on both sides saying what changed in how they
    // are set, and nothing for a kind without words.
    void formattingChangeMarksBothSides()
    {
        ComparisonResult result;
        const QRectF word(10, 20, 30, 12);
        Difference d{DifferenceKind::FormatChanged, side("total", {{0, word}}),
                     side("total", {{0, word}})};
        // The 11 is equal on both sides, so the expected text lists three changes and leaves it
        // out.
        d.first.format = {QStringLiteral("Helvetica"), false, 11, qRgb(0, 0, 0)};
        d.second.format = {QStringLiteral("Helvetica-Bold"), true, 11, qRgb(255, 0, 0)};
        result.differences.append(d);
        // Has boxes but no text, and must add nothing to the counts below.
        result.differences.append(
            {DifferenceKind::ChangedArea, side({}, {{0, word}}), side({}, {{0, word}})});
        const DifferenceMarkups m = planDifferenceMarkups(result, {});
        QCOMPARE(m.first.size(), 1);
        QCOMPARE(m.second.size(), 1);
        const QString contents = QStringLiteral("Formatting changed: font Helvetica → "
                                                "Helvetica-Bold, weight regular → bold, colour "
                                                "#000000 → #FF0000");
        // Unlike a changed word, both sides carry the same old → new text.
        for (const AnnotationRequest &r : m.first + m.second) {
            QCOMPARE(r.kind, MarkupKind::Highlight);
            QCOMPARE(r.contents, contents);
            QCOMPARE(r.subject, QStringLiteral("Changed formatting"));
        }
    }

    void pageNotes_data()
    {
        QTest::addColumn<QVector<int>>("firstToSecond");
        QTest::addColumn<QVector<int>>("secondToFirst");
        // "first"/"second": the document the notes go into; page 0-based; x of the note.
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("none missing") << QVector<int>{0, 1} << QVector<int>{0, 1} << QStringList{};
        // Page index 2 has no counterpart. The next matched page, index 3, maps to 2, so the note
        // goes there; its text counts pages from 1.
        QTest::newRow("removed in the middle: on the page after")
            << QVector<int>{0, 1, -1, 2} << QVector<int>{0, 1, 3}
            << QStringList{"second 2 4: Page 3 of the first document was removed here"};
        // No page follows the run, so the note falls back to the counterpart of the page before
        // it.
        QTest::newRow("removed at the end: on the last page")
            << QVector<int>{0, 1, -1} << QVector<int>{0, 1}
            << QStringList{"second 1 4: Page 3 of the first document was removed here"};
        QTest::newRow("a run at the start: one note")
            << QVector<int>{-1, -1, 0} << QVector<int>{2}
            << QStringList{"second 0 4: Pages 1–2 of the first document were removed here"};
        // Index 0 looks forward and index 2 looks back, and both reach page 0. The second note is
        // moved 24 to the right, from x 4 to 28, so that they don't overlap.
        QTest::newRow("two runs beside one page: side by side")
            << QVector<int>{-1, 0, -1} << QVector<int>{1}
            << QStringList{"second 0 4: Page 1 of the first document was removed here",
                           "second 0 28: Page 3 of the first document was removed here"};
        QTest::newRow("inserted: in the first document")
            << QVector<int>{0, 2} << QVector<int>{0, -1, 1}
            << QStringList{"first 1 4: Page 2 of the second document is inserted here"};
        QTest::newRow("nothing in common: no neighbour, no note")
            << QVector<int>{-1, -1} << QVector<int>{-1} << QStringList{};
    }
    void pageNotes()
    {
        QFETCH(QVector<int>, firstToSecond);
        QFETCH(QVector<int>, secondToFirst);
        QFETCH(QStringList, notes);
        ComparisonResult result;
        result.firstToSecondPage = firstToSecond;
        result.secondToFirstPage = secondToFirst;
        DifferenceMarkupStyle style;
        const DifferenceMarkups m = planDifferenceMarkups(result, style);
        QStringList found;
        // The first document's notes are collected before the second's, and the expected lists
        // must follow that order.
        for (const auto &[name, list] : {std::pair{QStringLiteral("first"), m.first},
                                         std::pair{QStringLiteral("second"), m.second}}) {
            for (const AnnotationRequest &r : list) {
                QVERIFY(r.note);
                QCOMPARE(r.at.y(), 4.0);
                // An inserted page is noted in the document that lacks it, the first, so the
                // inserted colour belongs there and the deleted colour in the second.
                QCOMPARE(r.color, name == "first" ? style.inserted : style.deleted);
                found << QStringLiteral("%1 %2 %3: %4")
                             .arg(name)
                             .arg(r.page)
                             .arg(r.at.x())
                             .arg(r.contents);
            }
        }
        QCOMPARE(found, notes);
    }

    void longQuotesAreCut()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QCOMPARE(shortenedQuote(QStringLiteral("short"), 10), QStringLiteral("short"));
        // The ellipsis counts towards the limit: 11 letters cut to 10 leave 9 and the ellipsis.
        QCOMPARE(shortenedQuote(QStringLiteral("abcdefghijk"), 10),
                 QStringLiteral("abcdefghi") + QChar(0x2026));
        // The cut falls inside the emoji: the whole emoji goes.
        QCOMPARE(shortenedQuote(QStringLiteral("abcdefgh") + emoji + "xyz", 10),
                 QStringLiteral("abcdefgh") + QChar(0x2026));
        ComparisonResult result;
        result.differences.append({DifferenceKind::Deleted,
                                   side(QString(1000, QLatin1Char('w')), {{0, QRectF(0, 0, 5, 5)}}),
                                   side({}, {})});
        const QString contents = planDifferenceMarkups(result).first[0].contents;
        // The limit applies to the quote alone; the "Deleted: " label comes on top of it.
        QCOMPARE(contents.size(),
                 QStringLiteral("Deleted: ").size() + DifferenceMarkupStyle::QuoteLength);
        QVERIFY(contents.endsWith(QChar(0x2026)));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(DifferenceMarkupsTest)
#include "difference_markups_test.moc"
