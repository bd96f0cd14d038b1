#include "platform/pdfviewer/find_controller.h"

#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/scanned_pages.h"

using tandrel::pdf::FindHit;
using tandrel::pdf::FindOptions;
using tandrel::pdf::TextMatcher;

FindController::FindController(PdfViewerController *viewer, QObject *parent)
    : QObject(parent), viewer_(viewer), job_(tandrel::JobPriority::Interactive)
{
    connect(viewer, &PdfViewerController::documentLoaded, this, [this] { start(); });
    connect(viewer, &PdfViewerController::documentReplaced, this, [this] { start(); });
}

FindController::~FindController()
{
    // The worker is not waited for: it holds its own reference to the flag and reaches this object
    // only through a QPointer.
    stop();
}

int FindController::pageCount() const
{
    return viewer_ ? viewer_->pageCount() : 0;
}

void FindController::find(const QString &query, FindOptions options)
{
    // A search that failed counts as the same query too, so only clear() or another query or
    // option makes find() run it again.
    if (query == query_ && options.matchCase == options_.matchCase &&
        options.turkish == options_.turkish)
        return;
    query_ = query;
    options_ = options;
    start();
}

void FindController::clear()
{
    query_.clear();
    start();
}

void FindController::stop()
{
    job_.cancel();
    searching_ = false;
}

void FindController::start()
{
    stop();
    hits_.clear();
    current_ = -1;
    failed_ = false;
    pagesSearched_ = 0;
    if (!viewer_ || !viewer_->isLoaded() || TextMatcher(query_, options_).isEmpty()) {
        Q_EMIT changed();
        return;
    }
    startPage_ = viewer_->view().currentPage() - 1;
    searching_ = true;
    search();
    Q_EMIT changed();
}

void FindController::search()
{
    // One run reads the pages a batch at a time and hands each batch's hits over as it ends, so
    // a long document shows its first hits early; a new query or the controller's end cancels
    // the run, which stops it at the page being read.
    // Pages without a text layer are read from their picture on the way (from the disk cache
    // when read before), each handed over as soon as it was searched.
    auto scanned = viewer_->scannedPages();
    if (scanned && scanned->document() != viewer_->document())
        scanned.reset();
    job_.start([doc = viewer_->document(), scanned = std::move(scanned),
                matcher = TextMatcher(query_, options_), count = batchSize_, pages = pageCount(),
                this](tandrel::JobRun &run) {
        // Hands over the hits of the pages before `next`; the last time when nothing follows.
        const auto hand = [&run, pages, this](int next, QVector<FindHit> hits, bool failed) {
            const auto arrived = [this, next, hits = std::move(hits), failed] {
                batchArrived(next, hits, failed);
            };
            if (failed || next >= pages)
                run.finish(arrived);
            else
                run.deliver(arrived);
            return failed || next >= pages;
        };
        for (int first = 0; first < pages && !run.isCancelled(); first += count) {
            const int end = std::min(first + count, pages);
            QVector<FindHit> hits;
            try {
                hits = doc->findText(matcher, first, count, run.cancelFlag());
                if (scanned) {
                    int from = first; // the first page whose hits are not handed over yet
                    for (int page = first; page < end && !run.isCancelled(); ++page) {
                        if (!doc->wantsImageWords(page))
                            continue;
                        QVector<FindHit> before;
                        for (const FindHit &hit : std::as_const(hits))
                            if (hit.page >= from && hit.page < page)
                                before.append(hit);
                        if (page > from)
                            hand(page, before, false);
                        if (!scanned->ensure(page, run.cancelFlag()))
                            return;
                        if (hand(page + 1, doc->findText(matcher, page, 1, run.cancelFlag()),
                                 false))
                            return;
                        from = page + 1;
                    }
                    if (from > first) {
                        QVector<FindHit> rest;
                        for (const FindHit &hit : std::as_const(hits))
                            if (hit.page >= from)
                                rest.append(hit);
                        hits = rest;
                        if (from >= end)
                            continue;
                    }
                }
            } catch (const std::exception &e) {
                qCDebug(tandrel::pdfviewer::lcViewer) << "find stopped:" << e.what();
                hand(first, {}, true);
                return;
            }
            if (hand(end, std::move(hits), false))
                return;
        }
    });
}

void FindController::batchArrived(int next, const QVector<FindHit> &hits, bool failed)
{
    hits_ += hits;
    pagesSearched_ = std::min(next, pageCount());
    failed_ = failed;
    const bool done = failed || pagesSearched_ >= pageCount();
    if (current_ < 0) {
        // The first hit at or after the page in view, or the first of all once none follows.
        for (int i = 0; i < hits_.size(); ++i) {
            if (hits_[i].page >= startPage_) {
                setCurrent(i);
                break;
            }
        }
        if (current_ < 0 && done && !hits_.isEmpty())
            setCurrent(0);
    }
    if (done)
        searching_ = false;
    Q_EMIT changed();
}

void FindController::next()
{
    if (hits_.isEmpty())
        return;
    setCurrent(current_ < 0 ? 0 : (current_ + 1) % int(hits_.size()));
    Q_EMIT changed();
}

void FindController::previous()
{
    if (hits_.isEmpty())
        return;
    const int n = int(hits_.size());
    // Adding n keeps the remainder from going negative: from hit 0 of 5, (0 + 5 - 1) % 5 gives 4.
    setCurrent(current_ < 0 ? n - 1 : (current_ + n - 1) % n);
    Q_EMIT changed();
}

void FindController::setCurrent(int index)
{
    current_ = index;
    reveal(index);
}

void FindController::reveal(int index)
{
    if (!viewer_ || index < 0 || index >= hits_.size())
        return;
    const FindHit &hit = hits_[index];
    QRectF area;
    // A hit can have several rectangles; their union is brought into view as a whole.
    for (const QRectF &r : hit.rects)
        area |= r;
    PdfViewState &state = viewer_->view();
    const QPointF topLeft = state.viewportPoint(hit.page, area.topLeft());
    const QPointF bottomRight = state.viewportPoint(hit.page, area.bottomRight());
    const QSizeF view = state.viewportSize();
    const QRectF onScreen(topLeft, bottomRight);
    if (QRectF(QPointF(0, 0), view).contains(onScreen))
        return;
    // Centre the hit vertically; move sideways only when it is out of view that way.
    QPointF offset = state.scrollOffset();
    // onScreen is relative to the viewport, so the difference is added to the present offset: a
    // hit centred at 900 in a view 600 high scrolls down by 600.
    offset.ry() += onScreen.center().y() - view.height() / 2;
    if (onScreen.left() < 0 || onScreen.right() > view.width())
        offset.rx() += onScreen.center().x() - view.width() / 2;
    state.jumpToOffset(offset);
}

QVector<PageTint> FindController::tints(const QColor &hit, const QColor &current) const
{
    QVector<PageTint> out;
    for (int i = 0; i < hits_.size(); ++i)
        for (const QRectF &r : hits_[i].rects)
            out.append({hits_[i].page, r, i == current_ ? current : hit});
    return out;
}
