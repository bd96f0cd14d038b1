#include "platform/pdfviewer/render_cache.h"

#include <algorithm>
#include <limits>

#include <sys/mman.h>

namespace tandrel::pdfviewer {

namespace {
struct Mapping
{
    void *address;
    size_t length;
};

void unmap(void *info)
{
    auto *m = static_cast<Mapping *>(info);
    munmap(m->address, m->length);
    delete m;
}
} // namespace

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
    const qsizetype kib = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    cache_.insert(key, new QImage(image), kib);
}

void RenderCache::removeDocument(quint64 document)
{
    const QList<TileKey> keys = cache_.keys();
    for (const TileKey &key : keys)
        if (key.document == document)
            cache_.remove(key);
}

void RenderCache::setDemand(const void *viewer, QSize logicalSize, double dpr)
{
    const double pixels =
        double(std::max(0, logicalSize.width())) * std::max(0, logicalSize.height()) * dpr * dpr;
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
    if (size.isEmpty())
        return {};
    const qsizetype stride = qsizetype(size.width()) * 4;
    const size_t length = size_t(stride) * size_t(size.height());
    void *address =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage(size, QImage::Format_ARGB32_Premultiplied);
    return QImage(static_cast<uchar *>(address), size.width(), size.height(), stride,
                  QImage::Format_ARGB32_Premultiplied, unmap, new Mapping{address, length});
}

} // namespace tandrel::pdfviewer
