// What comparing two documents found: the differences in reading order, which page of one
// document matches which of the other, and the map that lets one panel follow the other.
#pragma once

#include "platform/diff/content_position_map.h"
#include "platform/pdf/text_format.h"

#include <QRectF>
#include <QString>
#include <QVector>

namespace tandrel::diff {

// ChangedArea: an area whose picture differs (a drawing, an image, text hidden under a shape,
// a scanned page); its sides have no text and one box each, the same area on both pages.
// FormatChanged: the same words set in another font, weight, size or colour; each side holds
// the words and how they are set.
enum class DifferenceKind { Inserted, Deleted, Changed, ChangedArea, FormatChanged };

struct DifferenceBox
{
    int page = 0; // 0-based
    QRectF rect;  // page points as displayed; one per run of words on a line
    // Where the box's first word starts in its side's `text`, so each page's own words can be
    // told apart (a markup per page quotes that page's words).
    int textFrom = 0;
};

struct DifferenceSide
{
    QString text;                 // the words, separated by single blanks; empty when none
    int page = 0;                 // 0-based: the first word's page, or where the words would go
    QRectF at;                    // on `page`: the words' first box, or a thin mark between words
    QVector<DifferenceBox> boxes; // empty when this side has no words
    pdf::TextFormat format;       // how the words are set; filled for FormatChanged only
    bool fromImage = false;       // a word of them was read from its page's picture (OCR)
};

struct Difference
{
    DifferenceKind kind = DifferenceKind::Changed;
    DifferenceSide first;
    DifferenceSide second;
};

// Which aspects of how the same words are set differ between two formats.
struct FormatAspects
{
    bool font = false, weight = false, size = false, color = false;
};

inline FormatAspects formatAspects(const pdf::TextFormat &was, const pdf::TextFormat &now)
{
    const double size = was.size - now.size;
    return {was.font != now.font, was.bold != now.bold, size >= 0.25 || size <= -0.25,
            (was.color & 0xffffff) != (now.color & 0xffffff)};
}

struct ComparisonResult
{
    int firstPageCount = 0;
    int secondPageCount = 0;
    int firstWordCount = 0;
    int secondWordCount = 0;
    QVector<Difference> differences;
    // The page of the other document that holds most of a page's shared words; -1 for a page
    // with no shared word (inserted or removed).
    QVector<int> firstToSecondPage;
    QVector<int> secondToFirstPage;
    // Shared words that sit elsewhere in the other document than on the page matching theirs
    // at the same place: moved along by an inserted or deleted word (a reflow). One box per
    // run of them on a line, on each side; their pictures differ, their text does not.
    QVector<DifferenceBox> firstMoved;
    QVector<DifferenceBox> secondMoved;
    ContentPositionMap positions;
};

} // namespace tandrel::diff
