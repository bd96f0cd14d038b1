#include "platform/pdf/pdf_document_impl.h"

#include <cmath>
#include <limits>

namespace tandrel::pdf {

using namespace detail;

namespace {

constexpr size_t kCachedTextPages = 8;
constexpr int kMaxSelectionQuads = 4096;

bool contains(const fz_rect &r, fz_point p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

float distanceOutside(float v, float lo, float hi)
{
    return v < lo ? lo - v : v > hi ? v - hi : 0.0f;
}

} // namespace

fz_stext_page *PdfDocument::Impl::textPage(int page)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it->first == page) {
            texts.splice(texts.begin(), texts, it);
            return it->second.get();
        }
    }
    PageState &state = pageState(page);
    FzError err;
    StextPageHandle text(ctx, extractText(ctx, state.page.get(), err));
    throwIfFailed(err, "cannot read the page's text");
    texts.emplace_front(page, std::move(text));
    if (texts.size() > kCachedTextPages)
        texts.pop_back();
    return texts.front().second.get();
}

// A drag point past the text (below the last line, or right of a short line) would make the
// engine pick the line above and miss the last one; moving it onto the line it lies closest
// to by height keeps the short line in the selection.
void PdfDocument::Impl::snapToNearestLine(fz_stext_page *text, fz_point &p) const
{
    const fz_rect *best = nullptr;
    float bestDy = std::numeric_limits<float>::max();
    float bestDx = std::numeric_limits<float>::max();
    for (fz_stext_block *block = text->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line *line = block->u.t.first_line; line; line = line->next) {
            if (contains(line->bbox, p))
                return;
            const float dy = distanceOutside(p.y, line->bbox.y0, line->bbox.y1);
            const float dx = distanceOutside(p.x, line->bbox.x0, line->bbox.x1);
            if (dy < bestDy || (dy == bestDy && dx < bestDx)) {
                best = &line->bbox;
                bestDy = dy;
                bestDx = dx;
            }
        }
    }
    if (!best)
        return;
    const float insetX = std::min(0.01f, (best->x1 - best->x0) / 2);
    const float insetY = std::min(0.01f, (best->y1 - best->y0) / 2);
    p.x = std::clamp(p.x, best->x0 + insetX, best->x1 - insetX);
    p.y = std::clamp(p.y, best->y0 + insetY, best->y1 - insetY);
}

TextSelection PdfDocument::Impl::selection(int page, fz_point a, fz_point b)
{
    fz_stext_page *text = textPage(page);
    std::vector<fz_quad> quads(kMaxSelectionQuads);
    FzError err;
    const int n = highlightSelection(ctx, text, a, b, quads.data(), kMaxSelectionQuads, err);
    throwIfFailed(err, "cannot select text");
    TextSelection result;
    result.quads.reserve(n);
    for (int i = 0; i < n; ++i)
        result.quads.append(fromEngine(page, quads[size_t(i)]));
    char *copied = copySelection(ctx, text, a, b, err);
    throwIfFailed(err, "cannot copy text");
    result.text = QString::fromUtf8(copied);
    freeMemory(ctx, copied);
    return result;
}

TextSelection PdfDocument::selectText(int page, QPointF from, QPointF to)
{
    return d->executor.call([&] {
        d->checkPage(page);
        fz_stext_page *text = d->textPage(page);
        fz_point a = d->toEngine(page, from);
        fz_point b = d->toEngine(page, to);
        d->snapToNearestLine(text, a);
        d->snapToNearestLine(text, b);
        return d->selection(page, a, b);
    });
}

// Words are found from the characters themselves rather than by the engine's word snapping,
// which cuts letters off words on pages turned by 180 or 270 degrees.
TextSelection PdfDocument::selectWord(int page, QPointF at)
{
    return d->executor.call([&]() -> TextSelection {
        d->checkPage(page);
        fz_stext_page *text = d->textPage(page);
        const fz_point p = d->toEngine(page, at);
        for (fz_stext_block *block = text->first_block; block; block = block->next) {
            if (block->type != FZ_STEXT_BLOCK_TEXT)
                continue;
            for (fz_stext_line *line = block->u.t.first_line; line; line = line->next) {
                if (!contains(line->bbox, p))
                    continue;
                std::vector<fz_stext_char *> chars;
                int hit = -1;
                for (fz_stext_char *ch = line->first_char; ch; ch = ch->next) {
                    if (hit < 0 && fz_is_point_inside_quad(p, ch->quad))
                        hit = int(chars.size());
                    chars.push_back(ch);
                }
                auto blank = [&](int i) { return QChar::isSpace(char32_t(chars[size_t(i)]->c)); };
                if (hit < 0 || blank(hit))
                    continue;
                int first = hit;
                int last = hit;
                while (first > 0 && !blank(first - 1))
                    --first;
                while (last + 1 < int(chars.size()) && !blank(last + 1))
                    ++last;
                TextSelection result;
                for (int i = first; i <= last; ++i) {
                    const char32_t c = char32_t(chars[size_t(i)]->c);
                    result.text.append(QString::fromUcs4(&c, 1));
                }
                const fz_quad &a = chars[size_t(first)]->quad;
                const fz_quad &b = chars[size_t(last)]->quad;
                result.quads.append(d->fromEngine(page, fz_quad{a.ul, b.ur, a.ll, b.lr}));
                return result;
            }
        }
        return {};
    });
}

QString PdfDocument::pageText(int page)
{
    return d->executor.call([&] {
        d->checkPage(page);
        fz_stext_page *text = d->textPage(page);
        QString result;
        for (fz_stext_block *block = text->first_block; block; block = block->next) {
            if (block->type != FZ_STEXT_BLOCK_TEXT)
                continue;
            for (fz_stext_line *line = block->u.t.first_line; line; line = line->next) {
                for (fz_stext_char *ch = line->first_char; ch; ch = ch->next) {
                    const char32_t c = char32_t(ch->c);
                    result.append(QString::fromUcs4(&c, 1));
                }
                result.append(QLatin1Char('\n'));
            }
        }
        return result;
    });
}

} // namespace tandrel::pdf
