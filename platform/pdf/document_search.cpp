#include "platform/pdf/pdf_document_impl.h"
#include "platform/pdf/text_match.h"

#include <algorithm>

namespace tandrel::pdf {

using namespace detail;

namespace {

// A page's text in reading order with, for every UTF-16 unit, the character it belongs to;
// line ends are line breaks without a character. Points into the engine's text page.
struct PageText
{
    QString text;
    std::vector<int> charOf;                  // per unit: index into chars, or -1
    std::vector<const fz_stext_char *> chars; // in reading order
    std::vector<int> lineOf;                  // per character
};

PageText readPageText(fz_stext_page *page)
{
    PageText out;
    int line = 0;
    for (fz_stext_block *block = page->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line *l = block->u.t.first_line; l; l = l->next, ++line) {
            for (fz_stext_char *ch = l->first_char; ch; ch = ch->next) {
                const int index = int(out.chars.size());
                out.chars.push_back(ch);
                out.lineOf.push_back(line);
                const char32_t c = char32_t(ch->c);
                if (QChar::requiresSurrogates(c)) {
                    out.text.append(QChar(QChar::highSurrogate(c)));
                    out.text.append(QChar(QChar::lowSurrogate(c)));
                    out.charOf.push_back(index);
                    out.charOf.push_back(index);
                } else {
                    out.text.append(QChar(char16_t(c)));
                    out.charOf.push_back(index);
                }
            }
            out.text.append(QLatin1Char('\n'));
            out.charOf.push_back(-1);
        }
    }
    return out;
}

QRectF boxOf(const fz_stext_char *ch)
{
    const fz_quad &q = ch->quad;
    const float x0 = std::min({q.ul.x, q.ur.x, q.ll.x, q.lr.x});
    const float x1 = std::max({q.ul.x, q.ur.x, q.ll.x, q.lr.x});
    const float y0 = std::min({q.ul.y, q.ur.y, q.ll.y, q.lr.y});
    const float y1 = std::max({q.ul.y, q.ur.y, q.ll.y, q.lr.y});
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// One rectangle per line that the match covers, engine space.
QVector<QRectF> matchBoxes(const PageText &page, TextMatcher::Range range)
{
    QVector<QRectF> rects;
    int line = -1;
    int last = -1;
    for (int unit = range.start; unit < range.end; ++unit) {
        const int c = page.charOf[size_t(unit)];
        if (c < 0 || c == last)
            continue;
        last = c;
        const QRectF box = boxOf(page.chars[size_t(c)]);
        if (page.lineOf[size_t(c)] != line || rects.isEmpty()) {
            line = page.lineOf[size_t(c)];
            rects.append(box);
        } else {
            rects.last() = rects.last().united(box);
        }
    }
    return rects;
}

} // namespace

QVector<FindHit> PdfDocument::findText(const TextMatcher &matcher, int first, int count,
                                       const std::atomic<bool> *abort)
{
    if (matcher.isEmpty())
        return {};
    first = std::max(first, 0);
    const int last = std::min(first + count, d->pageCount);
    // The caller waits for the turn, so `abort` outlives every read of it.
    return d->executor.call([d = d.get(), &matcher, first, last, abort] {
        QVector<FindHit> hits;
        for (int page = first; page < last; ++page) {
            if (abort && abort->load())
                break;
            // Pages the view holds are used as they are; others are loaded for this search
            // only, so that a long search does not push the viewed pages out.
            pdf_page *loaded = nullptr;
            PageHandle temporary;
            if (auto it = d->pages.find(page); it != d->pages.end() && it->second.page) {
                loaded = it->second.page.get();
            } else {
                FzError err;
                temporary = PageHandle(d->ctx, loadPage(d->ctx, d->doc.get(), page, err));
                throwIfFailed(err, "cannot load the page");
                loaded = temporary.get();
            }
            StextPageHandle text = d->readText(page, loaded);
            const PageText pageText = readPageText(text.get());
            const QPointF origin = d->origin(page);
            for (const TextMatcher::Range &range : matcher.matches(pageText.text)) {
                FindHit hit{page, {}};
                for (const QRectF &r : matchBoxes(pageText, range))
                    hit.rects.append(r.translated(-origin));
                if (!hit.rects.isEmpty())
                    hits.append(hit);
            }
        }
        return hits;
    });
}

} // namespace tandrel::pdf
