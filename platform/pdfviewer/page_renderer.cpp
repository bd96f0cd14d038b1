#include "platform/pdfviewer/page_renderer.h"

#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/pdfviewer/stand_in_stretch.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tandrel::pdfviewer {

namespace {
constexpr int LoadingFrameMs = 50;
const QColor ArcColor(0x80, 0x80, 0x80, 0xB0);

qint64 scaleKey(double scale)
{
    return std::llround(scale * 1000);
}
} // namespace

PageRenderer::PageRenderer(PdfViewerController *controller, QWidget *viewport)
    : QObject(viewport), controller_(controller), viewport_(viewport),
      scheduler_(new RenderScheduler(this))
{
    connect(scheduler_, &RenderScheduler::tileReady, viewport_, qOverload<>(&QWidget::update));
    loadingTimer_.setSingleShot(true); // restarted by each paint that still waits
    connect(&loadingTimer_, &QTimer::timeout, viewport_, qOverload<>(&QWidget::update));
    clock_.start();
}

PageRenderer::~PageRenderer()
{
    RenderCache::instance().removeDemand(this);
    RenderCache::instance().removeDocument(document_);
}

double PageRenderer::dpr() const
{
    return dprOverride_ > 0 ? dprOverride_ : viewport_->devicePixelRatioF();
}

void PageRenderer::setPixelRatioOverride(double ratio)
{
    dprOverride_ = std::max(0.0, ratio);
    schedule();
    viewport_->update();
}

void PageRenderer::documentLoaded()
{
    shown_.clear();
    standIns_.clear();
    RenderCache::instance().removeDocument(std::exchange(document_, 0));
}

TileGrid PageRenderer::gridFor(int page, double scale) const
{
    return TileGrid(controller_->view().layout().pagePointSize(page), scale);
}

QRectF PageRenderer::deviceArea(int page, const QRectF &contentArea, double d) const
{
    const QRectF pageRect = controller_->view().layout().pageRect(page);
    const QRectF local = contentArea.intersected(pageRect).translated(-pageRect.topLeft());
    if (local.isEmpty())
        return {};
    return QRectF(local.topLeft() * d, local.size() * d);
}

TileKey PageRenderer::keyFor(int page, int tile, double scale, double d) const
{
    return TileKey{controller_->documentId(),
                   page,
                   int(scaleKey(scale)),
                   tile == TileKey::Preview ? 0 : int(std::lround(d * 100)),
                   tile,
                   controller_->annotationRevision(page)};
}

bool PageRenderer::appendPreview(int page, QVector<TileRequest> &out) const
{
    const double scale = TileGrid::previewScale(controller_->view().layout().pagePointSize(page));
    const TileGrid preview = gridFor(page, scale);
    if (preview.count() != 1)
        return false; // a page too thin for any stand-in
    const TileKey key = keyFor(page, TileKey::Preview, scale, 1.0);
    if (!RenderCache::instance().contains(key))
        out.append({key, preview.tileRect(0), scale, 1.0});
    return true;
}

bool PageRenderer::appendTiles(const QRectF &contentArea, QVector<TileRequest> &out,
                               qint64 *budget) const
{
    const PageLayout &layout = controller_->view().layout();
    const double d = dpr();
    const double scale = layout.scale() * d;
    const int first = layout.pageAtY(contentArea.top());
    const int last = layout.pageAtY(contentArea.bottom());
    for (int page = first; page <= last; ++page) {
        const TileGrid grid = gridFor(page, scale);
        for (const int tile : grid.tilesIn(deviceArea(page, contentArea, d))) {
            const TileRequest request{keyFor(page, tile, scale, d), grid.tileRect(tile), scale, d};
            if (budget) {
                *budget -= request.bytes();
                if (*budget < 0)
                    return false;
            }
            out.append(request);
        }
    }
    return true;
}

void PageRenderer::schedule()
{
    if (!controller_ || !controller_->isLoaded())
        return;
    const double d = dpr();
    scheduledDpr_ = d;
    RenderCache &cache = RenderCache::instance();
    // A replaced version's images stay on screen through shown_ until their successors are in;
    // the cache needs them no more.
    if (document_ != controller_->documentId())
        cache.removeDocument(std::exchange(document_, controller_->documentId()));
    cache.setDemand(this, viewport_->size(), d);

    const QRectF view(controller_->view().scrollOffset(), QSizeF(viewport_->size()));
    QVector<TileRequest> visible;
    appendTiles(view, visible, nullptr);

    // Stand-ins first, for the pages on screen that are still missing sharp tiles of a grid of
    // more than two: they cost a fraction of one tile each. A page of one or two tiles (a page
    // fitted to a window) comes sharp about as soon as its stand-in and one tile would: drawing
    // both put 15-20 % onto the time to a document's first sharp page.
    QVector<TileRequest> wanted;
    QSet<int> previewed;
    for (const TileRequest &r : std::as_const(visible)) {
        if (previewed.contains(r.key.page) || cache.contains(r.key))
            continue;
        previewed.insert(r.key.page);
        if (gridFor(r.key.page, r.scale).count() > 2)
            appendPreview(r.key.page, wanted);
    }
    // Nearest the middle of the view first.
    const QPointF centre = QPointF(viewport_->width(), viewport_->height()) / 2 * d;
    const PageLayout &layout = controller_->view().layout();
    const QPointF origin = controller_->view().scrollOffset() * d;
    auto distance = [&](const TileRequest &r) {
        const QPointF topLeft = layout.pageRect(r.key.page).topLeft() * d - origin;
        return QLineF(QRectF(r.pixels).center() + topLeft, centre).length();
    };
    std::stable_sort(
        visible.begin(), visible.end(),
        [&](const TileRequest &a, const TileRequest &b) { return distance(a) < distance(b); });
    wanted += visible;
    const int onScreen = int(wanted.size());

    // The screen ahead, then the one behind, while they fit in half of the cache beside what
    // is on screen: prefetching must never push out what is shown.
    qint64 budget = cache.budget() / 2;
    for (const TileRequest &r : std::as_const(wanted))
        budget -= r.bytes();
    if (budget > 0 && appendTiles(view.translated(0, view.height()), wanted, &budget))
        appendTiles(view.translated(0, -view.height()), wanted, &budget);
    scheduler_->request(wanted, onScreen);

    const int first = layout.pageAtY(view.top());
    const int last = layout.pageAtY(view.bottom());
    for (auto it = standIns_.begin(); it != standIns_.end();) {
        if (it.key() < first - 2 || it.key() > last + 2)
            it = standIns_.erase(it);
        else
            ++it;
    }
}

void PageRenderer::paint(QPainter &painter, const QRect &exposed, const QColor &background)
{
    if (!controller_ || !controller_->isLoaded()) {
        painter.fillRect(exposed, background);
        return;
    }
    const double d = dpr();
    if (!qFuzzyCompare(d, scheduledDpr_))
        QTimer::singleShot(0, this, &PageRenderer::schedule);
    const PageLayout &layout = controller_->view().layout();
    const qint64 scale = scaleKey(layout.scale() * d);
    QHash<ShownKey, QImage> before;
    if (scale == shownScale_)
        before.swap(shown_);
    shown_.clear();
    shownScale_ = scale;

    // Painted in device pixels: tiles are then copied line by line rather than run through
    // the painter's scaling, which costs several times more on high-density screens.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / d, 1 / d));
    const QPointF offset = controller_->view().scrollOffset();
    const QRect clip(
        QRectF(QRectF(exposed).topLeft() * d, QRectF(exposed).size() * d).toAlignedRect());
    const int first = layout.pageAtY(offset.y() + exposed.top());
    const int last = layout.pageAtY(offset.y() + exposed.bottom() + 1);
    bool waiting = false;
    indicatorShown_ = false;
    // Every pixel is filled once: the background around the pages, the pages by their tiles.
    QRegion around(clip);
    for (int page = first; page <= last; ++page) {
        const QRectF logical = layout.pageRect(page).translated(-offset);
        const TileGrid grid = gridFor(page, layout.scale() * d);
        // Whole device pixels keep the rendered image crisp.
        const QRect rect(
            QPoint(int(std::lround(logical.x() * d)), int(std::lround(logical.y() * d))),
            grid.fullSize());
        const QRect visible = rect.intersected(clip);
        if (visible.isEmpty())
            continue;
        waiting |= paintPage(painter, page, grid, rect, visible, before);
        around -= visible;
    }
    for (const QRect &r : around)
        painter.fillRect(r, background);
    painter.restore();

    if (waiting && scheduler_->visiblePending()) {
        if (!waiting_.isValid())
            waiting_.start();
        if (!loadingTimer_.isActive()) {
            const qint64 left = loadingDelayMs_ - waiting_.elapsed();
            loadingTimer_.start(int(std::max<qint64>(left, LoadingFrameMs)));
        }
    } else {
        waiting_.invalidate();
        loadingTimer_.stop();
    }
}

bool PageRenderer::paintPage(QPainter &painter, int page, const TileGrid &grid, const QRect &rect,
                             const QRect &visible, const QHash<ShownKey, QImage> &before)
{
    const double d = dpr();
    const double scale = controller_->view().layout().scale() * d;
    const QVector<int> tiles = grid.tilesIn(QRectF(visible.translated(-rect.topLeft())));
    RenderCache &cache = RenderCache::instance();

    // Each tile's area shows its image, else the one shown there before, else the page's
    // stand-in, else a blank placeholder.
    QRegion missing;
    bool current = true;
    QImage single;
    for (const int tile : tiles) {
        const QRect pixels = grid.tileRect(tile).translated(rect.topLeft());
        QImage image;
        if (const QImage *found = cache.find(keyFor(page, tile, scale, d))) {
            image = *found;
        } else {
            current = false;
            image = before.value({page, tile});
        }
        if (image.isNull()) {
            missing += pixels.intersected(visible);
            continue;
        }
        if (image.size() == pixels.size())
            painter.drawImage(pixels.topLeft(), image);
        else
            painter.drawImage(QRectF(pixels), image);
        shown_.insert({page, tile}, image);
        single = image;
    }
    if (current && grid.count() == 1 && !single.isNull())
        standIns_.insert(page, single);
    if (missing.isEmpty())
        return false;

    const double previewScale =
        TileGrid::previewScale(controller_->view().layout().pagePointSize(page));
    if (const QImage *preview = cache.find(keyFor(page, TileKey::Preview, previewScale, 1.0)))
        standIns_.insert(page, *preview);
    const auto standIn = standIns_.constFind(page);
    if (standIn != standIns_.cend() && !standIn->isNull()) {
        // Stretched without smoothing: it costs about a copy and goes moments later.
        const double fx = double(standIn->width()) / rect.width();
        const double fy = double(standIn->height()) / rect.height();
        for (const QRect &r : missing) {
            const QRectF source((r.x() - rect.x()) * fx, (r.y() - rect.y()) * fy, r.width() * fx,
                                r.height() * fy);
            drawStretched(painter, r, *standIn, source, strip_);
        }
        return false;
    }
    for (const QRect &r : missing)
        painter.fillRect(r, Qt::white);
    if (waiting_.isValid() && waiting_.elapsed() >= loadingDelayMs_)
        paintLoading(painter, missing.boundingRect(), d);
    return true;
}

void PageRenderer::paintLoading(QPainter &painter, const QRectF &area, double d)
{
    const double radius = std::min(12.0 * d, std::min(area.width(), area.height()) / 3);
    if (radius < 3 * d)
        return;
    indicatorShown_ = true;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ArcColor, std::max(1.5 * d, radius / 4), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(area.center() - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // A quarter turn per 250 ms; angles in sixteenths of a degree.
    const int start = -int((clock_.elapsed() * 360 / 1000) % 360) * 16;
    painter.drawArc(circle, start, 100 * 16);
    painter.restore();
}

} // namespace tandrel::pdfviewer
