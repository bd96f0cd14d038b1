#pragma once

#include "platform/pdfviewer/render_scheduler.h"
#include "platform/pdfviewer/tile_grid.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

class PdfViewerController;
class QPainter;
class QWidget;

namespace tandrel::pdfviewer {

// What a viewer draws of its pages and asks the render workers for. Every page is cut into
// tiles of a bounded size (TileGrid) at every zoom; the tiles on screen are requested first,
// then the screen ahead and behind within the cache's budget. Until a page's sharp tiles are
// in, it shows the tiles shown there before (an older annotation revision or document
// version), else its low-resolution stand-in, else a placeholder that, when the wait gets long,
// shows a small spinning arc, repainted only while something on screen is pending.
class PageRenderer : public QObject
{
    Q_OBJECT
public:
    PageRenderer(PdfViewerController *controller, QWidget *viewport);
    ~PageRenderer() override;

    RenderScheduler *scheduler() const { return scheduler_; }

    // Drops the stand-ins of the document shown before.
    void documentLoaded();
    // Asks for what the current view needs; cancels what it no longer needs.
    void schedule();
    // Draws the pages in `exposed` (viewport coordinates) and `background` around them.
    void paint(QPainter &painter, const QRect &exposed, const QColor &background);

    double dpr() const;
    // A pixel ratio to render for instead of the screen's (0 follows the screen).
    void setPixelRatioOverride(double ratio);
    // How long a page waits for its first image before the loading arc shows.
    void setLoadingIndicatorDelay(int milliseconds) { loadingDelayMs_ = milliseconds; }
    // Whether the last paint drew a loading arc.
    bool loadingIndicatorShown() const { return indicatorShown_; }

private:
    struct ShownKey
    {
        int page;
        int tile;
        friend bool operator==(const ShownKey &, const ShownKey &) = default;
        friend size_t qHash(const ShownKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.page, k.tile);
        }
    };

    TileGrid gridFor(int page, double scale) const;
    QRectF deviceArea(int page, const QRectF &contentArea, double d) const;
    TileKey keyFor(int page, int tile, double scale, double d) const;
    // Appends the tiles of the pages that meet `contentArea`; false once `budget` is spent.
    bool appendTiles(const QRectF &contentArea, QVector<TileRequest> &out, qint64 *budget) const;
    bool appendPreview(int page, QVector<TileRequest> &out) const;
    // Returns whether part of the page is a bare placeholder.
    // In device pixels; `rect` is the whole page, `visible` the part to paint.
    bool paintPage(QPainter &painter, int page, const TileGrid &grid, const QRect &rect,
                   const QRect &visible, const QHash<ShownKey, QImage> &before);
    void paintLoading(QPainter &painter, const QRectF &area, double d);

    QPointer<PdfViewerController> controller_;
    QWidget *viewport_;
    RenderScheduler *scheduler_;
    quint64 document_ = 0; // the document whose images this renderer asked for
    double dprOverride_ = 0.0;
    double scheduledDpr_ = 0.0;
    // Tiles drawn by the last paint at the current scale, whatever their document version
    // or annotation revision: shown again until their successors are in.
    QHash<ShownKey, QImage> shown_;
    qint64 shownScale_ = 0;
    // The last whole-page image (stand-in or single tile) drawn of each page near the view,
    // at any scale: shown stretched after a zoom until better images arrive.
    QHash<int, QImage> standIns_;
    QImage strip_; // rows of a stretched stand-in on their way to the screen

    QTimer loadingTimer_;
    QElapsedTimer waiting_; // since a placeholder appeared
    QElapsedTimer clock_;   // the arc's phase
    int loadingDelayMs_ = 400;
    bool indicatorShown_ = false;
};

} // namespace tandrel::pdfviewer
