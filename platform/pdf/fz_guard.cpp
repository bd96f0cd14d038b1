/*
 * Wraps the MuPDF calls the engine needs, so that errors MuPDF raises by longjmp stay inside plain
 * functions. A call that can fail runs in fz_try; a failure is copied into an FzError, or answered
 * by a fallback value, and the caller passes the error to throwIfFailed once the wrapper has
 * returned. Beside the wrappers stand callbacks that MuPDF calls: a sliced, stoppable stream for
 * opening, a device that measures images, and an in-memory output for saving. Objects returned by
 * pointer belong to the caller, while strings read from annotations stay with the document.
 */
#include "platform/pdf/fz_guard.h"

#include "platform/pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace tandrel::pdf::detail {

// Belongs inside fz_catch: MuPDF keeps the message in the context and overwrites it with the next
// error, so it is copied at once.
void FzError::capture(fz_context *ctx) noexcept
{
    set(fz_caught_message(ctx));
}

void FzError::set(const char *text) noexcept
{
    failed = true;
    // Passing the text through %s keeps percent signs in it literal; a message longer than the
    // array is cut and still ends in a zero.
    std::snprintf(message, sizeof message, "%s", text ? text : "unknown error");
}

// Called outside fz_try, since a C++ exception leaving such a block would skip MuPDF's own
// unwinding. The text reads like "cannot load the page: syntax error", or just the first half when
// the message is empty.
void throwIfFailed(const FzError &err, const char *what)
{
    if (!err.failed)
        return;
    std::string text = what;
    if (err.message[0]) {
        text += ": ";
        text += err.message;
    }
    throw PdfError(text);
}

void dropPdfDocument(fz_context *ctx, pdf_document *doc)
{
    pdf_drop_document(ctx, doc);
}

void dropPdfPage(fz_context *ctx, pdf_page *page)
{
    // pdf_page starts with its fz_page, which carries the reference count, so the generic drop
    // serves for the whole page.
    fz_drop_page(ctx, &page->super);
}

void dropPdfAnnot(fz_context *ctx, pdf_annot *annot)
{
    pdf_drop_annot(ctx, annot);
}

namespace {

// The document's bytes as a stream that MuPDF reads in slices, so that it can be stopped: once
// *abort turns non-zero every further read fails, and whatever MuPDF was doing for the
// document (loading objects, repairing, decoding) ends at its next read.
struct SlicedMemory
{
    // Borrowed, not copied: the bytes and the abort flag must outlive the document, which reads
    // through this stream for as long as it is open.
    const unsigned char *data;
    size_t size;
    size_t pos;
    const int *abort;
};

// Follows MuPDF's contract for a stream: point rp and wp at the new bytes, then return the first
// one and step past it, or return EOF. A file of 150000 bytes read through arrives as slices of
// 65536, 65536 and 18928.
int nextSlice(fz_context *ctx, fz_stream *stm, size_t)
{
    auto *state = static_cast<SlicedMemory *>(stm->state);
    // The flag may be set by another thread while this one reads; relaxed order is enough, as no
    // other data is read on the strength of it.
    if (__atomic_load_n(state->abort, __ATOMIC_RELAXED))
        fz_throw(ctx, FZ_ERROR_GENERIC, "the document was closed");
    constexpr size_t kSlice = 64 * 1024;
    const size_t n = std::min(kSlice, state->size - state->pos);
    if (n == 0)
        return EOF;
    stm->rp = const_cast<unsigned char *>(state->data + state->pos);
    stm->wp = stm->rp + n;
    state->pos += n;
    // stm->pos is the offset of wp, not of rp; seekSlice counts on that.
    stm->pos = int64_t(state->pos);
    return *stm->rp++;
}

void seekSlice(fz_context *, fz_stream *stm, int64_t offset, int whence)
{
    auto *state = static_cast<SlicedMemory *>(stm->state);
    // The unread rest of the slice is taken off: with pos at 65536 and 100 bytes unread, the
    // reader stands at 65436.
    const int64_t current = stm->pos - (stm->wp - stm->rp);
    if (whence == SEEK_CUR)
        offset += current;
    else if (whence == SEEK_END)
        offset += int64_t(state->size);
    // A seek outside the file lands on its nearest end instead of failing.
    offset = std::clamp<int64_t>(offset, 0, int64_t(state->size));
    state->pos = size_t(offset);
    // The empty window makes the next read call nextSlice, which continues at the new offset and
    // looks at the abort flag again.
    stm->rp = stm->wp = const_cast<unsigned char *>(state->data + state->pos);
    stm->pos = offset;
}

void dropSlice(fz_context *ctx, void *state)
{
    fz_free(ctx, state);
}

} // namespace

pdf_document *openPdfFromMemory(fz_context *ctx, const unsigned char *data, size_t size,
                                const int *abort, FzError &err) noexcept
{
    fz_stream *stream = nullptr;
    pdf_document *doc = nullptr;
    SlicedMemory *state = nullptr;
    // Without fz_var, values assigned inside fz_try could be lost from registers when an error
    // jumps to fz_catch.
    fz_var(stream);
    fz_var(doc);
    fz_var(state);
    fz_try(ctx)
    {
        state = fz_malloc_struct(ctx, SlicedMemory);
        state->data = data;
        state->size = size;
        state->pos = 0;
        state->abort = abort;
        stream = fz_new_stream(ctx, state, nextSlice, dropSlice);
        state = nullptr; // the stream owns it now
        // Set before the document is opened, because MuPDF looks for the cross-reference table
        // from the file's end.
        stream->seek = seekSlice;
        doc = pdf_open_document_with_stream(ctx, stream);
    }
    // The document holds its own reference to the stream, so this one goes on success as well as
    // on failure.
    fz_always(ctx) fz_drop_stream(ctx, stream);
    fz_catch(ctx)
    {
        fz_free(ctx, state);
        pdf_drop_document(ctx, doc);
        err.capture(ctx);
        return nullptr;
    }
    return doc;
}

// Answers 1 on an error too, so a document that could not be asked counts as locked; err tells the
// two apart.
int needsPassword(fz_context *ctx, pdf_document *doc, FzError &err) noexcept
{
    int needs = 0;
    fz_try(ctx) needs = pdf_needs_password(ctx, doc);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return 1;
    }
    return needs;
}

// Nonzero means the password was accepted; 0 is both a refusal and an engine error, with err set
// in the latter case.
int authenticatePassword(fz_context *ctx, pdf_document *doc, const char *password,
                         FzError &err) noexcept
{
    int ok = 0;
    fz_try(ctx) ok = pdf_authenticate_password(ctx, doc, password);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return 0;
    }
    return ok;
}

int countPages(fz_context *ctx, pdf_document *doc, FzError &err) noexcept
{
    int count = 0;
    fz_try(ctx) count = pdf_count_pages(ctx, doc);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return 0;
    }
    return count;
}

// Reports no error: a document that cannot be asked counts as repaired, the more cautious of the
// two answers.
int wasRepaired(fz_context *ctx, pdf_document *doc) noexcept
{
    int repaired = 1;
    fz_try(ctx) repaired = pdf_was_repaired(ctx, doc);
    fz_catch(ctx) repaired = 1;
    return repaired;
}

// bounds needs room for n boxes, and bounds[i] belongs to page first + i, counted from zero. A
// page with a bad box only leaves a warning; err is not set for it.
void pageBounds(fz_context *ctx, pdf_document *doc, fz_rect *bounds, int first, int n,
                FzError &err) noexcept
{
    // No pdf_load_page_tree: it loads every page object of the file at once, which takes
    // most of a second on a long document; one descent per page reads only what it needs.
    fz_try(ctx)
    {
        for (int i = 0; i < n; ++i) {
            // A page with a broken box still gets a size: US Letter, as MuPDF assumes too.
            fz_rect box = fz_make_rect(0, 0, 612, 792);
            fz_try(ctx)
            {
                pdf_obj *pageObj = pdf_lookup_page_obj(ctx, doc, first + i);
                fz_rect media;
                fz_matrix ctm;
                pdf_page_obj_transform(ctx, pageObj, &media, &ctm);
                // The matrix includes the page's rotation: a 612 by 792 page turned by 90 degrees
                // comes out as 792 by 612.
                box = fz_transform_rect(media, ctm);
            }
            fz_catch(ctx) fz_warn(ctx, "page %d has no usable box", first + i + 1);
            bounds[i] = box;
        }
    }
    fz_catch(ctx) err.capture(ctx);
}

pdf_page *loadPage(fz_context *ctx, pdf_document *doc, int number, FzError &err) noexcept
{
    pdf_page *page = nullptr;
    fz_try(ctx) page = pdf_load_page(ctx, doc, number);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return nullptr;
    }
    return page;
}

// Records the page without drawing it, in page units at scale one, so that drawList can replay it
// at any size. A run stopped through the cookie can still return a list, one that ends where the
// run stopped.
fz_display_list *recordContents(fz_context *ctx, pdf_page *page, fz_cookie *cookie,
                                FzError &err) noexcept
{
    fz_display_list *list = nullptr;
    fz_device *dev = nullptr;
    fz_var(list);
    fz_var(dev);
    fz_try(ctx)
    {
        list = fz_new_display_list(ctx, fz_bound_page(ctx, &page->super));
        dev = fz_new_list_device(ctx, list);
        fz_run_page_contents(ctx, &page->super, dev, fz_identity, cookie);
        // Closing finishes the recording and may itself throw, so it stays inside fz_try; the drop
        // in fz_always only releases the device.
        fz_close_device(ctx, dev);
    }
    fz_always(ctx) fz_drop_device(ctx, dev);
    fz_catch(ctx)
    {
        fz_drop_display_list(ctx, list);
        err.capture(ctx);
        return nullptr;
    }
    return list;
}

// Annotations and form fields get a list apart from the page's contents, so a change to them needs
// only this recording again.
fz_display_list *recordAnnotations(fz_context *ctx, pdf_page *page, fz_cookie *cookie,
                                   FzError &err) noexcept
{
    fz_display_list *list = nullptr;
    fz_device *dev = nullptr;
    fz_var(list);
    fz_var(dev);
    fz_try(ctx)
    {
        // Brings outdated appearances up to date first; the recording would otherwise show an
        // edited annotation as it was.
        pdf_update_page(ctx, page);
        list = fz_new_display_list(ctx, fz_bound_page(ctx, &page->super));
        dev = fz_new_list_device(ctx, list);
        fz_run_page_annots(ctx, &page->super, dev, fz_identity, cookie);
        fz_run_page_widgets(ctx, &page->super, dev, fz_identity, cookie);
        fz_close_device(ctx, dev);
    }
    fz_always(ctx) fz_drop_device(ctx, dev);
    fz_catch(ctx)
    {
        fz_drop_display_list(ctx, list);
        err.capture(ctx);
        return nullptr;
    }
    return list;
}

// An error gives the empty rectangle, so a caller cannot tell it from a list that draws nothing.
fz_rect boundDisplayList(fz_context *ctx, fz_display_list *list) noexcept
{
    fz_rect r = fz_empty_rect;
    fz_try(ctx) r = fz_bound_display_list(ctx, list);
    fz_catch(ctx) r = fz_empty_rect;
    return r;
}

// Draws over whatever samples already holds, so the background has to be filled beforehand. The
// buffer is the caller's and needs stride times h bytes; dropping the pixmap does not free it.
bool drawList(fz_context *ctx, fz_display_list *list, unsigned char *samples, int w, int h,
              int stride, fz_matrix ctm, fz_cookie *cookie, FzError &err, bool grey) noexcept
{
    fz_pixmap *pix = nullptr;
    fz_device *dev = nullptr;
    fz_var(pix);
    fz_var(dev);
    fz_try(ctx)
    {
        // Grey has one byte a pixel and no alpha; the other form has four, for blue, green, red
        // and alpha. stride is in bytes for both.
        pix = grey ? fz_new_pixmap_with_data(ctx, fz_device_gray(ctx), w, h, nullptr, 0, stride,
                                             samples)
                   : fz_new_pixmap_with_data(ctx, fz_device_bgr(ctx), w, h, nullptr, 1, stride,
                                             samples);
        dev = fz_new_draw_device(ctx, fz_identity, pix);
        // ctm maps page units to pixels of this buffer, so drawing part of a page needs a shift:
        // scale 2 with x moved by -512 puts page x 256 at the left edge.
        fz_run_display_list(ctx, list, dev, ctm, fz_make_rect(0, 0, w, h), cookie);
        fz_close_device(ctx, dev);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, dev);
        fz_drop_pixmap(ctx, pix);
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return false;
    }
    return true;
}

namespace {

// A device that draws nothing and notes the image covering the largest area.
struct ImageSurvey
{
    // Must stay the first member: MuPDF hands back an fz_device pointer, and surveyImage casts it
    // to the whole struct.
    fz_device super;
    double pixelsPerPoint;
    double area;
};

// For a scan of 2480 by 3508 pixels drawn at 595 by 842 points, the area is 500990 and the density
// about 4.17 pixels per point.
void surveyImage(fz_context *, fz_device *dev, fz_image *image, fz_matrix ctm, float,
                 fz_color_params)
{
    auto *survey = reinterpret_cast<ImageSurvey *>(dev);
    // The image's unit square lands on a parallelogram with sides (a, b) and (c, d).
    const double width = std::hypot(double(ctm.a), double(ctm.b));
    const double height = std::hypot(double(ctm.c), double(ctm.d));
    const double area = std::abs(double(ctm.a) * ctm.d - double(ctm.b) * ctm.c);
    // Skips flat images, which would divide by zero below, and keeps the first of two equal areas.
    if (width <= 0 || height <= 0 || area <= survey->area)
        return;
    survey->area = area;
    survey->pixelsPerPoint = std::max(image->w / width, image->h / height);
}

} // namespace

void largestImage(fz_context *ctx, fz_display_list *list, double *pixelsPerPoint, double *area,
                  FzError &err) noexcept
{
    *pixelsPerPoint = *area = 0;
    ImageSurvey *dev = nullptr;
    fz_var(dev);
    fz_try(ctx)
    {
        // The derived device comes zeroed, so area starts at 0 and stays there when the list has
        // no image.
        dev = fz_new_derived_device(ctx, ImageSurvey);
        // The other drawing callbacks stay null, and MuPDF passes over them; image masks and clips
        // are therefore not measured.
        dev->super.fill_image = surveyImage;
        fz_run_display_list(ctx, list, &dev->super, fz_identity, fz_infinite_rect, nullptr);
        fz_close_device(ctx, &dev->super);
        *pixelsPerPoint = dev->pixelsPerPoint;
        *area = dev->area;
    }
    fz_always(ctx) fz_drop_device(ctx, reinterpret_cast<fz_device *>(dev));
    fz_catch(ctx) err.capture(ctx);
}

fz_stext_page *extractText(fz_context *ctx, pdf_page *page, FzError &err) noexcept
{
    fz_stext_page *text = nullptr;
    fz_try(ctx)
    {
        fz_stext_options options = {};
        // Characters outside the page's media box are left out of the text.
        options.flags = FZ_STEXT_MEDIABOX_CLIP;
        text = fz_new_stext_page_from_page(ctx, &page->super, &options);
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return nullptr;
    }
    return text;
}

// Builds by hand the same chain of block, lines and characters that extractText returns, so
// readers of a text page need not know its source. With no lines the page has one empty block.
fz_stext_page *makeTextPage(fz_context *ctx, fz_rect mediabox, const MadeLine *lines, int lineCount,
                            const MadeChar *chars, FzError &err) noexcept
{
    fz_stext_page *text = nullptr;
    fz_var(text);
    fz_try(ctx)
    {
        text = fz_new_stext_page(ctx, mediabox);
        // Nodes come from the page's own pool and are released with it, so the fz_catch below has
        // only the page to drop.
        auto *block =
            static_cast<fz_stext_block *>(fz_pool_alloc(ctx, text->pool, sizeof(fz_stext_block)));
        memset(block, 0, sizeof(fz_stext_block));
        block->type = FZ_STEXT_BLOCK_TEXT;
        block->bbox = fz_empty_rect;
        text->first_block = text->last_block = block;
        for (int l = 0; l < lineCount; ++l) {
            auto *line =
                static_cast<fz_stext_line *>(fz_pool_alloc(ctx, text->pool, sizeof(fz_stext_line)));
            memset(line, 0, sizeof(fz_stext_line));
            line->dir = lines[l].dir;
            line->bbox = fz_empty_rect;
            line->prev = block->u.t.last_line;
            if (block->u.t.last_line)
                block->u.t.last_line->next = line;
            else
                block->u.t.first_line = line;
            block->u.t.last_line = line;
            // first and count select the line's own stretch of chars; the caller guarantees that
            // it lies within the array.
            for (int i = lines[l].first; i < lines[l].first + lines[l].count; ++i) {
                auto *ch = static_cast<fz_stext_char *>(
                    fz_pool_alloc(ctx, text->pool, sizeof(fz_stext_char)));
                // Zeroing leaves the font null, so code walking such a page must expect characters
                // without a font.
                memset(ch, 0, sizeof(fz_stext_char));
                ch->c = chars[i].c;
                ch->quad = chars[i].quad;
                ch->origin = chars[i].quad.ll;
                ch->size = chars[i].size;
                if (line->last_char)
                    line->last_char->next = ch;
                else
                    line->first_char = ch;
                line->last_char = ch;
                line->bbox = fz_union_rect(line->bbox, fz_rect_from_quad(ch->quad));
            }
            block->bbox = fz_union_rect(block->bbox, line->bbox);
        }
    }
    fz_catch(ctx)
    {
        fz_drop_stext_page(ctx, text);
        err.capture(ctx);
        return nullptr;
    }
    return text;
}

// Counts from the page's dictionary without loading the page. -1 marks a failure, since 0 is a
// true answer for a page with nothing to list.
int countListedAnnotations(fz_context *ctx, pdf_document *doc, int page, FzError &err) noexcept
{
    int count = 0;
    fz_try(ctx)
    {
        pdf_obj *annots = pdf_dict_get(ctx, pdf_lookup_page_obj(ctx, doc, page), PDF_NAME(Annots));
        const int n = pdf_array_len(ctx, annots);
        for (int i = 0; i < n; ++i) {
            // An entry that does not resolve to a dictionary is no annotation to list (on a
            // damaged file, loading the page for it only costs its links' lookups).
            pdf_obj *annot = pdf_array_get(ctx, annots, i);
            if (!pdf_is_dict(ctx, annot))
                continue;
            pdf_obj *subtype = pdf_dict_get(ctx, annot, PDF_NAME(Subtype));
            if (!pdf_name_eq(ctx, subtype, PDF_NAME(Link)) &&
                !pdf_name_eq(ctx, subtype, PDF_NAME(Popup)) &&
                !pdf_name_eq(ctx, subtype, PDF_NAME(Widget)))
                ++count;
        }
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return -1;
    }
    return count;
}

namespace {

// Fills both arrays in step, skipping entries that are no dictionaries, so index k is the k-th
// entry kept, not its place in /Annots. Links, popups and widgets are included. It can throw MuPDF
// errors and so runs inside the callers' fz_try.
int readEntries(fz_context *ctx, pdf_obj *pageObject, const char **subtypes, const char **contents,
                int maxCount)
{
    int count = 0;
    pdf_obj *annots = pdf_dict_get(ctx, pageObject, PDF_NAME(Annots));
    const int n = pdf_array_len(ctx, annots);
    for (int i = 0; i < n && count < maxCount; ++i) {
        pdf_obj *annot = pdf_array_get(ctx, annots, i);
        if (!pdf_is_dict(ctx, annot))
            continue;
        subtypes[count] = pdf_to_name(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)));
        contents[count] = pdf_dict_get_text_string(ctx, annot, PDF_NAME(Contents));
        ++count;
    }
    return count;
}

} // namespace

// The strings belong to the document's objects; copy them before these can be edited or dropped.
int readAnnotationEntries(fz_context *ctx, pdf_document *doc, int page, const char **subtypes,
                          const char **contents, int maxCount, FzError &err) noexcept
{
    int count = 0;
    fz_try(ctx) count =
        readEntries(ctx, pdf_lookup_page_obj(ctx, doc, page), subtypes, contents, maxCount);
    fz_catch(ctx)
    {
        err.capture(ctx);
        return -1;
    }
    return count;
}

int readObjectAnnotationEntries(fz_context *ctx, pdf_document *doc, int objectNumber,
                                const char **subtypes, const char **contents, int maxCount,
                                FzError &err) noexcept
{
    int count = 0;
    pdf_obj *pageObject = nullptr;
    fz_var(pageObject);
    fz_try(ctx)
    {
        pageObject = pdf_load_object(ctx, doc, objectNumber);
        // The number may lead to any kind of object, so its /Type is checked before its entries
        // are read.
        if (!pdf_name_eq(ctx, pdf_dict_get(ctx, pageObject, PDF_NAME(Type)), PDF_NAME(Page)))
            fz_throw(ctx, FZ_ERROR_GENERIC, "object %d is no page", objectNumber);
        count = readEntries(ctx, pageObject, subtypes, contents, maxCount);
    }
    fz_always(ctx)
        pdf_drop_obj(ctx, pageObject); // the document's object cache keeps the strings alive
    fz_catch(ctx)
    {
        err.capture(ctx);
        return -1;
    }
    return count;
}

// 0 means a failure or a page that is no indirect object; the PDF format reserves object 0, so no
// page has that number.
int pageObjectNumber(fz_context *ctx, pdf_document *doc, int page, FzError &err) noexcept
{
    int number = 0;
    fz_try(ctx) number = pdf_to_num(ctx, pdf_lookup_page_obj(ctx, doc, page));
    fz_catch(ctx)
    {
        err.capture(ctx);
        return 0;
    }
    return number;
}

// Loads each object in use in the file's latest cross-reference section and returns how many there
// were, or -1. A repair before or during the loading counts as a failure.
int loadNewestSection(fz_context *ctx, pdf_document *doc, FzError &err) noexcept
{
    int count = 0;
    int *numbers = nullptr;
    pdf_obj *object = nullptr;
    fz_var(count);
    fz_var(numbers);
    fz_var(object);
    fz_try(ctx)
    {
        if (pdf_was_repaired(ctx, doc))
            fz_throw(ctx, FZ_ERROR_GENERIC, "the file needed a repair");
        // The sections are kept newest first. A damaged object makes the engine repair the
        // file, which replaces the sections: the numbers are taken before anything is read.
        int total = 0;
        if (doc->num_xref_sections > 0)
            for (pdf_xref_subsec *sub = doc->xref_sections[0].subsec; sub; sub = sub->next)
                total += sub->len;
        // total counts free entries too, so it is an upper bound for numbers; at least one element
        // is allocated.
        numbers = static_cast<int *>(fz_malloc(ctx, sizeof(int) * size_t(total ? total : 1)));
        if (total > 0) {
            // Type n is an object placed in the file, o one inside an object stream. A subsection
            // starting at 120 with types n, f, o gives 120 and 122.
            for (pdf_xref_subsec *sub = doc->xref_sections[0].subsec; sub; sub = sub->next)
                for (int i = 0; i < sub->len; ++i)
                    if (sub->table[i].type == 'n' || sub->table[i].type == 'o')
                        numbers[count++] = sub->start + i;
        }
        for (int i = 0; i < count; ++i) {
            object = pdf_load_object(ctx, doc, numbers[i]);
            pdf_drop_obj(ctx, object);
            // Cleared so that an error in a later turn does not drop the same object twice.
            object = nullptr;
            // A load can return normally and still have set off a repair, so the check follows
            // each one.
            if (pdf_was_repaired(ctx, doc))
                fz_throw(ctx, FZ_ERROR_GENERIC, "object %d of the update cannot be read",
                         numbers[i]);
        }
    }
    fz_always(ctx) fz_free(ctx, numbers);
    fz_catch(ctx)
    {
        pdf_drop_obj(ctx, object);
        err.capture(ctx);
        return -1;
    }
    return count;
}

// out receives borrowed pointers, good while the page keeps its annotations. After an error the
// result is 0, whatever was already written to out.
int listAnnotations(fz_context *ctx, pdf_page *page, pdf_annot **out, int maxCount,
                    FzError &err) noexcept
{
    int n = 0;
    fz_try(ctx)
    {
        for (pdf_annot *a = pdf_first_annot(ctx, page); a && n < maxCount;
             a = pdf_next_annot(ctx, a)) {
            enum pdf_annot_type type = pdf_annot_type(ctx, a);
            if (type == PDF_ANNOT_LINK || type == PDF_ANNOT_POPUP || type == PDF_ANNOT_WIDGET)
                continue;
            out[n++] = a;
        }
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return 0;
    }
    return n;
}

// The strings point into the document's objects, and a missing key gives an empty string.
// quadCount tells how large an array readQuads needs.
void readAnnotation(fz_context *ctx, pdf_annot *annot, RawAnnotation *raw, FzError &err) noexcept
{
    fz_try(ctx)
    {
        pdf_obj *obj = pdf_annot_obj(ctx, annot);
        raw->annot = annot;
        raw->objectNumber = pdf_to_num(ctx, obj);
        raw->subtype = pdf_to_name(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)));
        raw->uniqueName = pdf_to_text_string(ctx, pdf_dict_gets(ctx, obj, "NM"));
        raw->contents = pdf_dict_get_text_string(ctx, obj, PDF_NAME(Contents));
        raw->author = pdf_dict_get_text_string(ctx, obj, PDF_NAME(T));
        raw->subject = pdf_to_text_string(ctx, pdf_dict_gets(ctx, obj, "Subj"));
        raw->modified = pdf_dict_get_text_string(ctx, obj, PDF_NAME(M));
        raw->richText = pdf_dict_get_text_string(ctx, obj, PDF_NAME(RC));
        // colorComponents is 0, 1, 3 or 4, and only that many entries of color have a meaning.
        pdf_annot_color(ctx, annot, &raw->colorComponents, raw->color);
        // pdf_annot_rect throws for markups; the bound covers what is drawn.
        raw->bounds = pdf_bound_annot(ctx, annot);
        // Asking for quads on a type that cannot have them would throw and end the read with an
        // error, hence the test.
        raw->quadCount =
            pdf_annot_has_quad_points(ctx, annot) ? pdf_annot_quad_point_count(ctx, annot) : 0;
    }
    fz_catch(ctx) err.capture(ctx);
}

void readQuads(fz_context *ctx, pdf_annot *annot, fz_quad *quads, int n, FzError &err) noexcept
{
    fz_try(ctx)
    {
        for (int i = 0; i < n; ++i)
            quads[i] = pdf_annot_quad_point(ctx, annot, i);
    }
    fz_catch(ctx) err.capture(ctx);
}

namespace {

// MuPDF redraws a note's icon 18 points wide and moves /Rect with it; a note keeps the square it
// was placed in. Called inside fz_try only.
bool isNote(fz_context *ctx, pdf_annot *annot)
{
    return pdf_annot_type(ctx, annot) == PDF_ANNOT_TEXT;
}

// Writes /Rect directly, in PDF space with y upwards, without the conversion and the new
// appearance that pdf_set_annot_rect brings.
void putRawRect(fz_context *ctx, pdf_annot *annot, fz_rect pdfRect)
{
    pdf_dict_put_rect(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(Rect), pdfRect);
}

fz_rect rawRect(fz_context *ctx, pdf_annot *annot)
{
    return pdf_dict_get_rect(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(Rect));
}

// On an unrotated page 792 high, a box from y 100 to 120 measured from the top becomes 672 to 692.
fz_rect toPdfSpace(fz_context *ctx, pdf_annot *annot, fz_rect pageRect)
{
    fz_matrix ctm;
    pdf_page_transform(ctx, pdf_annot_page(ctx, annot), nullptr, &ctm);
    return fz_transform_rect(pageRect, fz_invert_matrix(ctm));
}

// A note's icon stays upright on a rotated page, anchored at the upper-left corner of /Rect in
// the page's own space; the square is chosen so that this corner lands on the displayed
// top-left corner of `pageRect`.
fz_rect noteRectInPdfSpace(fz_context *ctx, pdf_annot *annot, fz_rect pageRect)
{
    fz_matrix ctm;
    pdf_page_transform(ctx, pdf_annot_page(ctx, annot), nullptr, &ctm);
    const fz_point anchor =
        fz_transform_point(fz_make_point(pageRect.x0, pageRect.y0), fz_invert_matrix(ctm));
    const float w = pageRect.x1 - pageRect.x0;
    const float h = pageRect.y1 - pageRect.y0;
    // With a 20 by 20 box at (100, 100), an unrotated page 792 high gives the anchor (100, 692)
    // and the square (100, 672, 120, 692). On a 612 by 792 page turned by 90 degrees the anchor is
    // (100, 100) and the square (100, 80, 120, 100).
    return fz_make_rect(anchor.x, anchor.y - h, anchor.x + w, anchor.y);
}

} // namespace

// MuPDF writes a key that is an empty name as a bare "/", which runs into a value that follows
// without a delimiter ("/null", "/12 0 R"): read back, the dictionary loses every key after it.
// A page we add to or remove from is written again, and with it our /Annots; no reader uses an
// empty key, so it goes. Called inside fz_try only.
void dropEmptyKeys(fz_context *ctx, pdf_obj *dict)
{
    // Runs backwards because a deletion moves later entries.
    for (int i = pdf_dict_len(ctx, dict) - 1; i >= 0; --i) {
        pdf_obj *key = pdf_dict_get_key(ctx, dict, i);
        if (pdf_is_name(ctx, key) && !*pdf_to_name(ctx, key))
            pdf_dict_del(ctx, dict, key);
    }
}

pdf_annot *createAnnotation(fz_context *ctx, pdf_page *page, const NewAnnotation *request,
                            FzError &err) noexcept
{
    pdf_annot *annot = nullptr;
    fz_var(annot);
    fz_try(ctx)
    {
        dropEmptyKeys(ctx, page->obj);
        annot = pdf_create_annot(ctx, page, request->type);
        pdf_obj *obj = pdf_annot_obj(ctx, annot);
        // Marked text is placed by its quads, from which MuPDF derives the rectangle; anything
        // else is placed by rect.
        if (request->quadCount > 0)
            pdf_set_annot_quad_points(ctx, annot, request->quadCount, request->quads);
        else
            pdf_set_annot_rect(ctx, annot, request->rect);
        pdf_set_annot_color(ctx, annot, 3, request->rgb);
        if (request->iconName)
            pdf_set_annot_icon_name(ctx, annot, request->iconName);
        pdf_set_annot_contents(ctx, annot, request->contents ? request->contents : "");
        pdf_set_annot_author(ctx, annot, request->author ? request->author : "");
        // 1.21 has no PDF_NAME(Subj); the low-level dictionary call writes it.
        if (request->subject)
            pdf_dict_puts_drop(ctx, obj, "Subj", pdf_new_text_string(ctx, request->subject));
        if (request->uniqueName)
            pdf_dict_puts_drop(ctx, obj, "NM", pdf_new_text_string(ctx, request->uniqueName));
        if (request->modificationDate)
            pdf_dict_put_drop(ctx, obj, PDF_NAME(M),
                              pdf_new_text_string(ctx, request->modificationDate));
        // Building the appearance may change /Rect, so the wanted rectangle is written after it;
        // the other way round it could be lost.
        pdf_update_annot(ctx, annot);
        if (request->quadCount <= 0)
            putRawRect(ctx, annot,
                       isNote(ctx, annot) ? noteRectInPdfSpace(ctx, annot, request->rect)
                                          : toPdfSpace(ctx, annot, request->rect));
    }
    fz_catch(ctx)
    {
        // The message is taken first: the nested fz_try below could replace it.
        err.capture(ctx);
        if (annot) {
            // Leave no half-made annotation behind.
            fz_try(ctx) pdf_delete_annot(ctx, page, annot);
            fz_catch(ctx) fz_warn(ctx, "could not remove a half-made annotation");
            // Deleting takes the annotation off the page; the reference from the creation is
            // separate and still has to go.
            pdf_drop_annot(ctx, annot);
        }
        return nullptr;
    }
    return annot; // the caller drops this reference
}

// The date goes into /M as given, so it must already have the PDF form. A note's /Rect is saved
// before the update and put back after it; other types keep what MuPDF leaves there.
void recolorAnnotation(fz_context *ctx, pdf_annot *annot, const float rgb[3], const char *date,
                       FzError &err) noexcept
{
    fz_try(ctx)
    {
        const fz_rect placed = rawRect(ctx, annot);
        pdf_set_annot_color(ctx, annot, 3, rgb);
        pdf_dict_put_drop(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(M),
                          pdf_new_text_string(ctx, date));
        pdf_update_annot(ctx, annot);
        if (isNote(ctx, annot))
            putRawRect(ctx, annot, placed);
    }
    fz_catch(ctx) err.capture(ctx);
}

// Works as recolorAnnotation does, with the same save and restore of a note's /Rect around the
// update.
void rewriteContents(fz_context *ctx, pdf_annot *annot, const char *contents, const char *date,
                     FzError &err) noexcept
{
    fz_try(ctx)
    {
        const fz_rect placed = rawRect(ctx, annot);
        pdf_set_annot_contents(ctx, annot, contents);
        pdf_dict_put_drop(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(M),
                          pdf_new_text_string(ctx, date));
        pdf_update_annot(ctx, annot);
        if (isNote(ctx, annot))
            putRawRect(ctx, annot, placed);
    }
    fz_catch(ctx) err.capture(ctx);
}

// Once this succeeds the page no longer lists annot, so a list gathered earlier by listAnnotations
// is out of date.
void deleteAnnotation(fz_context *ctx, pdf_page *page, pdf_annot *annot, FzError &err) noexcept
{
    fz_try(ctx)
    {
        dropEmptyKeys(ctx, page->obj);
        pdf_delete_annot(ctx, page, annot);
    }
    fz_catch(ctx) err.capture(ctx);
}

namespace {

// A growable, seekable, truncatable in-memory file over the caller's buffer. Positions count
// from the start of the file; for an incremental save the file starts with `bias` bytes (the
// original) that the sink does not hold: only the update is stored, and a write into the
// original fails.
struct MemorySink
{
    const SaveBuffer *buffer;
    // Memory of the caller's buffer, replaced whenever sinkReserve grows it.
    unsigned char *data;
    const unsigned char *original; // the first `bias` bytes of the file
    size_t bias;
    size_t length; // of the file, bias included
    size_t capacity;
    size_t position;
};

// Grows at least twofold, so many small writes cost few calls: from 65536, a need of 70000 gives
// 131072. reserve has to preserve the bytes already held, since nothing is copied here.
void sinkReserve(fz_context *ctx, MemorySink *s, size_t needed)
{
    if (needed <= s->capacity)
        return;
    const size_t capacity = std::max({needed, s->capacity * 2, size_t(65536)});
    unsigned char *data = s->buffer->reserve(s->buffer->owner, capacity);
    if (!data)
        fz_throw(ctx, FZ_ERROR_MEMORY, "out of memory while saving");
    s->data = data;
    s->capacity = capacity;
}

void sinkWrite(fz_context *ctx, void *state, const void *data, size_t n)
{
    auto *s = static_cast<MemorySink *>(state);
    if (s->position < s->bias)
        fz_throw(ctx, FZ_ERROR_GENERIC, "the update would overwrite the original bytes");
    const size_t at = s->position - s->bias;
    const size_t held = s->length - s->bias;
    sinkReserve(ctx, s, at + n);
    // A write after a seek past the end fills the hole with zeros: with bias 1000, length 1100 and
    // position 1200, bytes 100 to 199 of the buffer are cleared.
    if (at > held)
        std::memset(s->data + held, 0, at - held);
    std::memcpy(s->data + at, data, n);
    s->position += n;
    if (s->position > s->length)
        s->length = s->position;
}

// Moving past the end is allowed and reserves nothing, and moving below bias fails only when
// something is then written or cut there.
void sinkSeek(fz_context *ctx, void *state, int64_t offset, int whence)
{
    auto *s = static_cast<MemorySink *>(state);
    int64_t base = whence == SEEK_CUR   ? int64_t(s->position)
                   : whence == SEEK_END ? int64_t(s->length)
                                        : 0;
    int64_t target = base + offset;
    if (target < 0)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek before the start of the output");
    s->position = size_t(target);
}

int64_t sinkTell(fz_context *, void *state)
{
    return int64_t(static_cast<MemorySink *>(state)->position);
}

void sinkTruncate(fz_context *ctx, void *state)
{
    auto *s = static_cast<MemorySink *>(state);
    if (s->position < s->bias)
        fz_throw(ctx, FZ_ERROR_GENERIC, "the update would cut the original bytes");
    s->length = s->position;
}

// Reading the output back: the original bytes (the document's own), then what the sink holds.
struct SinkReader
{
    MemorySink *sink;
    const unsigned char *original;
    size_t position;
};

int readerNext(fz_context *, fz_stream *stm, size_t)
{
    auto *r = static_cast<SinkReader *>(stm->state);
    const MemorySink *s = r->sink;
    // With bias 1000 and length 1500 the first window is the 1000 original bytes and the second
    // the 500 held by the sink.
    if (r->position < s->bias) {
        stm->rp = const_cast<unsigned char *>(r->original) + r->position;
        stm->wp = const_cast<unsigned char *>(r->original) + s->bias;
        r->position = s->bias;
    } else if (r->position < s->length) {
        // The window points into the sink's buffer and is good only until the sink grows.
        stm->rp = s->data + (r->position - s->bias);
        stm->wp = s->data + (s->length - s->bias);
        r->position = s->length;
    } else {
        return EOF;
    }
    stm->pos = int64_t(r->position);
    return *stm->rp++;
}

// Unlike sinkSeek, refuses a target past the end, as there is nothing to read there.
void readerSeek(fz_context *ctx, fz_stream *stm, int64_t offset, int whence)
{
    auto *r = static_cast<SinkReader *>(stm->state);
    const int64_t base = whence == SEEK_CUR   ? stm->pos - (stm->wp - stm->rp)
                         : whence == SEEK_END ? int64_t(r->sink->length)
                                              : 0;
    const int64_t target = base + offset;
    if (target < 0 || target > int64_t(r->sink->length))
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek outside the output");
    r->position = size_t(target);
    // Equal pointers mean nothing is buffered, so the next read starts in readerNext at the new
    // position.
    stm->rp = stm->wp = nullptr;
    stm->pos = target;
}

void readerDrop(fz_context *ctx, void *state)
{
    fz_free(ctx, state);
}

// Lets MuPDF read back what it has written. The stream frees its own SinkReader but not the sink,
// which must outlive it.
fz_stream *sinkAsStream(fz_context *ctx, void *state)
{
    auto *s = static_cast<MemorySink *>(state);
    auto *r = static_cast<SinkReader *>(fz_malloc(ctx, sizeof(SinkReader)));
    *r = {s, s->original, 0};
    fz_stream *stm = fz_new_stream(ctx, r, readerNext, readerDrop);
    stm->seek = readerSeek;
    return stm;
}

} // namespace

// Writes the whole file, or for an incremental save only the update, into the caller's buffer.
// finish is called only after success; without that call the buffer's contents are not a finished
// save.
void saveToMemory(fz_context *ctx, pdf_document *doc, bool incremental, const SaveBuffer &buffer,
                  FzError &err) noexcept
{
    MemorySink sink = {&buffer, nullptr, buffer.original, 0, 0, 0, 0};
    fz_output *out = nullptr;
    fz_var(out);
    fz_try(ctx)
    {
        if (incremental) {
            // The update goes after the original bytes, which the caller holds already.
            fz_seek(ctx, doc->file, 0, SEEK_END);
            sink.bias = size_t(fz_tell(ctx, doc->file));
            // Offsets in the update count from the start of the original, so the stream's length
            // and the caller's must agree exactly.
            if (!sink.original || sink.bias != buffer.originalSize)
                fz_throw(ctx, FZ_ERROR_GENERIC, "the original bytes are not at hand");
            // Starting at the end of the original gives the update its true file offsets, although
            // the buffer itself starts at 0.
            sink.length = sink.position = sink.bias;
            sinkReserve(ctx, &sink, 65536);
        }
        out = fz_new_output(ctx, 8192, &sink, sinkWrite, nullptr, nullptr);
        out->seek = sinkSeek;
        out->tell = sinkTell;
        out->truncate = sinkTruncate;
        out->as_stream = sinkAsStream;
        if (incremental) {
            // A snapshot leaves the document as it was (the engine's plain incremental save
            // moves the document's startxref onto the update it wrote, and the next update's
            // /Prev would point into the middle of this one): the document can be saved again,
            // after a failed save too, and each save writes every edit made since it opened.
            pdf_write_snapshot(ctx, doc, out);
        } else {
            pdf_write_options options = pdf_default_write_options;
            pdf_write_document(ctx, doc, out, &options);
        }
        // Flushes what is left in the 8192-byte buffer, which can fail; dropping the output alone
        // would lose those bytes.
        fz_close_output(ctx, out);
    }
    fz_always(ctx)
    {
        fz_drop_output(ctx, out);
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return;
    }
    // Only the bytes held count: a file of 1000 bytes grown to 1500 reports 500.
    buffer.finish(buffer.owner, sink.length - sink.bias);
}

// Dropped objects are read from the file again when next needed. Strings borrowed from them, as by
// readAnnotation, can go with them, so copies must be made first. false without an error means
// that the conditions were not met.
bool dropUnusedObjects(fz_context *ctx, pdf_document *doc, FzError &err) noexcept
{
    bool dropped = false;
    fz_var(dropped);
    fz_try(ctx)
    {
        // The engine drops any object only its table holds, an edited one too, whose only copy
        // is that table until it is saved; and a repaired file's table is the repair's own.
        if (doc->num_incremental_sections == 0 && !pdf_has_unsaved_changes(ctx, doc) &&
            !pdf_was_repaired(ctx, doc)) {
            pdf_clear_xref(ctx, doc);
            dropped = true;
        }
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
    }
    return dropped;
}

} // namespace tandrel::pdf::detail
