/*
 * Splits a page's text into words with boxes and formats. pageWords reads the text anew through
 * freshText, walks blocks, lines and characters in order, and feeds a WordCollector, which closes
 * a word at a blank or a line's end. A word hyphenated at a line's end stays open when the next
 * line begins with a small letter, and its second half gets a separate box. A page without visible
 * text answers with the words stored from its picture, if there are any.
 */
#include "platform/pdf/pdf_document_impl.h"

#include <cmath>

namespace tandrel::pdf {

using namespace detail;

namespace {

bool isBlank(int c)
{
    return c <= 0x20 || QChar::isSpace(char32_t(c));
}

bool isLineEndHyphen(int c)
{
    return c == '-' || c == 0x00AD || c == 0x2010;
}

// Ligature code points that a font's own mapping may still hand through.
const char *ligatureSpelling(int c)
{
    switch (c) {
    case 0xFB00:
        return "ff";
    case 0xFB01:
        return "fi";
    case 0xFB02:
        return "fl";
    case 0xFB03:
        return "ffi";
    case 0xFB04:
        return "ffl";
    // Both forms, with the long and with the round s, are spelled with plain letters.
    case 0xFB05:
    case 0xFB06:
        return "st";
    default:
        return nullptr;
    }
}

// Looks past pictures and text blocks without lines; nextBlock is set to the block of the returned
// line, or to the current one when there is none.
fz_stext_line *nextLine(fz_stext_block *block, fz_stext_line *line, fz_stext_block **nextBlock)
{
    *nextBlock = block;
    if (line->next)
        return line->next;
    for (fz_stext_block *b = block->next; b; b = b->next) {
        if (b->type == FZ_STEXT_BLOCK_TEXT && b->u.t.first_line) {
            *nextBlock = b;
            return b->u.t.first_line;
        }
    }
    return nullptr;
}

// A word broken at a line's end goes on when the next line opens with a small letter.
bool continuesWord(fz_stext_line *line)
{
    for (fz_stext_char *ch = line ? line->first_char : nullptr; ch; ch = ch->next) {
        if (isBlank(ch->c))
            continue;
        return QChar::isLower(char32_t(ch->c));
    }
    return false;
}

// Holds one open word at a time: add extends it, flush closes it into words, and joinNextLine
// moves on to its second box. For "exam-" and "ple" the result is "example", with box around the
// first part, hyphen included, and tail around the second.
class WordCollector
{
public:
    WordCollector(PdfDocument::Impl *d, int page) : d_(d), page_(page) {}

    void add(const fz_stext_char *ch)
    {
        // The first character settles the format of the whole word, a continued one included.
        if (text_.isEmpty())
            format_ = formatOf(ch);
        if (const char *spelled = ligatureSpelling(ch->c))
            text_ += QLatin1String(spelled);
        else
            text_ += QChar::fromUcs4(char32_t(ch->c));
        const fz_rect r = fz_rect_from_quad(ch->quad);
        fz_rect &box = onTail_ ? tail_ : box_;
        // The first box replaces the empty start value, so that value adds nothing to the union.
        box = fz_is_empty_rect(box) ? r : fz_union_rect(box, r);
    }
    bool empty() const { return text_.isEmpty(); }
    bool endsWithHyphen() const
    {
        // A letter must stand before the hyphen, so a lone dash or "10-" is not joined, and
        // chopping the hyphen always leaves some text behind.
        return text_.size() > 1 && isLineEndHyphen(text_.back().unicode()) &&
               text_.at(text_.size() - 2).isLetter();
    }
    // Drops the hyphen; what follows goes into the word's second box.
    void joinNextLine()
    {
        text_.chop(1);
        onTail_ = true;
    }
    void flush()
    {
        if (text_.isEmpty())
            return;
        PageWord word;
        // Composition turns a letter followed by a combining accent into one character where
        // Unicode has one; ASCII has nothing to compose and skips the work.
        word.text = isAscii(text_) ? text_ : text_.normalized(QString::NormalizationForm_C);
        word.box = d_->fromEngine(page_, box_);
        if (onTail_ && !fz_is_empty_rect(tail_))
            word.tail = d_->fromEngine(page_, tail_);
        word.format = format_;
        words.append(std::move(word));
        text_.clear();
        box_ = tail_ = fz_empty_rect;
        onTail_ = false;
    }

    QVector<PageWord> words;

private:
    static bool isAscii(const QString &s)
    {
        for (QChar c : s)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }

    TextFormat formatOf(const fz_stext_char *ch) const
    {
        TextFormat format;
        if (ch->font) {
            // Most words of a page share a few fonts: each is named once.
            if (ch->font != lastFont_) {
                lastFont_ = ch->font;
                lastFontName_ = QString::fromUtf8(fz_font_name(d_->ctx, ch->font));
                // A subset's tag: six capitals and a plus sign.
                if (lastFontName_.size() > 7 && lastFontName_[6] == QLatin1Char('+'))
                    lastFontName_.remove(0, 7);
                lastFontBold_ = fz_font_is_bold(d_->ctx, ch->font) != 0;
            }
            format.font = lastFontName_;
            format.bold = lastFontBold_;
        }
        // Sizes are kept to one decimal: 11.96 becomes 12.0, so tiny differences do not make two
        // formats.
        format.size = std::round(double(ch->size) * 10) / 10;
        // The engine's colour is packed as 0xRRGGBB: 0xff8000 gives 255, 128, 0.
        format.color = qRgb((ch->color >> 16) & 0xff, (ch->color >> 8) & 0xff, ch->color & 0xff);
        return format;
    }

    PdfDocument::Impl *d_;
    int page_;
    mutable const fz_font *lastFont_ = nullptr;
    mutable QString lastFontName_;
    mutable bool lastFontBold_ = false;
    TextFormat format_;
    QString text_;
    fz_rect box_ = fz_empty_rect;
    fz_rect tail_ = fz_empty_rect;
    bool onTail_ = false;
};

} // namespace

// Borrows the page when it is already loaded; otherwise loaded owns a temporary one until the text
// is extracted, and pages gains no entry.
detail::StextPageHandle PdfDocument::Impl::freshText(int page)
{
    PageHandle loaded;
    pdf_page *pdfPage = nullptr;
    if (auto it = pages.find(page); it != pages.end() && it->second.page) {
        pdfPage = it->second.page.get();
    } else {
        FzError err;
        loaded = PageHandle(ctx, loadPage(ctx, doc.get(), page, err));
        throwIfFailed(err, "cannot load the page");
        pdfPage = loaded.get();
    }
    FzError err;
    StextPageHandle text(ctx, extractText(ctx, pdfPage, err));
    throwIfFailed(err, "cannot read the page's text");
    return text;
}

QVector<PageWord> PdfDocument::pageWords(int page)
{
    return d->executor.call([&] {
        d->checkPage(page);
        StextPageHandle text = d->freshText(page);
        // A page without words of its own answers with those read from its picture, if any.
        if (!d->noteOwnWords(page, text.get()))
            if (const auto read = d->imageWords.find(page); read != d->imageWords.end())
                return read->second;

        WordCollector words(d.get(), page);
        for (fz_stext_block *block = text.get()->first_block; block; block = block->next) {
            if (block->type != FZ_STEXT_BLOCK_TEXT)
                continue;
            for (fz_stext_line *line = block->u.t.first_line; line; line = line->next) {
                for (fz_stext_char *ch = line->first_char; ch; ch = ch->next) {
                    if (isBlank(ch->c))
                        words.flush();
                    else
                        words.add(ch);
                }
                fz_stext_block *following = nullptr;
                if (words.endsWithHyphen() && continuesWord(nextLine(block, line, &following)))
                    words.joinNextLine();
                else
                    words.flush();
            }
        }
        words.flush();
        return std::move(words.words);
    });
}

} // namespace tandrel::pdf
