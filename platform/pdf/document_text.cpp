/*
 * Answers questions about a page's text: selections, single words, the plain text, and whether its
 * picture should be read for words. Each public method enters the executor, and inside it textPage
 * serves a small cache, which readText fills either with the text MuPDF extracts or with a text
 * page built from words that setImageWords stored. ownWords remembers whether a page has visible
 * characters of its own, and that answer picks between the two sources. setImageWords has to evict
 * the cached page, or later calls would go on showing the earlier text.
 */
#include "platform/pdf/pdf_document_impl.h"
#include "platform/pdf/text_layout.h"

#include <cmath>
#include <limits>

namespace tandrel::pdf {

using namespace detail;

namespace {

constexpr size_t kCachedTextPages = 8;

bool isBlankChar(int c)
{
    return c <= 0x20 || QChar::isSpace(char32_t(c));
}

// A word read from a picture starts a new line when it stands beside the line so far neither
// across (its middle outside the line's height) nor along (it starts before the last word).
bool startsLine(const QRectF &line, const QRectF &last, const QRectF &word)
{
    // With a line from y 100 to 120, a word centred at 130 opens a new line, and one centred at
    // 110 stays unless it begins left of the previous word.
    const double middle = word.center().y();
    return middle < line.top() || middle > line.bottom() || word.left() < last.left();
}

} // namespace

// Stops at the first character that is not blank, so a page holding nothing but spaces is recorded
// as having no words.
bool PdfDocument::Impl::noteOwnWords(int page, fz_stext_page *text)
{
    bool any = false;
    for (fz_stext_block *block = text->first_block; block && !any; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line *line = block->u.t.first_line; line && !any; line = line->next)
            for (fz_stext_char *ch = line->first_char; ch && !any; ch = ch->next)
                any = !isBlankChar(ch->c);
    }
    ownWords[page] = any;
    return any;
}

StextPageHandle PdfDocument::Impl::readText(int page, pdf_page *loaded)
{
    const auto read = imageWords.find(page);
    const auto known = ownWords.find(page);
    // A page known to have no words of its own is not read again once its picture was.
    if (read == imageWords.end() || known == ownWords.end() || known->second) {
        FzError err;
        StextPageHandle text(ctx, extractText(ctx, loaded, err));
        throwIfFailed(err, "cannot read the page's text");
        // Without stored picture words the extracted text is returned even when empty; past this
        // block, read therefore points at a real entry.
        if (noteOwnWords(page, text.get()) || read == imageWords.end())
            return text;
    }
    // The words read from the picture, on lines as they stand, a blank between two words of a
    // line; each word's letters share its box evenly.
    std::vector<MadeChar> chars;
    std::vector<MadeLine> lines;
    QRectF line, last;
    for (const PageWord &word : read->second) {
        const QVector<uint> letters = word.text.toUcs4();
        if (letters.isEmpty() || word.box.isEmpty())
            continue;
        const bool fresh = lines.empty() || startsLine(line, last, word.box);
        if (fresh) {
            lines.push_back({fz_make_point(1, 0), int(chars.size()), 0});
            line = word.box;
        } else {
            // Where the words overlap the gap has no width: after a word ending at 50, one
            // starting at 48 gives a blank at 50.
            const QRectF gap(QPointF(last.right(), last.top()),
                             QPointF(std::max(last.right(), word.box.left()), last.bottom()));
            chars.push_back({' ', fz_quad_from_rect(toEngineRect(page, gap)), float(gap.height())});
            line |= word.box;
        }
        // Letters are whole code points, so a box 40 wide with 5 letters gives 8 to each, the
        // third starting 16 from the left.
        const double width = word.box.width() / letters.size();
        for (int i = 0; i < letters.size(); ++i) {
            const QRectF box(word.box.left() + i * width, word.box.top(), width, word.box.height());
            chars.push_back(
                {int(letters[i]), fz_quad_from_rect(toEngineRect(page, box)), float(box.height())});
        }
        last = word.box;
        // first and count index chars, which also holds the blanks, so the count is taken anew
        // after each word.
        lines.back().count = int(chars.size()) - lines.back().first;
    }
    FzError err;
    StextPageHandle text(
        ctx, makeTextPage(ctx, fz_empty_rect, lines.data(), int(lines.size()), chars.data(), err));
    throwIfFailed(err, "cannot make the page's text");
    return text;
}

// The list runs from the most to the least recently used page. The pointer belongs to the cache
// and holds until the page is evicted, so callers use it within the same executor call.
fz_stext_page *PdfDocument::Impl::textPage(int page)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it->first == page) {
            texts.splice(texts.begin(), texts, it);
            return it->second.get();
        }
    }
    PageState &state = pageState(page);
    // readText finishes before the entry is made, so a failure leaves the cache as it was.
    texts.emplace_front(page, readText(page, state.page.get()));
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

void PdfDocument::setImageWords(int page, QVector<PageWord> words)
{
    for (PageWord &word : words)
        word.fromImage = true;
    d->executor.call([&] {
        d->checkPage(page);
        d->imageWords[page] = std::move(words);
        d->texts.remove_if([page](const auto &entry) { return entry.first == page; });
    });
}

bool PdfDocument::wantsImageWords(int page)
{
    return d->executor.call([&] {
        d->checkPage(page);
        // An entry counts even when its list is empty: a picture that yielded no words is not
        // asked for again.
        if (d->imageWords.count(page))
            return false;
        if (const auto known = d->ownWords.find(page); known != d->ownWords.end())
            return !known->second;
        StextPageHandle text = d->freshText(page);
        return !d->noteOwnWords(page, text.get());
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
                // A newline follows each line, the last one included; blocks get no extra
                // separator.
                result.append(QLatin1Char('\n'));
            }
        }
        return result;
    });
}

} // namespace tandrel::pdf
