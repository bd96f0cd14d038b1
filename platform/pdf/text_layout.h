// Private to the engine: selection over a page's structured text, in MuPDF's page space.
#pragma once

#include "platform/pdf/fz_guard.h"

#include <QString>

#include <vector>

#pragma GCC visibility push(hidden) // internal to the library: not exported

namespace tandrel::pdf::detail {

// The characters of a page in reading order, each line measured along its own direction, so
// that selecting works the same on pages turned by 90, 180 or 270 degrees. MuPDF's own
// selection helpers lose letters or whole words on pages turned by 180 and 270 degrees.
class TextLayout
{
public:
    explicit TextLayout(fz_stext_page *page);

    struct Selection
    {
        QString text;
        std::vector<fz_quad> quads; // one per line
    };

    // Everything from the character nearest `a` to the one nearest `b`, in reading order.
    // A point past the text (below the last line, right of a short line) counts for the
    // nearest line across the text's direction, so short last lines are not missed.
    Selection select(fz_point a, fz_point b) const;
    // The blank-delimited word whose character holds `p`; empty off the text.
    Selection wordAt(fz_point p) const;

private:
    struct Line
    {
        fz_point along;  // unit vector in the writing direction
        fz_point across; // unit vector from the line's top to its bottom
        float a0, a1, c0, c1;
        int first, count;
    };
    struct Extent
    {
        float a0, a1;
    };
    int locate(fz_point p) const;
    Selection collect(int from, int to) const;
    static float dot(fz_point p, fz_point v) { return p.x * v.x + p.y * v.y; }

    std::vector<fz_stext_char *> m_chars;
    std::vector<int> m_lineOf;
    std::vector<Extent> m_extents;
    std::vector<Line> m_lines;
};

} // namespace tandrel::pdf::detail

#pragma GCC visibility pop
