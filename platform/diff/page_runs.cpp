/*
 * Works on the pages that only one document has: finds them from a difference's boxes, joins
 * neighbouring differences that cover them, and cuts a side's text back into pages. Joining shifts
 * the boxes' text offsets along with the text, and pageText depends on those offsets to find each
 * page's words.
 */
#include "platform/diff/page_runs.h"

#include <algorithm>

namespace tandrel::diff {

// Gives the smallest span around the unmatched pages, so boxes on unmatched pages 3 and 5 give
// 3..5 whatever page 4 is. Boxes with a page outside the map are passed over.
PageSpan unmatchedPages(const QVector<DifferenceBox> &boxes, const QVector<int> &pageMap)
{
    PageSpan run{0, -1};
    for (const DifferenceBox &box : boxes) {
        if (box.page < 0 || box.page >= pageMap.size() || pageMap[box.page] != -1)
            continue;
        if (run.isEmpty()) {
            run = {box.page, box.page};
        } else {
            run.from = std::min(run.from, box.page);
            run.to = std::max(run.to, box.page);
        }
    }
    return run;
}

namespace {

void append(DifferenceSide &into, const DifferenceSide &from)
{
    if (from.text.isEmpty())
        return;
    // Offsets count from the start of the joined text: after "old page" (8 characters) and the
    // space, a box at 5 moves to 14.
    int offset = 0;
    if (!into.text.isEmpty()) {
        into.text += QLatin1Char(' ');
        offset = int(into.text.size());
    }
    into.text += from.text;
    for (DifferenceBox box : from.boxes) {
        box.textFrom += offset;
        into.boxes.append(box);
    }
    // The sizes are equal only if `into` had no boxes before; its page and place then come from
    // the first box it received.
    if (into.boxes.size() == from.boxes.size() && !into.boxes.isEmpty()) {
        into.page = into.boxes.front().page;
        into.at = into.boxes.front().rect;
    }
}

} // namespace

void joinPageRuns(ComparisonResult &result)
{
    QVector<Difference> joined;
    joined.reserve(result.differences.size());
    // Span of the difference last put in `joined`. It is empty for one that touches no unmatched
    // page, which keeps the next difference from joining across it.
    PageSpan last;
    for (Difference &d : result.differences) {
        const bool removed = d.kind == DifferenceKind::Deleted;
        const bool inserted = d.kind == DifferenceKind::Inserted;
        PageSpan run;
        if (removed)
            run = unmatchedPages(d.first.boxes, result.firstToSecondPage);
        else if (inserted)
            run = unmatchedPages(d.second.boxes, result.secondToFirstPage);
        // Touching counts as well as overlapping: after 3..4, a run 5..5 joins (5 <= 5), while
        // 6..6 starts a new difference.
        if (!run.isEmpty() && !joined.isEmpty() && joined.back().kind == d.kind &&
            !last.isEmpty() && run.from <= last.to + 1 && run.to + 1 >= last.from) {
            append(removed ? joined.back().first : joined.back().second,
                   removed ? d.first : d.second);
            last = {std::min(last.from, run.from), std::max(last.to, run.to)};
            continue;
        }
        last = run;
        joined.append(std::move(d));
    }
    result.differences = std::move(joined);
}

QString pageText(const DifferenceSide &side, int page)
{
    // A box's words run from its offset to the next box's that starts later (a hyphenated
    // word's tail shares its word's offset).
    QString out;
    // End of the text already taken for this page. With a word at 10 and the next at 18, the first
    // box sets it to 18 and the tail's box, also at 10, is skipped. A tail on the following page
    // is not skipped there, so a word broken over two pages is quoted on both.
    qsizetype covered = 0;
    for (qsizetype i = 0; i < side.boxes.size(); ++i) {
        const DifferenceBox &box = side.boxes[i];
        if (box.page != page || box.textFrom < covered)
            continue;
        qsizetype end = side.text.size();
        for (qsizetype k = i + 1; k < side.boxes.size(); ++k)
            if (side.boxes[k].textFrom > box.textFrom) {
                end = side.boxes[k].textFrom;
                break;
            }
        const QString piece = side.text.mid(box.textFrom, end - box.textFrom).trimmed();
        if (!piece.isEmpty())
            out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + piece;
        covered = end;
    }
    return out;
}

} // namespace tandrel::diff
