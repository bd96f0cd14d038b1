// Reads back the update a save appended to the document's original bytes and compares it with
// the document in memory: the update's cross-reference (a table or a stream) must list every
// object the document changed, each at an offset inside the update, and each object read there
// must equal the one in memory (a stream's bytes too). Reopening the whole file instead would
// build the engine's table of every object of the file (about 40 ms for a 1,600-page book)
// to prove what this proves from the update alone.
#include "platform/pdf/fz_guard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tandrel::pdf::detail {

namespace {

constexpr int64_t kNone = -1;

// The offset after the last "startxref" at or after `from`, or kNone.
int64_t lastStartXref(const unsigned char *data, size_t size, size_t from)
{
    static const char key[] = "startxref";
    const size_t keyLength = sizeof key - 1;
    if (size < from + keyLength)
        return kNone;
    for (size_t at = size - keyLength + 1; at-- > from;) {
        if (std::memcmp(data + at, key, keyLength) != 0)
            continue;
        size_t i = at + keyLength;
        while (i < size && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n'))
            ++i;
        int64_t value = 0;
        bool digits = false;
        while (i < size && data[i] >= '0' && data[i] <= '9' && value < (int64_t(1) << 48)) {
            value = value * 10 + (data[i++] - '0');
            digits = true;
        }
        return digits ? value : kNone;
    }
    return kNone;
}

// A cross-reference table's entries into `offsets` (kNone for free ones); the stream is just
// past "xref". Returns the trailer.
pdf_obj *readXrefTable(fz_context *ctx, pdf_document *doc, fz_stream *stm, pdf_lexbuf *buf,
                       int64_t *offsets, int count)
{
    for (;;) {
        pdf_token token = pdf_lex(ctx, stm, buf);
        if (token == PDF_TOK_TRAILER)
            break;
        if (token != PDF_TOK_INT)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference table is malformed");
        const int64_t start = buf->i;
        if (pdf_lex(ctx, stm, buf) != PDF_TOK_INT)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference table is malformed");
        const int64_t length = buf->i;
        if (start < 0 || length < 0 || start + length > count)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference lists unknown objects");
        for (int64_t n = start; n < start + length; ++n) {
            int c = fz_peek_byte(ctx, stm);
            while (c == ' ' || c == '\r' || c == '\n') {
                fz_read_byte(ctx, stm);
                c = fz_peek_byte(ctx, stm);
            }
            unsigned char entry[20];
            if (fz_read(ctx, stm, entry, 18) != 18)
                fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference table is cut off");
            int64_t offset = 0;
            for (int i = 0; i < 10; ++i)
                offset = offset * 10 + (entry[i] - '0');
            offsets[n] = entry[17] == 'n' ? offset : kNone;
        }
    }
    if (pdf_lex(ctx, stm, buf) != PDF_TOK_OPEN_DICT)
        fz_throw(ctx, FZ_ERROR_GENERIC, "the update has no trailer");
    return pdf_parse_dict(ctx, doc, stm, buf);
}

// A cross-reference stream's entries of type 1 into `offsets`.
void readXrefStream(fz_context *ctx, pdf_document *doc, pdf_obj *dict, const unsigned char *data,
                    size_t size, int64_t streamOffset, int64_t *offsets, int count)
{
    fz_stream *chain = nullptr;
    fz_stream *decoded = nullptr;
    fz_buffer *entries = nullptr;
    fz_var(chain);
    fz_var(decoded);
    fz_var(entries);
    fz_try(ctx)
    {
        const int64_t length = pdf_to_int64(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Length)));
        if (streamOffset < 0 || length < 0 || size_t(streamOffset + length) > size)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference stream is cut off");
        chain = fz_open_memory(ctx, data + streamOffset, size_t(length));
        decoded = pdf_open_inline_stream(ctx, doc, dict, int(length), chain, nullptr);
        entries = fz_read_all(ctx, decoded, 1024);
        pdf_obj *w = pdf_dict_get(ctx, dict, PDF_NAME(W));
        const int w0 = pdf_array_get_int(ctx, w, 0);
        const int w1 = pdf_array_get_int(ctx, w, 1);
        const int w2 = pdf_array_get_int(ctx, w, 2);
        if (pdf_array_len(ctx, w) != 3 || w0 < 0 || w1 < 1 || w2 < 0 || w0 > 8 || w1 > 8 || w2 > 8)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference stream is malformed");
        const size_t width = size_t(w0 + w1 + w2);
        pdf_obj *index = pdf_dict_get(ctx, dict, PDF_NAME(Index));
        const int ranges = index ? pdf_array_len(ctx, index) / 2 : 1;
        unsigned char *p = nullptr;
        const size_t available = fz_buffer_storage(ctx, entries, &p);
        size_t at = 0;
        for (int r = 0; r < ranges; ++r) {
            const int64_t start = index ? pdf_array_get_int(ctx, index, 2 * r) : 0;
            const int64_t length = index ? pdf_array_get_int(ctx, index, 2 * r + 1)
                                         : pdf_dict_get_int(ctx, dict, PDF_NAME(Size));
            if (start < 0 || length < 0 || start + length > count)
                fz_throw(ctx, FZ_ERROR_GENERIC,
                         "the update's cross-reference lists unknown objects");
            for (int64_t n = start; n < start + length; ++n, at += width) {
                if (at + width > available)
                    fz_throw(ctx, FZ_ERROR_GENERIC,
                             "the update's cross-reference stream is cut off");
                const auto field = [&](size_t from, int bytes) {
                    int64_t value = 0;
                    for (int i = 0; i < bytes; ++i)
                        value = (value << 8) | p[at + from + size_t(i)];
                    return value;
                };
                const int64_t type = w0 ? field(0, w0) : 1;
                offsets[n] = type == 1 ? field(size_t(w0), w1) : kNone;
            }
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, entries);
        fz_drop_stream(ctx, decoded);
        fz_drop_stream(ctx, chain);
    }
    fz_catch(ctx) fz_rethrow(ctx);
}

// Whether `a` and `b` hold the same: a dictionary's keys in any order (the writer may sort
// them), a number written as an integer or a real alike, references by number.
bool sameObject(fz_context *ctx, pdf_obj *a, pdf_obj *b, int depth = 0)
{
    if (depth > 64)
        return false;
    if (pdf_is_indirect(ctx, a) || pdf_is_indirect(ctx, b))
        return pdf_is_indirect(ctx, a) && pdf_is_indirect(ctx, b) &&
               pdf_to_num(ctx, a) == pdf_to_num(ctx, b) && pdf_to_gen(ctx, a) == pdf_to_gen(ctx, b);
    if (pdf_is_number(ctx, a) || pdf_is_number(ctx, b)) {
        if (!pdf_is_number(ctx, a) || !pdf_is_number(ctx, b))
            return false;
        const float x = pdf_to_real(ctx, a);
        const float y = pdf_to_real(ctx, b);
        return x == y || std::fabs(x - y) <= 1e-5f * std::max(std::fabs(x), std::fabs(y));
    }
    if (pdf_is_dict(ctx, a) || pdf_is_dict(ctx, b)) {
        if (!pdf_is_dict(ctx, a) || !pdf_is_dict(ctx, b))
            return false;
        const int n = pdf_dict_len(ctx, a);
        if (n != pdf_dict_len(ctx, b))
            return false;
        for (int i = 0; i < n; ++i) {
            pdf_obj *other = pdf_dict_get(ctx, b, pdf_dict_get_key(ctx, a, i));
            if (!other || !sameObject(ctx, pdf_dict_get_val(ctx, a, i), other, depth + 1))
                return false;
        }
        return true;
    }
    if (pdf_is_array(ctx, a) || pdf_is_array(ctx, b)) {
        if (!pdf_is_array(ctx, a) || !pdf_is_array(ctx, b))
            return false;
        const int n = pdf_array_len(ctx, a);
        if (n != pdf_array_len(ctx, b))
            return false;
        for (int i = 0; i < n; ++i)
            if (!sameObject(ctx, pdf_array_get(ctx, a, i), pdf_array_get(ctx, b, i), depth + 1))
                return false;
        return true;
    }
    return pdf_objcmp(ctx, a, b) == 0;
}

// The object written at `offset` must be object `num` and equal `mine` (a stream's dictionary
// but for /Length, and its bytes); with no `mine`, it must only read.
void compareWritten(fz_context *ctx, pdf_document *doc, fz_stream *stm, const unsigned char *data,
                    size_t size, int num, int64_t offset, pdf_obj *mine)
{
    pdf_obj *written = nullptr;
    pdf_obj *a = nullptr;
    pdf_obj *b = nullptr;
    fz_buffer *raw = nullptr;
    fz_var(written);
    fz_var(a);
    fz_var(b);
    fz_var(raw);
    fz_try(ctx)
    {
        fz_seek(ctx, stm, offset, SEEK_SET);
        int writtenNum = 0, writtenGen = 0;
        int64_t streamOffset = 0;
        written =
            pdf_parse_ind_obj(ctx, doc, stm, &writtenNum, &writtenGen, &streamOffset, nullptr);
        if (writtenNum != num)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update lists object %d where %d is written", num,
                     writtenNum);
        // An encrypted file's strings and streams are written encrypted: they read back as
        // objects, but compare only once decrypted, which the caller's reopening does.
        if (!mine) {
            // parsed, numbered as listed: that is all
        } else if (pdf_obj_num_is_stream(ctx, doc, num) && streamOffset > 0) {
            a = pdf_copy_dict(ctx, written);
            b = pdf_copy_dict(ctx, mine);
            pdf_dict_del(ctx, a, PDF_NAME(Length));
            pdf_dict_del(ctx, b, PDF_NAME(Length));
            if (!sameObject(ctx, a, b))
                fz_throw(ctx, FZ_ERROR_GENERIC, "object %d reads back different", num);
            raw = pdf_load_raw_stream_number(ctx, doc, num);
            unsigned char *bytes = nullptr;
            const size_t length = fz_buffer_storage(ctx, raw, &bytes);
            if (pdf_to_int64(ctx, pdf_dict_get(ctx, written, PDF_NAME(Length))) !=
                    int64_t(length) ||
                size_t(streamOffset) + length > size ||
                (length > 0 && std::memcmp(data + streamOffset, bytes, length) != 0))
                fz_throw(ctx, FZ_ERROR_GENERIC, "the stream of object %d reads back different",
                         num);
        } else if (!sameObject(ctx, written, mine)) {
            fz_throw(ctx, FZ_ERROR_GENERIC, "object %d reads back different", num);
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, raw);
        pdf_drop_obj(ctx, b);
        pdf_drop_obj(ctx, a);
        pdf_drop_obj(ctx, written);
    }
    fz_catch(ctx) fz_rethrow(ctx);
}

} // namespace

int checkWrittenUpdate(fz_context *ctx, pdf_document *doc, const unsigned char *data, size_t size,
                       size_t base, FzError &err) noexcept
{
    // Offsets in the update count from the start of the file, whose first `base` bytes are
    // the original, not at hand here: `data` is the update alone.
    int checked = 0;
    int64_t *offsets = nullptr;
    fz_stream *stm = nullptr;
    pdf_obj *trailer = nullptr;
    pdf_obj *mine = nullptr;
    pdf_lexbuf buf;
    pdf_lexbuf_init(ctx, &buf, PDF_LEXBUF_SMALL);
    fz_var(checked);
    fz_var(offsets);
    fz_var(stm);
    fz_var(trailer);
    fz_var(mine);
    fz_try(ctx)
    {
        // Nothing changed: the save wrote the original bytes alone.
        if (doc->num_incremental_sections == 0 && size != 0)
            fz_throw(ctx, FZ_ERROR_GENERIC, "bytes were added to an unchanged document");
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        pdf_lexbuf_fin(ctx, &buf);
        return -1;
    }
    if (doc->num_incremental_sections == 0) {
        pdf_lexbuf_fin(ctx, &buf);
        return 0;
    }
    fz_try(ctx)
    {
        const int count = pdf_xref_len(ctx, doc);
        const int64_t end = int64_t(base + size);
        const int64_t xref = lastStartXref(data, size, 0);
        if (xref < int64_t(base) || xref >= end)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update's cross-reference is not in the update");
        offsets = static_cast<int64_t *>(fz_malloc(ctx, sizeof(int64_t) * size_t(count + 1)));
        for (int n = 0; n <= count; ++n)
            offsets[n] = kNone;
        const int64_t at = xref - int64_t(base); // in the update
        stm = fz_open_memory(ctx, data, size);
        fz_seek(ctx, stm, at, SEEK_SET);
        int selfNumber = -1;
        if (end - xref > 4 && std::memcmp(data + at, "xref", 4) == 0) {
            fz_seek(ctx, stm, at + 4, SEEK_SET);
            trailer = readXrefTable(ctx, doc, stm, &buf, offsets, count + 1);
        } else {
            int gen = 0;
            int64_t streamOffset = 0;
            trailer = pdf_parse_ind_obj(ctx, doc, stm, &selfNumber, &gen, &streamOffset, nullptr);
            if (!pdf_name_eq(ctx, pdf_dict_get(ctx, trailer, PDF_NAME(Type)), PDF_NAME(XRef)))
                fz_throw(ctx, FZ_ERROR_GENERIC, "the update has no cross-reference");
            readXrefStream(ctx, doc, trailer, data, size, streamOffset, offsets, count + 1);
        }
        // The update follows the original: its /Prev is where the original's table starts.
        if (pdf_to_int64(ctx, pdf_dict_get(ctx, trailer, PDF_NAME(Prev))) != doc->startxref)
            fz_throw(ctx, FZ_ERROR_GENERIC, "the update does not follow the original");
        // Every object the document changed is in the update and reads back equal.
        for (pdf_xref_subsec *sub = doc->xref_sections[0].subsec; sub; sub = sub->next) {
            for (int i = 0; i < sub->len; ++i) {
                const int num = sub->start + i;
                if (sub->table[i].type != 'n' || num == selfNumber || num <= 0 || num >= count)
                    continue;
                const int64_t offset = offsets[num];
                if (offset < int64_t(base) || offset >= end)
                    fz_throw(ctx, FZ_ERROR_GENERIC, "object %d is not in the update", num);
                mine = pdf_load_object(ctx, doc, num);
                compareWritten(ctx, doc, stm, data, size, num, offset - int64_t(base),
                               doc->crypt ? nullptr : mine);
                pdf_drop_obj(ctx, mine);
                mine = nullptr;
                ++checked;
            }
        }
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, mine);
        pdf_drop_obj(ctx, trailer);
        fz_drop_stream(ctx, stm);
        fz_free(ctx, offsets);
        pdf_lexbuf_fin(ctx, &buf);
    }
    fz_catch(ctx)
    {
        err.capture(ctx);
        return -1;
    }
    return checked;
}

} // namespace tandrel::pdf::detail
