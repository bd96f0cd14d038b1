#pragma once

#include "platform/diff/comparison_result.h"

#include <QVector>

namespace tandrel::diff {

// The pages of one side of a difference that have no counterpart in the other document
// (removed from the first, inserted into the second), as one run from..to (0-based,
// inclusive); from > to when it touches none.
struct PageSpan
{
    int from = 0;
    int to = -1;
    bool isEmpty() const { return from > to; }
};

PageSpan unmatchedPages(const QVector<DifferenceBox> &boxes, const QVector<int> &pageMap);

// Joins the pieces of one removed (or inserted) run of pages into one difference: the words of
// a removed page can come in several differences in a row (some of its words matched
// elsewhere), and a reader counts one removal. Only neighbours in the list are joined, and
// only those whose unmatched pages touch or overlap.
void joinPageRuns(ComparisonResult &result);

// The words of `side` on `page`, from the boxes' text offsets.
QString pageText(const DifferenceSide &side, int page);

} // namespace tandrel::diff
