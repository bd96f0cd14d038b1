#include "platform/pdfviewer/render_scheduler.h"

#include "platform/common/worker_pool.h"
#include "platform/pdfviewer/pdf_viewer_log.h"
#include "platform/pdfviewer/serial_queue.h"
#include "platform/pdfviewer/tile_grid.h"

#include "platform/common/deliver.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

namespace tandrel::pdfviewer {

namespace {
QThreadPool *renderPool()
{
    static QThreadPool *pool = makeProcessPool(RenderScheduler::workerCount());
    return pool;
}

// Render workers yield to the UI thread when cores are scarce: scrolling must stay smooth
// while pages are drawn behind it.
void lowerWorkerPriority()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
}
} // namespace

struct RenderScheduler::Queue
{
    struct Work
    {
        TileRequest request;
        quint64 id = 0;
        std::shared_ptr<JobState> state;
        std::shared_ptr<tandrel::pdf::PdfDocument> document;
        QPointer<RenderScheduler> owner;
    };
    QMutex mutex;
    std::deque<Work> pending;
    int drainers = 0;

    // Runs on a render worker: takes wanted work until none is left.
    static void drain(const std::shared_ptr<Queue> &queue)
    {
        lowerWorkerPriority();
        for (;;) {
            Work work;
            {
                QMutexLocker lock(&queue->mutex);
                if (queue->pending.empty()) {
                    --queue->drainers;
                    return;
                }
                work = std::move(queue->pending.front());
                queue->pending.pop_front();
            }
            if (work.state->abort.load() || work.state->started.exchange(true))
                continue;
            render(work);
        }
    }

    static void render(const Work &work)
    {
        const TileRequest &r = work.request;
        const std::atomic<bool> *abort = &work.state->abort;
        QImage image;
        bool failed = false;
        try {
            // Reading a page waits for its document's thread, which may be slow for a damaged
            // file: meanwhile another worker may draw other documents' pages, and a withdrawn
            // request stops waiting at once.
            renderPool()->releaseThread();
            std::shared_ptr<const tandrel::pdf::DisplayList> contents, annotations;
            try {
                contents = work.document->contentsList(r.key.page, abort);
                annotations = work.document->annotationList(r.key.page, abort);
            } catch (...) {
                renderPool()->reserveThread();
                throw;
            }
            renderPool()->reserveThread();
            if (abort->load())
                return;
            image = RenderCache::allocate(r.pixels.size());
            image.fill(Qt::white);
            const QTransform transform = QTransform::fromScale(r.scale, r.scale) *
                                         QTransform::fromTranslate(-r.pixels.x(), -r.pixels.y());
            bool ok = !contents || contents->render(image, transform, abort);
            ok = ok && (!annotations || annotations->render(image, transform, abort));
            if (abort->load())
                return; // withdrawn: nobody waits for it
            if (ok) {
                // Pages are opaque: drawn as RGB32 they are copied, not blended. The image keeps
                // a pixel ratio of 1: it is drawn in device pixels (its key holds the ratio).
                image.reinterpretAsFormat(QImage::Format_RGB32);
            } else {
                failed = true;
                image = QImage();
            }
        } catch (const std::exception &e) {
            if (work.document->isClosed())
                return; // the viewer let go of the document: nobody waits for it
            qCWarning(lcViewer) << "page" << r.key.page << "not rendered:" << e.what();
            failed = true;
        }
        tandrel::deliverTo(work.owner,
                           [id = work.id, key = r.key, image, failed](RenderScheduler *owner) {
                               owner->finished(id, key, image, failed);
                           });
    }
};

int RenderScheduler::workerCount()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

RenderScheduler::RenderScheduler(QObject *parent)
    : QObject(parent), queue_(std::make_shared<Queue>())
{}

RenderScheduler::~RenderScheduler()
{
    cancelAll();
    releaseInBackground(std::move(document_));
}

void RenderScheduler::setDocument(std::shared_ptr<tandrel::pdf::PdfDocument> document)
{
    if (document == document_)
        return;
    cancelAll();
    failed_.clear();
    releaseInBackground(std::exchange(document_, std::move(document)));
}

void RenderScheduler::cancelAll()
{
    visible_.clear();
    for (const Job &job : std::as_const(inflight_))
        job.state->abort.store(true);
    inflight_.clear();
    QMutexLocker lock(&queue_->mutex);
    queue_->pending.clear();
}

bool RenderScheduler::visiblePending() const
{
    return std::any_of(visible_.cbegin(), visible_.cend(),
                       [this](const TileKey &key) { return inflight_.contains(key); });
}

void RenderScheduler::request(const QVector<TileRequest> &wanted, int visible)
{
    // The order of `wanted` already puts the visible work first.
    visible_.clear();
    for (int i = 0; i < std::min(visible, int(wanted.size())); ++i)
        visible_.append(wanted[i].key);
    QSet<TileKey> keys;
    keys.reserve(wanted.size());
    for (const TileRequest &r : wanted)
        keys.insert(r.key);
    for (auto it = inflight_.begin(); it != inflight_.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        it->state->abort.store(true);
        it = inflight_.erase(it);
    }
    if (!document_)
        return;

    const RenderCache &cache = RenderCache::instance();
    std::deque<Queue::Work> next;
    for (const TileRequest &r : wanted) {
        const qint64 pixels = qint64(r.pixels.width()) * r.pixels.height();
        Q_ASSERT(pixels <= TileGrid::MaxPixels);
        if (pixels > TileGrid::MaxPixels || pixels <= 0)
            continue; // a request no image may hold: refused, never allocated
        largestRequest_ = std::max(largestRequest_, pixels);
        if (failed_.contains(r.key) || cache.contains(r.key))
            continue;
        auto it = inflight_.find(r.key);
        if (it == inflight_.end())
            it = inflight_.insert(r.key, Job{++nextId_, std::make_shared<JobState>()});
        else if (it->state->started.load())
            continue; // being drawn already
        next.push_back({r, it->id, it->state, document_, QPointer<RenderScheduler>(this)});
    }
    QMutexLocker lock(&queue_->mutex);
    queue_->pending.swap(next);
    const int wantedDrainers = std::min(workerCount(), int(queue_->pending.size()));
    for (; queue_->drainers < wantedDrainers; ++queue_->drainers)
        renderPool()->start([queue = queue_] { Queue::drain(queue); });
}

int RenderScheduler::startedCount() const
{
    int started = 0;
    for (const Job &job : inflight_)
        started += job.state->started.load() ? 1 : 0;
    return started;
}

bool RenderScheduler::isLoading(int page) const
{
    for (auto it = inflight_.cbegin(); it != inflight_.cend(); ++it)
        if (it.key().page == page)
            return true;
    return false;
}

void RenderScheduler::finished(quint64 id, const TileKey &key, const QImage &image, bool failed)
{
    auto it = inflight_.find(key);
    if (it == inflight_.end() || it->id != id)
        return; // withdrawn meanwhile: stale
    inflight_.erase(it);
    if (failed) {
        failed_.insert(key); // drawn as a placeholder; not retried at every repaint
    } else {
        RenderCache::instance().insert(key, image);
    }
    Q_EMIT tileReady(key);
}

} // namespace tandrel::pdfviewer
