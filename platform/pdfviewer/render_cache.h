#pragma once

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QSize>

namespace tandrel::pdfviewer {

// Everything that changes the pixels of a rendered page or tile.
struct TileKey
{
    quint64 document = 0; // changes when the document is replaced
    int page = 0;         // 0-based
    int scale = 0;        // device pixels per page point, × 1000
    int dpr = 0;          // device pixel ratio, × 100
    int tile = -1;        // -1: the whole page; else row × columns + column
    int revision = 0;     // annotation revision of the page

    friend bool operator==(const TileKey &, const TileKey &) = default;
};

inline size_t qHash(const TileKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.document, k.page, k.scale, k.dpr, k.tile, k.revision);
}

// The one image cache of the process, bounded in bytes and shared by every viewer. Used on the
// UI thread only.
class RenderCache
{
public:
    // Measured on a 1,611-page document: the process holds about 175 MiB besides this cache
    // after a scroll through every page, so 96 MiB keeps the peak under 300 MiB. That is ~30
    // pages at 800 px and DPR 1, or the visible and neighbouring pages of two panels at DPR 2.
    static constexpr qint64 DefaultBudgetBytes = 96LL * 1024 * 1024;

    static RenderCache &instance();

    const QImage *find(const TileKey &key) const { return cache_.object(key); }
    bool contains(const TileKey &key) const { return cache_.contains(key); }
    void insert(const TileKey &key, const QImage &image);
    void setBudget(qint64 bytes);
    qint64 budget() const { return qint64(cache_.maxCost()) * 1024; }
    qint64 usedBytes() const { return qint64(cache_.totalCost()) * 1024; }
    void clear() { cache_.clear(); }

    // Page images whose memory goes back to the system as soon as they are dropped, so the
    // process does not keep the peak of a long scroll.
    static QImage allocate(QSize size);

private:
    RenderCache();
    QCache<TileKey, QImage> cache_; // cost in KiB
};

} // namespace tandrel::pdfviewer
