// A digest of what a page's contents draw: two pages with the same digest look the same
// without being drawn (an edited copy of a long book shares nearly every page with its
// original). The walk feeds the page's contents, resources, group and boxes into MD5, each
// indirect object once per document (fonts and images are shared by many pages).
#include "platform/pdf/fz_guard.h"
#include "platform/pdf/pdf_document_impl.h"

#include <cstring>

namespace tandrel::pdf {
namespace detail {
namespace {

// Deeper than any real resource tree; a walk that reaches it gives no digest.
constexpr int MaxDepth = 48;

struct Walk
{
    fz_context *ctx;
    pdf_document *doc;
    PageDigests *digests;
    bool failed = false; // a cycle or too deep: no digest, the page is drawn
};

void feed(fz_md5 *md5, const void *data, size_t size) noexcept
{
    fz_md5_update(md5, static_cast<const unsigned char *>(data), size);
}

void feedTag(fz_md5 *md5, char tag) noexcept
{
    feed(md5, &tag, 1);
}

void digestValue(Walk &walk, pdf_obj *obj, fz_md5 *into, int depth);

bool isCodingKey(fz_context *ctx, pdf_obj *key)
{
    return pdf_name_eq(ctx, key, PDF_NAME(Length)) || pdf_name_eq(ctx, key, PDF_NAME(Filter)) ||
           pdf_name_eq(ctx, key, PDF_NAME(DecodeParms)) || strcmp(pdf_to_name(ctx, key), "DL") == 0;
}

// Filters that only pack bytes (none of the image codecs): cheap to undo.
bool onlyGenericFilters(fz_context *ctx, pdf_obj *stream)
{
    pdf_obj *filter = pdf_dict_get(ctx, stream, PDF_NAME(Filter));
    const auto generic = [ctx](pdf_obj *name) {
        return pdf_name_eq(ctx, name, PDF_NAME(FlateDecode)) ||
               pdf_name_eq(ctx, name, PDF_NAME(LZWDecode)) ||
               pdf_name_eq(ctx, name, PDF_NAME(ASCIIHexDecode)) ||
               pdf_name_eq(ctx, name, PDF_NAME(ASCII85Decode)) ||
               pdf_name_eq(ctx, name, PDF_NAME(RunLengthDecode));
    };
    if (pdf_is_null(ctx, filter))
        return true;
    if (pdf_is_name(ctx, filter))
        return generic(filter);
    const int n = pdf_array_len(ctx, filter);
    for (int i = 0; i < n; ++i)
        if (!generic(pdf_array_get(ctx, filter, i)))
            return false;
    return pdf_is_array(ctx, filter);
}

// A dictionary whatever the order of its keys (writers sort them or not): the sum of its
// entries' digests. Without the keys of its coding (length, filters and their parameters)
// for a stream read decoded.
void digestDictionary(Walk &walk, pdf_obj *dict, fz_md5 *into, int depth, bool skipCoding)
{
    fz_context *ctx = walk.ctx;
    uint64_t sum[2] = {0, 0};
    int counted = 0;
    const int n = pdf_dict_len(ctx, dict);
    for (int i = 0; i < n && !walk.failed; ++i) {
        pdf_obj *key = pdf_dict_get_key(ctx, dict, i);
        if (skipCoding && isCodingKey(ctx, key))
            continue;
        fz_md5 entry;
        fz_md5_init(&entry);
        digestValue(walk, key, &entry, depth + 1);
        digestValue(walk, pdf_dict_get_val(ctx, dict, i), &entry, depth + 1);
        unsigned char bytes[16];
        fz_md5_final(&entry, bytes);
        uint64_t lanes[2];
        memcpy(lanes, bytes, sizeof lanes);
        sum[0] += lanes[0];
        sum[1] += lanes[1];
        ++counted;
    }
    feedTag(into, 'd');
    feed(into, &counted, sizeof counted);
    feed(into, sum, sizeof sum);
}

// The digest of an array, dictionary or stream, the same whether it is written in its parent
// or as an object of its own.
void digestComposite(Walk &walk, pdf_obj *obj, bool stream, int num, unsigned char out[16],
                     int depth)
{
    fz_context *ctx = walk.ctx;
    fz_md5 own;
    fz_md5_init(&own);
    if (stream) {
        // Contents and fonts are compared decoded, so that a file whose streams were packed
        // again (qpdf, another zlib level) still shares its pages; images stay as stored.
        const bool decoded = onlyGenericFilters(ctx, obj);
        digestDictionary(walk, obj, &own, depth, decoded);
        fz_buffer *data = decoded ? pdf_load_stream_number(ctx, walk.doc, num)
                                  : pdf_load_raw_stream_number(ctx, walk.doc, num);
        unsigned char *bytes = nullptr;
        const size_t size = fz_buffer_storage(ctx, data, &bytes);
        feedTag(&own, decoded ? 's' : 'z');
        feed(&own, &size, sizeof size);
        feed(&own, bytes, size);
        fz_drop_buffer(ctx, data);
    } else if (pdf_is_dict(ctx, obj)) {
        digestDictionary(walk, obj, &own, depth, false);
    } else {
        const int n = pdf_array_len(ctx, obj);
        feedTag(&own, 'a');
        feed(&own, &n, sizeof n);
        for (int i = 0; i < n && !walk.failed; ++i)
            digestValue(walk, pdf_array_get(ctx, obj, i), &own, depth + 1);
    }
    fz_md5_final(&own, out);
}

void digestValue(Walk &walk, pdf_obj *obj, fz_md5 *into, int depth)
{
    if (walk.failed)
        return;
    if (depth > MaxDepth) {
        walk.failed = true;
        return;
    }
    fz_context *ctx = walk.ctx;
    if (pdf_is_indirect(ctx, obj)) {
        pdf_obj *target = pdf_resolve_indirect(ctx, obj);
        const bool stream = pdf_is_stream(ctx, obj);
        if (!stream && !pdf_is_dict(ctx, target) && !pdf_is_array(ctx, target)) {
            digestValue(walk, target, into, depth + 1); // a number or name of its own
            return;
        }
        const int num = pdf_to_num(ctx, obj);
        PageDigests::Entry *entry = walk.digests->find(num);
        if (entry && !entry->done) { // a cycle: met again on the way down
            walk.failed = true;
            return;
        }
        if (!entry) {
            entry = walk.digests->start(num);
            digestComposite(walk, target, stream, num, entry->bytes, depth + 1);
            if (walk.failed) // leaves it open: a later walk through it gives no digest either
                return;
            entry->done = true;
        }
        feedTag(into, 'c');
        feed(into, entry->bytes, sizeof entry->bytes);
    } else if (pdf_is_dict(ctx, obj) || pdf_is_array(ctx, obj)) {
        unsigned char bytes[16];
        digestComposite(walk, obj, false, 0, bytes, depth + 1);
        feedTag(into, 'c');
        feed(into, bytes, sizeof bytes);
    } else if (pdf_is_null(ctx, obj)) {
        feedTag(into, '0');
    } else if (pdf_is_bool(ctx, obj)) {
        feedTag(into, pdf_to_bool(ctx, obj) ? 'T' : 'F');
    } else if (pdf_is_int(ctx, obj) || pdf_is_real(ctx, obj)) {
        // A number by its value: a writer may write 300.0 as 300 (the engine does when it
        // writes a page dictionary anew), and both draw the same.
        const double value =
            pdf_is_int(ctx, obj) ? double(pdf_to_int64(ctx, obj)) : double(pdf_to_real(ctx, obj));
        feedTag(into, 'f');
        feed(into, &value, sizeof value);
    } else if (pdf_is_name(ctx, obj)) {
        const char *name = pdf_to_name(ctx, obj);
        feedTag(into, 'n');
        feed(into, name, strlen(name) + 1);
    } else if (pdf_is_string(ctx, obj)) {
        const size_t size = pdf_to_str_len(ctx, obj);
        feedTag(into, 'S');
        feed(into, &size, sizeof size);
        feed(into, pdf_to_str_buf(ctx, obj), size);
    } else {
        walk.failed = true;
    }
}

} // namespace

bool pageContentsDigest(fz_context *ctx, pdf_document *doc, int page, PageDigests &digests,
                        unsigned char digest[16]) noexcept
{
    bool done = false;
    fz_var(done);
    fz_try(ctx)
    {
        pdf_obj *pageObj = pdf_lookup_page_obj(ctx, doc, page);
        Walk walk{ctx, doc, &digests};
        fz_md5 md5;
        fz_md5_init(&md5);
        // What decides the drawing of the contents: not the annotations, links or the tree.
        pdf_obj *const keys[] = {PDF_NAME(Contents), PDF_NAME(Resources), PDF_NAME(Group),
                                 PDF_NAME(MediaBox), PDF_NAME(CropBox),   PDF_NAME(Rotate),
                                 PDF_NAME(UserUnit)};
        for (pdf_obj *key : keys) {
            digestValue(walk, key, &md5, 0);
            digestValue(walk, pdf_dict_get_inheritable(ctx, pageObj, key), &md5, 0);
        }
        fz_md5_final(&md5, digest);
        done = !walk.failed;
    }
    // A page that cannot be read this way gets no digest and is drawn, which says what is wrong.
    fz_catch(ctx) return false;
    return done;
}

} // namespace detail

QByteArray PdfDocument::contentsDigest(int page, const std::atomic<bool> *abort)
{
    auto digest = d->executor.callUnless(abort, [d = d.get(), page] {
        d->checkPage(page);
        unsigned char bytes[16];
        const bool known =
            detail::pageContentsDigest(d->ctx, d->doc.get(), page, d->digests, bytes);
        return known ? QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes)
                     : QByteArray();
    });
    return digest ? *digest : QByteArray();
}

} // namespace tandrel::pdf
