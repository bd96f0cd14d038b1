#include "platform/pdfviewer/render_cache.h"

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
    cache_.setMaxCost(int(DefaultBudgetBytes / 1024));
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

void RenderCache::setBudget(qint64 bytes)
{
    cache_.setMaxCost(int(bytes / 1024));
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
