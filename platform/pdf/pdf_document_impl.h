// Private to the engine: the state behind PdfDocument. Members below `executor` are touched
// only on the executor's thread; the ones above it are immutable after open or atomic.
#pragma once

#include "platform/pdf/document_executor.h"
#include "platform/pdf/engine_context.h"
#include "platform/pdf/fz_guard.h"
#include "platform/pdf/pdf_document.h"

#include <list>
#include <map>
#include <vector>

namespace tandrel::pdf {

// Hidden: internal to the library, not exported from it.
struct __attribute__((visibility("hidden"))) PdfDocument::Impl
{
    struct PageState
    {
        detail::PageHandle page;
        std::shared_ptr<const DisplayList> contents;
        std::shared_ptr<const DisplayList> annotations;
    };

    explicit Impl(const QByteArray &bytes);
    ~Impl();

    // Executor side.
    void load(const QString &password);
    void checkPage(int page) const;
    void dropIfClosed(fz_display_list *list);
    // Reads the boxes up to `page`, `chunk` pages per engine call.
    void ensureBoxes(int page, int chunk = 16);
    QPointF origin(int page);
    PageState &pageState(int page);
    fz_stext_page *textPage(int page);
    // The page's own text read anew, not kept: from the page kept for drawing when there is
    // one, otherwise from a page loaded for this call only. Throws PdfError.
    detail::StextPageHandle freshText(int page);
    // The page's text as the engine reads it from `loaded`; for a page without words of its
    // own that has words read from its picture (imageWords), a text page made of those.
    detail::StextPageHandle readText(int page, pdf_page *loaded);
    // Records whether the engine's own text of the page holds a word.
    bool noteOwnWords(int page, fz_stext_page *text);
    std::shared_ptr<const DisplayList> wrap(fz_display_list *list, int page);
    fz_point toEngine(int page, QPointF p);
    fz_rect toEngineRect(int page, const QRectF &r);
    QPointF fromEngine(int page, fz_point p);
    Quad fromEngine(int page, const fz_quad &q);
    QRectF fromEngine(int page, const fz_rect &r);
    AnnotationInfo describe(int page, pdf_annot *annot);
    QVector<AnnotationInfo> listAnnotations(int page);
    pdf_annot *findAnnotation(int page, int objectNumber);
    void edited(int page);
    SavedFile saveBytes();

    // Immutable after load(), or atomic: safe from any thread.
    const QByteArray bytes;
    detail::MessageSink messages;
    int pageCount = 0;
    // Page boxes are read when asked for, a chunk per job, so that the first page is drawn
    // before a long document's last page box is known. Entries below knownBoxes are final.
    std::vector<QSizeF> sizes;
    std::vector<QPointF> origins;
    std::atomic<int> knownBoxes{0};
    std::unique_ptr<std::atomic<int>[]> revisions;
    std::atomic<bool> repaired{false};

    bool closed = false; // set on the executor when the document's objects are gone
    // Aborts a page's recording when the document is closed (MuPDF polls cookie.abort).
    fz_cookie cookie = {};

    detail::DocumentExecutor executor;
    fz_context *ctx = nullptr;
    detail::DocumentHandle doc;
    std::map<int, PageState> pages;
    std::list<int> recentPages;                               // most recent first
    std::list<std::pair<int, detail::StextPageHandle>> texts; // most recent first
    detail::PageDigests digests;                              // contentsDigest's walk
    // Words read from pages' pictures (PdfDocument::setImageWords), by page.
    std::map<int, QVector<PageWord>> imageWords;
    // Whether the engine's own text of a page holds a word, for the pages read so far.
    std::map<int, bool> ownWords;
};

} // namespace tandrel::pdf
