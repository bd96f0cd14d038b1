/*
 * Searches the viewer's document in batches on the background pool and keeps the hits for stepping
 * and drawing. start() resets the results and launches the first searchBatch(); its worker hands
 * the hits to batchArrived(), which launches the next batch until the last page is read or a batch
 * fails. Each start or stop raises generation_, and a result carrying an older number is dropped.
 * Making a hit current also scrolls it into view.
 */
#include "platform/pdfviewer/find_controller.h"

#include "platform/common/deliver.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/services/worker_pool.h"

#include <QtConcurrent/QtConcurrentRun>

using tandrel::pdf::FindHit;
using tandrel::pdf::FindOptions;
using tandrel::pdf::TextMatcher;

FindController::FindController(PdfViewerController *viewer, QObject *parent)
    : QObject(parent), viewer_(viewer)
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
    // The flag only lets a running worker quit early; a result already on its way is turned away
    // by this number.
    ++generation_;
    if (abort_)
        abort_->store(true);
    abort_.reset();
    searching_ = false;
}

void FindController::start()
{
    stop();
    hits_.clear();
    current_ = -1;
    failed_ = false;
    pagesSearched_ = 0;
    // Without a loaded document query_ is kept, so the documentLoaded connection can start the
    // search later.
    if (!viewer_ || !viewer_->isLoaded() || TextMatcher(query_, options_).isEmpty()) {
        Q_EMIT changed();
        return;
    }
    // Hits count pages from 0.
    startPage_ = viewer_->view().currentPage() - 1;
    abort_ = std::make_shared<std::atomic<bool>>(false);
    searching_ = true;
    searchBatch(generation_, 0);
    Q_EMIT changed();
}

void FindController::searchBatch(quint64 generation, int first)
{
    auto doc = viewer_->document();
    const int count = batchSize_;
    (void)QtConcurrent::run(tandrel::backgroundPool(), [doc, matcher = TextMatcher(query_, options_), first, count,
                             abort = abort_, guard = QPointer<FindController>(this), generation] {
        if (abort->load())
            return;
        QVector<FindHit> hits;
        bool failed = false;
        try {
            // If this throws, hits stays empty and the batch adds nothing; earlier batches keep
            // theirs.
            hits = doc->findText(matcher, first, count, abort.get());
        } catch (const std::exception &e) {
            qCDebug(tandrel::pdfviewer::lcViewer) << "find stopped:" << e.what();
            failed = true;
        }
        tandrel::deliverTo(guard, [generation, next = first + count, hits = std::move(hits),
                                   failed](FindController *self) {
            self->batchArrived(generation, next, hits, failed);
        });
    });
}

void FindController::batchArrived(quint64 generation, int next, const QVector<FindHit> &hits,
                                  bool failed)
{
    if (generation != generation_)
        return;
    hits_ += hits;
    // The last batch may run past the end: with 20 pages in batches of 8 the third reports 24,
    // which is cut to 20 and ends the search.
    pagesSearched_ = std::min(next, pageCount());
    failed_ = failed;
    const bool done = failed || pagesSearched_ >= pageCount();
    // Once a hit is current, by this or by next() and previous(), later batches leave it alone.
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
    if (done) {
        searching_ = false;
        abort_.reset();
    } else {
        // Batches are chained rather than queued together, so other work on the document can get
        // in between.
        searchBatch(generation, next);
    }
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
