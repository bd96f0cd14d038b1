#pragma once

#include <QCache>
#include <QHash>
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
    int tile = 0;         // row × columns + column of the page's tile grid; Preview: stand-in
    int revision = 0;     // annotation revision of the page

    // The page's low-resolution stand-in: one image of the whole page at a small scale.
    static constexpr int Preview = -1;

    friend bool operator==(const TileKey &, const TileKey &) = default;
};

inline size_t qHash(const TileKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.document, k.page, k.scale, k.dpr, k.tile, k.revision);
}

// The one image cache of the process, bounded in bytes and shared by every viewer. Used on the
// UI thread only. Its budget follows what the screens show: each viewer states the bytes of a
// few screens of its viewport at its pixel ratio, and the budget is their sum within a floor
// and a ceiling. Beside it the engine keeps its own bounded store (see the engine), so both
// together stay well under the 300 MiB one document may cost.
class RenderCache
{
public:
    // A viewer keeps what it shows, the tiles around the edges of the view, the screen ahead
    // and behind, and stand-ins: about this many viewports of pixels.
    static constexpr int ScreensKept = 6;
    static constexpr qint64 FloorBytes = 32LL * 1024 * 1024;
    static constexpr qint64 CeilingBytes = 160LL * 1024 * 1024;

    static RenderCache &instance();

    // Looks an image up and marks it as used last.
    const QImage *find(const TileKey &key) const { return cache_.object(key); }
    bool contains(const TileKey &key) const { return cache_.contains(key); }
    void insert(const TileKey &key, const QImage &image);

    // The bytes `viewer` needs for a viewport of `logicalSize` at `dpr`; forget it on its end.
    void setDemand(const void *viewer, QSize logicalSize, double dpr);
    void removeDemand(const void *viewer);
    // A fixed budget instead of the screens' demand (0 follows the demand again).
    void setBudget(qint64 bytes);
    qint64 budget() const { return qint64(cache_.maxCost()) * 1024; }
    qint64 usedBytes() const { return qint64(cache_.totalCost()) * 1024; }
    // Both also give the memory of dropped images back to the system.
    void clear();
    // Drops every image of a document that is no longer shown.
    void removeDocument(quint64 document);

    // Page images whose memory goes back to the system when they are dropped, so the process
    // does not keep the peak of a long scroll; only a few screens' worth (at most 24 MiB)
    // wait to be drawn into again. Their pixels are left as they were: fill before drawing.
    // The memory is tile_memory.h's.
    static QImage allocate(QSize size);
    static qint64 recycledBytes(); // memory of dropped images waiting to be reused

private:
    RenderCache();
    void updateBudget();

    QCache<TileKey, QImage> cache_; // cost in KiB
    QHash<const void *, qint64> demands_;
    qint64 fixedBudget_ = 0;
};

} // namespace tandrel::pdfviewer
