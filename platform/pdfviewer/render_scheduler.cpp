#include "platform/pdfviewer/render_scheduler.h"

#include "platform/pdfviewer/pdf_viewer_log.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tandrel::pdfviewer {

namespace {
QThreadPool *pool = nullptr;

// Renders still queued when the application ends are dropped; running ones finish first.
void stopPool()
{
    if (!pool)
        return;
    pool->clear();
    pool->waitForDone();
}

QThreadPool *renderPool()
{
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(RenderScheduler::workerCount());
        pool->setExpiryTimeout(-1);
        qAddPostRoutine(stopPool);
    }
    return pool;
}
} // namespace

namespace {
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

int RenderScheduler::workerCount()
{
    return std::max(1, QThread::idealThreadCount() - 1);
}

RenderScheduler::RenderScheduler(QObject *parent) : QObject(parent) {}

RenderScheduler::~RenderScheduler()
{
    cancelAll();
}

void RenderScheduler::setDocument(std::shared_ptr<tandrel::pdf::PdfDocument> document)
{
    if (document == document_)
        return;
    cancelAll();
    failed_.clear();
    document_ = std::move(document);
}

void RenderScheduler::cancelAll()
{
    for (const Job &job : std::as_const(inflight_))
        job.abort->store(true);
    inflight_.clear();
}

void RenderScheduler::request(const QVector<TileRequest> &wanted, int visible)
{
    QSet<TileKey> keys;
    keys.reserve(wanted.size());
    for (const TileRequest &r : wanted)
        keys.insert(r.key);
    for (auto it = inflight_.begin(); it != inflight_.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        it->abort->store(true);
        it = inflight_.erase(it);
    }
    if (!document_)
        return;

    const RenderCache &cache = RenderCache::instance();
    for (int i = 0; i < wanted.size(); ++i) {
        const TileRequest &r = wanted[i];
        if (inflight_.contains(r.key) || failed_.contains(r.key) || cache.contains(r.key))
            continue;
        Job job{++nextId_, std::make_shared<std::atomic<bool>>(false)};
        inflight_.insert(r.key, job);
        QPointer<RenderScheduler> self(this);
        renderPool()->start(
            [self, doc = document_, r, id = job.id, abort = job.abort] {
                if (abort->load())
                    return;
                lowerWorkerPriority();
                QImage image;
                bool failed = false;
                try {
                    const auto contents = doc->contentsList(r.key.page);
                    const auto annotations = doc->annotationList(r.key.page);
                    if (abort->load())
                        return;
                    image = RenderCache::allocate(r.pixels.size());
                    image.fill(Qt::white);
                    const QTransform transform =
                        QTransform::fromScale(r.scale, r.scale) *
                        QTransform::fromTranslate(-r.pixels.x(), -r.pixels.y());
                    bool ok = !contents || contents->render(image, transform, abort.get());
                    ok = ok && (!annotations || annotations->render(image, transform, abort.get()));
                    if (!ok || abort->load())
                        return;
                    // Pages are opaque: drawn as RGB32 they are copied, not blended.
                    image.reinterpretAsFormat(QImage::Format_RGB32);
                    image.setDevicePixelRatio(r.dpr);
                } catch (const std::exception &e) {
                    qCWarning(lcViewer) << "page" << r.key.page << "not rendered:" << e.what();
                    failed = true;
                }
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [self, id, key = r.key, image, failed] {
                        if (self)
                            self->finished(id, key, image, failed);
                    },
                    Qt::QueuedConnection);
            },
            i < visible ? 2 : 1);
    }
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
