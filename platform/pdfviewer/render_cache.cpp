/*
 * Keeps rendered images in one least-recently-used QCache whose costs are counted in KiB. The
 * viewers' demands are summed and clamped between floor and ceiling, unless a fixed budget
 * replaces them. Changes to either go through updateBudget(), and a lower limit evicts images at
 * once. Dropping images by hand is followed by releaseTileMemory().
 */
#include "platform/pdfviewer/render_cache.h"

#include "platform/pdfviewer/tile_memory.h"

#include <algorithm>
#include <limits>

namespace tandrel::pdfviewer {

RenderCache::RenderCache()
{
    updateBudget();
}

RenderCache &RenderCache::instance()
{
    static RenderCache cache;
    return cache;
}

void RenderCache::insert(const TileKey &key, const QImage &image)
{
    // At least 1, since an image under 1 KiB would otherwise cost nothing.
    const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    cache_.insert(key, new QImage(image), kib);
}

void RenderCache::clear()
{
    cache_.clear();
    releaseTileMemory();
}

void RenderCache::removeDocument(quint64 document)
{
    const QList<TileKey> keys = cache_.keys();
    for (const TileKey &key : keys)
        if (key.document == document)
            cache_.remove(key);
    releaseTileMemory();
}

qint64 RenderCache::recycledBytes()
{
    return recycledTileBytes();
}

void RenderCache::setDemand(const void *viewer, QSize logicalSize, double dpr)
{
    const double pixels =
        double(std::max(0, logicalSize.width())) * std::max(0, logicalSize.height()) * dpr * dpr;
    // A 1000 × 800 view at ratio 2 has 3,200,000 pixels; at 4 bytes and 6 screens it asks for
    // 76,800,000 bytes.
    demands_.insert(viewer, qint64(pixels * 4 * ScreensKept));
    updateBudget();
}

void RenderCache::removeDemand(const void *viewer)
{
    demands_.remove(viewer);
    updateBudget();
}

void RenderCache::setBudget(qint64 bytes)
{
    fixedBudget_ = std::max<qint64>(0, bytes);
    updateBudget();
}

void RenderCache::updateBudget()
{
    qint64 bytes = fixedBudget_;
    if (bytes == 0) {
        for (const qint64 demand : std::as_const(demands_))
            bytes += demand;
        bytes = std::clamp(bytes, FloorBytes, CeilingBytes);
    }
    const int kib = int(std::min<qint64>(bytes / 1024, std::numeric_limits<int>::max()));
    if (kib != cache_.maxCost())
        cache_.setMaxCost(kib);
}

QImage RenderCache::allocate(QSize size)
{
    return allocateTileImage(size);
}

} // namespace tandrel::pdfviewer
