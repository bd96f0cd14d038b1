/*
 * Answers questions about one page's text: what lies between two points, the word at a point, and
 * the page's whole text. Each request runs on the document's executor thread, checks the page
 * number and takes the engine's text page from a short list that the requests share. Points are
 * converted to engine space on the way in, quads back to page space on the way out.
 */
#include "platform/pdf/pdf_document_impl.h"
#include "platform/pdf/text_layout.h"

#include <cmath>
#include <limits>

namespace tandrel::pdf {

using namespace detail;

namespace {

constexpr size_t kCachedTextPages = 8;

} // namespace

// The pointer is borrowed from the list, so use it within the same executor call: later requests
// for other pages can push this one out and free it.
fz_stext_page *PdfDocument::Impl::textPage(int page)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it->first == page) {
            // Splicing moves the node without invalidating `it`, so the next line may still read
            // through it.
            texts.splice(texts.begin(), texts, it);
            return it->second.get();
        }
    }
    PageState &state = pageState(page);
    FzError err;
    StextPageHandle text(ctx, extractText(ctx, state.page.get(), err));
    throwIfFailed(err, "cannot read the page's text");
    texts.emplace_front(page, std::move(text));
    // The back is the page unused for longest: a ninth page drops it, while the new one at the
    // front stays.
    if (texts.size() > kCachedTextPages)
        texts.pop_back();
    return texts.front().second.get();
}

TextSelection PdfDocument::selectText(int page, QPointF from, QPointF to)
{
    return d->executor.call([&] {
        d->checkPage(page);
        const TextLayout layout(d->textPage(page));
        const TextLayout::Selection s =
            layout.select(d->toEngine(page, from), d->toEngine(page, to));
        TextSelection result{s.text, {}};
        for (const fz_quad &q : s.quads)
            result.quads.append(d->fromEngine(page, q));
        return result;
    });
}

TextSelection PdfDocument::selectWord(int page, QPointF at)
{
    return d->executor.call([&] {
        d->checkPage(page);
        const TextLayout layout(d->textPage(page));
        const TextLayout::Selection s = layout.wordAt(d->toEngine(page, at));
        TextSelection result{s.text, {}};
        for (const fz_quad &q : s.quads)
            result.quads.append(d->fromEngine(page, q));
        return result;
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
