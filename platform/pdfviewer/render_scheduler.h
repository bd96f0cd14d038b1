#pragma once

#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/render_cache.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QVector>

#include <atomic>
#include <memory>

namespace tandrel::pdfviewer {

// One image to render: a whole page or one tile of it.
struct TileRequest
{
    TileKey key;
    QRect pixels;       // the area, in device pixels of the whole page image at this scale
    double scale = 1.0; // device pixels per page point
    double dpr = 1.0;

    qint64 bytes() const { return qint64(pixels.width()) * pixels.height() * 4; }
};

// Renders pages and tiles of one viewer on the process's render workers (one per core minus
// one, at least one), fed with the engine's display lists. Each request carries an id;
// a result whose request was withdrawn meanwhile is dropped, never cached. The UI thread
// only queues work and takes finished images.
class RenderScheduler : public QObject
{
    Q_OBJECT
public:
    explicit RenderScheduler(QObject *parent = nullptr);
    ~RenderScheduler() override;

    void setDocument(std::shared_ptr<tandrel::pdf::PdfDocument> document);
    // The wanted images in priority order; the first `visible` are on screen. Queued or running
    // work that is no longer wanted is cancelled.
    void request(const QVector<TileRequest> &wanted, int visible);
    void cancelAll();
    int pendingCount() const { return int(inflight_.size()); }
    // Of those, the ones a worker has begun to draw.
    int startedCount() const;
    // Whether an image of `page` is wanted and not finished yet.
    bool isLoading(int page) const;
    // Whether an image that is on screen is still queued or being drawn.
    bool visiblePending() const;
    // The largest request so far, in pixels: never more than TileGrid::MaxPixels.
    qint64 largestRequestPixels() const { return largestRequest_; }

    static int workerCount();

Q_SIGNALS:
    void tileReady(const tandrel::pdfviewer::TileKey &key);

private:
    struct JobState
    {
        std::atomic<bool> abort{false};
        std::atomic<bool> started{false};
    };
    struct Job
    {
        quint64 id = 0;
        std::shared_ptr<JobState> state;
    };
    struct Queue;
    void finished(quint64 id, const TileKey &key, const QImage &image, bool failed);

    std::shared_ptr<tandrel::pdf::PdfDocument> document_;
    // Wanted work, in priority order, that the workers take from; replaced at every request,
    // so work that is no longer wanted never waits in a pool queue.
    std::shared_ptr<Queue> queue_;
    QHash<TileKey, Job> inflight_;
    QSet<TileKey> failed_;
    QVector<TileKey> visible_; // on screen, from the last request
    qint64 largestRequest_ = 0;
    quint64 nextId_ = 0;
};

} // namespace tandrel::pdfviewer
