// Private to the engine: every MuPDF call goes through one small noexcept function here that
// holds the fz_try/fz_catch. Nothing with a destructor lives inside those blocks, because
// MuPDF reports errors with longjmp. Callers turn a failed FzError into a PdfError.
#pragma once

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#pragma GCC visibility push(hidden) // internal to the library: not exported

namespace tandrel::pdf::detail {

// Plain data only: it is written inside fz_catch.
struct FzError
{
    bool failed = false;
    char message[256] = {};
    void capture(fz_context *ctx) noexcept;
    void set(const char *text) noexcept;
};

// Throws PdfError with `what` and MuPDF's message when err failed.
void throwIfFailed(const FzError &err, const char *what);

// Owns one MuPDF object; drops it with the context it was made with.
template <typename T, void (*Drop)(fz_context *, T *)> class FzHandle
{
public:
    FzHandle() = default;
    FzHandle(fz_context *ctx, T *p) : m_ctx(ctx), m_p(p) {}
    ~FzHandle() { reset(); }
    FzHandle(FzHandle &&o) noexcept : m_ctx(o.m_ctx), m_p(o.m_p) { o.m_p = nullptr; }
    FzHandle &operator=(FzHandle &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_ctx = o.m_ctx;
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    FzHandle(const FzHandle &) = delete;
    FzHandle &operator=(const FzHandle &) = delete;
    T *get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset()
    {
        if (m_p)
            Drop(m_ctx, m_p);
        m_p = nullptr;
    }

private:
    fz_context *m_ctx = nullptr;
    T *m_p = nullptr;
};

void dropPdfDocument(fz_context *ctx, pdf_document *doc);
void dropPdfPage(fz_context *ctx, pdf_page *page);
void dropPdfAnnot(fz_context *ctx, pdf_annot *annot);
using DocumentHandle = FzHandle<pdf_document, dropPdfDocument>;
using PageHandle = FzHandle<pdf_page, dropPdfPage>;
using AnnotHandle = FzHandle<pdf_annot, dropPdfAnnot>;
using DisplayListHandle = FzHandle<fz_display_list, fz_drop_display_list>;
using StextPageHandle = FzHandle<fz_stext_page, fz_drop_stext_page>;
using PixmapHandle = FzHandle<fz_pixmap, fz_drop_pixmap>;

// Documents.
// Reads stop (fail) as soon as *abort turns non-zero; the data must outlive the document.
pdf_document *openPdfFromMemory(fz_context *ctx, const unsigned char *data, size_t size,
                                const int *abort, FzError &err) noexcept;
int needsPassword(fz_context *ctx, pdf_document *doc, FzError &err) noexcept;
// Non-zero when `password` (UTF-8) opens the document.
int authenticatePassword(fz_context *ctx, pdf_document *doc, const char *password,
                         FzError &err) noexcept;
int countPages(fz_context *ctx, pdf_document *doc, FzError &err) noexcept;
int wasRepaired(fz_context *ctx, pdf_document *doc) noexcept;
// Fills `bounds` (n entries) with the visible boxes of pages first..first+n-1 in page space,
// without loading the pages.
void pageBounds(fz_context *ctx, pdf_document *doc, fz_rect *bounds, int first, int n,
                FzError &err) noexcept;

// Pages and display lists.
pdf_page *loadPage(fz_context *ctx, pdf_document *doc, int number, FzError &err) noexcept;
// `cookie` (may be null) aborts the recording when its abort field turns non-zero.
fz_display_list *recordContents(fz_context *ctx, pdf_page *page, fz_cookie *cookie,
                                FzError &err) noexcept;
// Regenerates missing or stale appearance streams, then records annotations and widgets.
fz_display_list *recordAnnotations(fz_context *ctx, pdf_page *page, fz_cookie *cookie,
                                   FzError &err) noexcept;
fz_rect boundDisplayList(fz_context *ctx, fz_display_list *list) noexcept;
// Draws `list` into BGRA premultiplied pixels, or over 8-bit grey ones (no alpha) when `grey`.
// Returns false on error or abort.
bool drawList(fz_context *ctx, fz_display_list *list, unsigned char *samples, int w, int h,
              int stride, fz_matrix ctm, fz_cookie *cookie, FzError &err,
              bool grey = false) noexcept;
// The pixels per point of the image drawn over the largest area of the list (in the list's
// space), and that area; 0 for both when it draws no image.
void largestImage(fz_context *ctx, fz_display_list *list, double *pixelsPerPoint, double *area,
                  FzError &err) noexcept;

// Text.
fz_stext_page *extractText(fz_context *ctx, pdf_page *page, FzError &err) noexcept;
// A text page of one block holding `lineCount` lines, line i of lines[i].count characters
// from chars[lines[i].first] on (page space), for text that does not come from the page's
// contents (words read from its picture).
struct MadeChar
{
    int c = 0;
    fz_quad quad = {};
    float size = 0;
};
struct MadeLine
{
    fz_point dir = {1, 0};
    int first = 0;
    int count = 0;
};
fz_stext_page *makeTextPage(fz_context *ctx, fz_rect mediabox, const MadeLine *lines, int lineCount,
                            const MadeChar *chars, FzError &err) noexcept;

// Annotations: the raw fields of one annotation. Strings point into the document and stay
// valid until the next edit of that annotation.
struct RawAnnotation
{
    pdf_annot *annot = nullptr;
    int objectNumber = 0;
    const char *subtype = nullptr;
    const char *uniqueName = nullptr;
    const char *contents = nullptr;
    const char *author = nullptr;
    const char *subject = nullptr;  // /Subj
    const char *modified = nullptr; // /M
    const char *richText = nullptr; // /RC
    int colorComponents = 0;
    float color[4] = {};
    fz_rect bounds = {};
    int quadCount = 0;
};

// How many annotations other than links, popups and widgets the page's /Annots names, read
// without loading the page.
int countListedAnnotations(fz_context *ctx, pdf_document *doc, int page, FzError &err) noexcept;
// The subtype and /Contents of at most maxCount dictionaries in the page's /Annots, in file
// order, read without loading the page; the strings belong to the document. Returns how many.
int readAnnotationEntries(fz_context *ctx, pdf_document *doc, int page, const char **subtypes,
                          const char **contents, int maxCount, FzError &err) noexcept;
// The same, for the page object with this number, without walking the page tree.
int readObjectAnnotationEntries(fz_context *ctx, pdf_document *doc, int objectNumber,
                                const char **subtypes, const char **contents, int maxCount,
                                FzError &err) noexcept;
// The object number of the page's dictionary; 0 when it is no indirect object.
int pageObjectNumber(fz_context *ctx, pdf_document *doc, int page, FzError &err) noexcept;
// The digests of indirect objects already walked for pageContentsDigest, by object number:
// valid while the document's objects stay as they are. Executor side only.
struct PageDigests
{
    struct Entry
    {
        unsigned char bytes[16] = {};
        bool done = false; // false while the walk is below it
    };
    Entry *find(int num)
    {
        auto it = entries.find(num);
        return it == entries.end() ? nullptr : &it->second;
    }
    Entry *start(int num) { return &entries[num]; }
    std::unordered_map<int, Entry> entries;
};

// MD5 of what decides the drawing of a page's contents (its contents streams, resources,
// group and boxes, walked in depth); false when the page has none that can be trusted (a cycle,
// a tree too deep or an object that cannot be read).
bool pageContentsDigest(fz_context *ctx, pdf_document *doc, int page, PageDigests &digests,
                        unsigned char digest[16]) noexcept;
// Parses every object that the newest xref section (the last update appended to the file)
// defines. Returns how many; fails on the first object that cannot be read.
int loadNewestSection(fz_context *ctx, pdf_document *doc, FzError &err) noexcept;
// Compares the update a save appended to the document's `base` original bytes (`data` holds
// the update alone, `size` bytes; its offsets count from the file's start) with the document
// in memory (update_check.cpp). Returns how many changed objects were
// compared, or -1 with err set when the update does not read back as the document holds it.
int checkWrittenUpdate(fz_context *ctx, pdf_document *doc, const unsigned char *data, size_t size,
                       size_t base, FzError &err) noexcept;
// Drops the parsed objects that nothing but the engine's object table holds, when the document
// has no edit and was not repaired; the engine reads them again from the bytes when needed.
// Returns whether it dropped them.
bool dropUnusedObjects(fz_context *ctx, pdf_document *doc, FzError &err) noexcept;
// Lists at most maxCount annotations of the page (links, popups and widgets excluded).
int listAnnotations(fz_context *ctx, pdf_page *page, pdf_annot **out, int maxCount,
                    FzError &err) noexcept;
void readAnnotation(fz_context *ctx, pdf_annot *annot, RawAnnotation *raw, FzError &err) noexcept;
void readQuads(fz_context *ctx, pdf_annot *annot, fz_quad *quads, int n, FzError &err) noexcept;

// What we stamp on every annotation we create. All strings are UTF-8.
struct NewAnnotation
{
    enum pdf_annot_type type = PDF_ANNOT_HIGHLIGHT;
    const fz_quad *quads = nullptr;
    int quadCount = 0;
    fz_rect rect = {}; // notes only
    float rgb[3] = {};
    const char *contents = nullptr;
    const char *author = nullptr;
    const char *subject = nullptr;  // may be null
    const char *iconName = nullptr; // notes only
    const char *uniqueName = nullptr;
    const char *modificationDate = nullptr; // a PDF date string
};
pdf_annot *createAnnotation(fz_context *ctx, pdf_page *page, const NewAnnotation *request,
                            FzError &err) noexcept;
void recolorAnnotation(fz_context *ctx, pdf_annot *annot, const float rgb[3], const char *date,
                       FzError &err) noexcept;
void rewriteContents(fz_context *ctx, pdf_annot *annot, const char *contents, const char *date,
                     FzError &err) noexcept;
void deleteAnnotation(fz_context *ctx, pdf_page *page, pdf_annot *annot, FzError &err) noexcept;

// Where saveToMemory writes: `reserve` grows the buffer to at least `capacity` bytes, keeping
// what it holds, and returns it (null when out of memory); `finish` learns the final length.
struct SaveBuffer
{
    void *owner = nullptr;
    unsigned char *(*reserve)(void *owner, size_t capacity) = nullptr;
    void (*finish)(void *owner, size_t length) = nullptr;
    // The document's original bytes, which an incremental save's update follows.
    const unsigned char *original = nullptr;
    size_t originalSize = 0;
};
// Saving into memory through a seekable output, written straight into the caller's buffer.
// An incremental save writes only the update that follows the document's original bytes (a
// snapshot: the document stays as it was); a full rewrite writes the whole file.
void saveToMemory(fz_context *ctx, pdf_document *doc, bool incremental, const SaveBuffer &buffer,
                  FzError &err) noexcept;

} // namespace tandrel::pdf::detail

#pragma GCC visibility pop
