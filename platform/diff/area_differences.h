// The changed areas of the visual comparison as differences, and the one list in reading
// order that the workspace steps through and the command line prints.
#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/diff/visual_comparison.h"

#include <QVector>

namespace tandrel::diff {

// A ChangedArea difference: one box per side; a side too small to hold the area (a smaller
// page) has no box and points at the other side's top-left corner.
Difference areaDifference(const VisualRegion &region);

// `words` in their order with `areas` (in any order) among them by page and height on the
// first document's page; an area comes before a word difference that starts lower or later.
QVector<Difference> withAreas(const QVector<Difference> &words, QVector<Difference> areas);

} // namespace tandrel::diff
