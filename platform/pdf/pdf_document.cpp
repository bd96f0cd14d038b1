#include "platform/pdf/pdf_document.h"

#include "platform/pdf/display_list_impl.h"
#include "platform/pdf/pdf_document_impl.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace tandrel::pdf {

using namespace detail;

PdfDocument::Impl::Impl(const QByteArray &bytes) : bytes(bytes) {}

PdfDocument::Impl::~Impl()
{
    // Every MuPDF object of the document goes on the thread that made it.
    executor.callFinal([this] {
        closed = true;
        texts.clear();
        pages.clear();
        doc.reset();
        dropContext(ctx);
        ctx = nullptr;
    });
}

void PdfDocument::Impl::load(const QString &password)
{
    ctx = newDocumentContext(&messages);
    if (bytes.isEmpty())
        throw PdfError(LoadProblem::FileEmpty, {});
    // Bytes that do not start like a PDF (within the first KiB, as readers allow) are no PDF;
    // a PDF that the engine cannot make sense of is damaged.
    const bool looksLikePdf = bytes.left(1024).contains("%PDF-");
    const LoadProblem broken = looksLikePdf ? LoadProblem::Damaged : LoadProblem::NotPdf;
    FzError err;
    // The bytes stay alive as long as the document: MuPDF reads them without copying.
    doc = DocumentHandle(
        ctx, openPdfFromMemory(ctx, reinterpret_cast<const unsigned char *>(bytes.constData()),
                               size_t(bytes.size()), &cookie.abort, err));
    if (!doc)
        throw PdfError(broken, QString::fromUtf8(err.message));
    // A document that needs a password opens with no pages and only fails later.
    if (needsPassword(ctx, doc.get(), err)) {
        const QByteArray utf8 = password.toUtf8();
        if (password.isEmpty() || !authenticatePassword(ctx, doc.get(), utf8.constData(), err))
            throw PdfError(LoadProblem::PasswordProtected, QString::fromUtf8(err.message));
    }
    pageCount = countPages(ctx, doc.get(), err);
    repaired = detail::wasRepaired(ctx, doc.get()) != 0;
    if (err.failed)
        throw PdfError(broken, QString::fromUtf8(err.message));
    // A truncated file opens "repaired" with no pages.
    if (pageCount <= 0)
        throw PdfError(repaired ? broken : LoadProblem::NoPages, {});
    sizes.resize(size_t(pageCount));
    origins.resize(size_t(pageCount));
    ensureBoxes(0, 1); // page 1 only: the others are read later, while page 1 is drawn
    revisions = std::make_unique<std::atomic<int>[]>(size_t(pageCount));
}

void PdfDocument::Impl::dropIfClosed(fz_display_list *list)
{
    // A recording cut short by close() is incomplete: it must not be drawn or kept.
    if (!executor.isCancelled())
        return;
    if (list)
        fz_drop_display_list(ctx, list);
    executor.throwIfCancelled();
}

void PdfDocument::Impl::checkPage(int page) const
{
    if (page < 0 || page >= pageCount)
        throw PdfError(QStringLiteral("no page %1 in a document of %2 pages")
                           .arg(page + 1)
                           .arg(pageCount)
                           .toStdString());
}

void PdfDocument::Impl::ensureBoxes(int page, int chunk)
{
    constexpr int kMaxChunk = 16;
    chunk = std::clamp(chunk, 1, kMaxChunk);
    int known = knownBoxes.load(std::memory_order_relaxed);
    while (known <= page && known < pageCount) {
        const int n = std::min(chunk, pageCount - known);
        fz_rect boxes[kMaxChunk];
        FzError err;
        pageBounds(ctx, doc.get(), boxes, known, n, err);
        throwIfFailed(err, "cannot read the page boxes");
        for (int i = 0; i < n; ++i) {
            const fz_rect &r = boxes[i];
            origins[size_t(known + i)] = QPointF(r.x0, r.y0);
            sizes[size_t(known + i)] = QSizeF(qMax(0.0f, r.x1 - r.x0), qMax(0.0f, r.y1 - r.y0));
        }
        known += n;
        knownBoxes.store(known, std::memory_order_release);
    }
}

QPointF PdfDocument::Impl::origin(int page)
{
    ensureBoxes(page);
    return origins[size_t(page)];
}

PdfDocument::Impl::PageState &PdfDocument::Impl::pageState(int page)
{
    checkPage(page);
    // Only the pages used last stay loaded with their display lists: a long document read to
    // its end would otherwise hold every page's list (about 340 MB for 1,600 pages). Lists
    // handed out stay valid; a page used again is loaded and recorded again.
    constexpr size_t kKeptPages = 48;
    recentPages.remove(page);
    recentPages.push_front(page);
    if (recentPages.size() > kKeptPages) {
        pages.erase(recentPages.back());
        recentPages.pop_back();
    }
    PageState &state = pages[page];
    if (!state.page) {
        FzError err;
        state.page = PageHandle(ctx, loadPage(ctx, doc.get(), page, err));
        throwIfFailed(err, "cannot load the page");
    }
    return state;
}

std::shared_ptr<const DisplayList> PdfDocument::Impl::wrap(fz_display_list *list, int page)
{
    const QPointF topLeft = origin(page);
    const fz_rect r = boundDisplayList(ctx, list);
    QRectF bounds;
    if (!fz_is_empty_rect(r))
        bounds = QRectF(QPointF(r.x0, r.y0) - topLeft, QPointF(r.x1, r.y1) - topLeft);
    return std::make_shared<const DisplayList>(
        std::make_unique<DisplayList::Impl>(list, topLeft, bounds));
}

fz_point PdfDocument::Impl::toEngine(int page, QPointF p)
{
    const QPointF topLeft = origin(page);
    return fz_make_point(float(p.x() + topLeft.x()), float(p.y() + topLeft.y()));
}

fz_rect PdfDocument::Impl::toEngineRect(int page, const QRectF &r)
{
    const fz_point a = toEngine(page, r.topLeft());
    const fz_point b = toEngine(page, r.bottomRight());
    return fz_make_rect(a.x, a.y, b.x, b.y);
}

QPointF PdfDocument::Impl::fromEngine(int page, fz_point p)
{
    return QPointF(p.x, p.y) - origin(page);
}

Quad PdfDocument::Impl::fromEngine(int page, const fz_quad &q)
{
    return {fromEngine(page, q.ul), fromEngine(page, q.ur), fromEngine(page, q.ll),
            fromEngine(page, q.lr)};
}

QRectF PdfDocument::Impl::fromEngine(int page, const fz_rect &r)
{
    if (fz_is_empty_rect(r) || fz_is_infinite_rect(r))
        return {};
    return QRectF(fromEngine(page, fz_make_point(r.x0, r.y0)),
                  fromEngine(page, fz_make_point(r.x1, r.y1)));
}

void PdfDocument::Impl::edited(int page)
{
    if (auto it = pages.find(page); it != pages.end())
        it->second.annotations.reset();
    revisions[size_t(page)].fetch_add(1);
    digests.entries.clear(); // an edit may have changed objects the digests were made of
    texts.remove_if([page](const auto &entry) { return entry.first == page; });
}

SavedFile PdfDocument::Impl::saveBytes()
{
    // A repaired file's xref cannot be extended; it needs a full rewrite.
    // MuPDF may also repair a file later, when a damaged object is first read.
    if (detail::wasRepaired(ctx, doc.get()))
        repaired = true;
    const bool incremental = !repaired;
    QByteArray out;
    SaveBuffer buffer;
    buffer.owner = &out;
    buffer.reserve = [](void *owner, size_t capacity) -> unsigned char * {
        auto *bytes = static_cast<QByteArray *>(owner);
        if (capacity > size_t(std::numeric_limits<qsizetype>::max()))
            return nullptr;
        try {
            bytes->resize(qsizetype(capacity)); // keeps what it holds; new bytes unset
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        return reinterpret_cast<unsigned char *>(bytes->data());
    };
    buffer.original = reinterpret_cast<const unsigned char *>(bytes.constData());
    buffer.originalSize = size_t(bytes.size());
    buffer.finish = [](void *owner, size_t length) {
        static_cast<QByteArray *>(owner)->truncate(qsizetype(length));
    };
    FzError err;
    saveToMemory(ctx, doc.get(), incremental, buffer, err);
    throwIfFailed(err, "cannot save the document");
    if (!incremental)
        return SavedFile(std::move(out));
    // The file: the original bytes, then the update, written one after the other. The update
    // read back and compared with the document: what a reopening of the whole file would
    // prove of it, at the cost of the update.
    checkWrittenUpdate(ctx, doc.get(), reinterpret_cast<const unsigned char *>(out.constData()),
                       size_t(out.size()), size_t(bytes.size()), err);
    throwIfFailed(err, "the saved update does not read back");
    return SavedFile(bytes, std::move(out));
}

PdfDocument::PdfDocument(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

PdfDocument::~PdfDocument()
{
    d.reset();
    releaseFreedMemory();
}

std::shared_ptr<PdfDocument> PdfDocument::open(const QByteArray &bytes, const QString &password)
{
    initEngine();
    auto impl = std::make_unique<Impl>(bytes);
    Impl *p = impl.get();
    p->executor.call([p, &password] { p->load(password); });
    return std::make_shared<PdfDocument>(std::move(impl));
}

std::shared_ptr<PdfDocument> PdfDocument::openFile(const QString &path, const QString &password)
{
    FileBytes file = readWholeFile(path);
    if (file.problem != LoadProblem::None)
        throw PdfError(file.problem, file.detail);
    return open(file.bytes, password);
}

QByteArray PdfDocument::bytes() const
{
    return d->bytes;
}

int PdfDocument::pageCount() const
{
    return d->pageCount;
}

QSizeF PdfDocument::pageSize(int page) const
{
    if (page < 0 || page >= d->pageCount)
        return {};
    if (page >= d->knownBoxes.load(std::memory_order_acquire))
        d->executor.call([&] { d->ensureBoxes(page); });
    return d->sizes[size_t(page)];
}

QVector<QSizeF> PdfDocument::pageSizes() const
{
    QVector<QSizeF> all;
    all.reserve(d->pageCount);
    for (int page = 0; page < d->pageCount; ++page)
        all.append(pageSize(page));
    return all;
}

void PdfDocument::close()
{
    d->executor.cancel();
    __atomic_store_n(&d->cookie.abort, 1, __ATOMIC_RELAXED);
}

bool PdfDocument::isClosed() const
{
    return d->executor.isCancelled();
}

std::shared_ptr<const DisplayList> PdfDocument::contentsList(int page,
                                                             const std::atomic<bool> *abort)
{
    // The job may run after this call returned: it holds nothing of the caller's.
    auto built = d->executor.callUnless(abort, [d = d.get(), page] {
        Impl::PageState &state = d->pageState(page);
        if (!state.contents) {
            FzError err;
            fz_display_list *list = recordContents(d->ctx, state.page.get(), &d->cookie, err);
            d->dropIfClosed(list);
            throwIfFailed(err, "cannot read the page");
            state.contents = d->wrap(list, page);
        }
        return state.contents;
    });
    return built ? *built : nullptr;
}

std::shared_ptr<const DisplayList> PdfDocument::annotationList(int page,
                                                               const std::atomic<bool> *abort)
{
    auto built = d->executor.callUnless(abort, [d = d.get(), page] {
        Impl::PageState &state = d->pageState(page);
        if (!state.annotations) {
            FzError err;
            fz_display_list *list = recordAnnotations(d->ctx, state.page.get(), &d->cookie, err);
            d->dropIfClosed(list);
            throwIfFailed(err, "cannot read the page's annotations");
            state.annotations = d->wrap(list, page);
        }
        return state.annotations;
    });
    return built ? *built : nullptr;
}

int PdfDocument::annotationRevision(int page) const
{
    if (page < 0 || page >= d->pageCount)
        return 0;
    return d->revisions[size_t(page)].load();
}

SavedFile PdfDocument::saveFile()
{
    return d->executor.call([&] { return d->saveBytes(); });
}

QByteArray PdfDocument::save()
{
    return saveFile().joined();
}

bool PdfDocument::dropParsedObjects()
{
    const bool dropped = d->executor.call([&] {
        FzError err;
        const bool done = detail::dropUnusedObjects(d->ctx, d->doc.get(), err);
        throwIfFailed(err, "cannot release the document's parsed objects");
        return done;
    });
    if (dropped)
        releaseFreedMemory();
    return dropped;
}

bool PdfDocument::wasRepaired() const
{
    return d->repaired.load();
}

QStringList PdfDocument::warnings() const
{
    return d->messages.messages();
}

} // namespace tandrel::pdf
