/*
 * Flattens a page's text blocks into one run of characters with parallel arrays for each
 * character's line and its extent along that line. A selection turns both points into indexes into
 * that run, puts them in order and gathers the text and quads between them. A word lookup hits a
 * character's quad directly, then widens to the blanks around it. Characters are kept as pointers
 * into the page, so the page must outlive the layout.
 */
#include "platform/pdf/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tandrel::pdf::detail {

namespace {

// Distance from v to the range, zero inside it: for 10 to 20, 5 gives 5, 23 gives 3 and 15 gives
// 0.
float outside(float v, float lo, float hi)
{
    return v < lo ? lo - v : v > hi ? v - hi : 0.0f;
}

bool isBlank(const fz_stext_char *ch)
{
    return QChar::isSpace(char32_t(ch->c));
}

} // namespace

TextLayout::TextLayout(fz_stext_page *page)
{
    for (fz_stext_block *block = page->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line *line = block->u.t.first_line; line; line = line->next) {
            // Every stored line has at least one character; locate() relies on this when it falls
            // back to a line's last index.
            if (!line->first_char)
                continue;
            Line l;
            const float length = std::hypot(line->dir.x, line->dir.y);
            l.along = length > 0 ? fz_make_point(line->dir.x / length, line->dir.y / length)
                                 : fz_make_point(1, 0);
            // A quarter turn of the writing direction: (1, 0) gives (0, 1), which is down the page
            // as MuPDF's y axis grows downwards.
            l.across = fz_make_point(-l.along.y, l.along.x);
            l.a0 = l.c0 = std::numeric_limits<float>::max();
            l.a1 = l.c1 = std::numeric_limits<float>::lowest();
            l.first = int(m_chars.size());
            for (fz_stext_char *ch = line->first_char; ch; ch = ch->next) {
                Extent e{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
                for (fz_point corner : {ch->quad.ul, ch->quad.ur, ch->quad.ll, ch->quad.lr}) {
                    const float a = dot(corner, l.along);
                    const float c = dot(corner, l.across);
                    e.a0 = std::min(e.a0, a);
                    e.a1 = std::max(e.a1, a);
                    l.c0 = std::min(l.c0, c);
                    l.c1 = std::max(l.c1, c);
                }
                l.a0 = std::min(l.a0, e.a0);
                l.a1 = std::max(l.a1, e.a1);
                m_chars.push_back(ch);
                m_extents.push_back(e);
                // The line is pushed only after its characters, so the current size is already its
                // index.
                m_lineOf.push_back(int(m_lines.size()));
            }
            l.count = int(m_chars.size()) - l.first;
            m_lines.push_back(l);
        }
    }
}

int TextLayout::locate(fz_point p) const
{
    const Line *best = nullptr;
    float bestAcross = std::numeric_limits<float>::max();
    float bestAlong = std::numeric_limits<float>::max();
    for (const Line &l : m_lines) {
        const float across = outside(dot(p, l.across), l.c0, l.c1);
        const float along = outside(dot(p, l.along), l.a0, l.a1);
        // Distance across the lines decides first; distance along them only breaks ties, as
        // between two columns at the same height.
        if (across < bestAcross || (across == bestAcross && along < bestAlong)) {
            best = &l;
            bestAcross = across;
            bestAlong = along;
        }
    }
    if (!best)
        return -1;
    const float a = dot(p, best->along);
    // The first character ending at or beyond the point wins, so a point before the line gives its
    // first character and one in a gap gives the next.
    for (int i = best->first; i < best->first + best->count; ++i)
        if (a <= m_extents[size_t(i)].a1)
            return i;
    return best->first + best->count - 1;
}

TextLayout::Selection TextLayout::collect(int from, int to) const
{
    Selection s;
    int lineStart = from;
    for (int i = from; i <= to; ++i) {
        const char32_t c = char32_t(m_chars[size_t(i)]->c);
        s.text.append(QString::fromUcs4(&c, 1));
        // The test for the last index comes first, so that i + 1 is not read past the end of
        // m_lineOf.
        const bool lineEnds = i == to || m_lineOf[size_t(i + 1)] != m_lineOf[size_t(i)];
        if (!lineEnds)
            continue;
        const fz_quad &first = m_chars[size_t(lineStart)]->quad;
        const fz_quad &last = m_chars[size_t(i)]->quad;
        s.quads.push_back(fz_quad{first.ul, last.ur, first.ll, last.lr});
        if (i != to)
            s.text.append(QLatin1Char('\n'));
        lineStart = i + 1;
    }
    return s;
}

TextLayout::Selection TextLayout::select(fz_point a, fz_point b) const
{
    int from = locate(a);
    int to = locate(b);
    if (from < 0 || to < 0)
        return {};
    if (from > to)
        std::swap(from, to);
    return collect(from, to);
}

TextLayout::Selection TextLayout::wordAt(fz_point p) const
{
    for (size_t i = 0; i < m_chars.size(); ++i) {
        if (!fz_is_point_inside_quad(p, m_chars[i]->quad) || isBlank(m_chars[i]))
            continue;
        const Line &l = m_lines[size_t(m_lineOf[i])];
        int first = int(i);
        int last = int(i);
        // Widening stops at the line's ends, so a word broken over two lines gives only the part
        // under the point.
        while (first > l.first && !isBlank(m_chars[size_t(first - 1)]))
            --first;
        while (last + 1 < l.first + l.count && !isBlank(m_chars[size_t(last + 1)]))
            ++last;
        return collect(first, last);
    }
    return {};
}

} // namespace tandrel::pdf::detail
