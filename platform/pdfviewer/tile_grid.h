#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace tandrel::pdfviewer {

// How the image of one page at one scale is cut into render requests, so that no request
// exceeds a fixed number of pixels whatever the page size, zoom or pixel ratio. A page that
// fits the budget is one tile; a larger one is cut into a grid of equal tiles of at most
// MaxSide × MaxSide. Pure geometry, in device pixels of the whole page image.
class TileGrid
{
public:
    static constexpr int MaxSide = 1024;
    // The most pixels one render request may hold (4 MiB as 32-bit pixels).
    static constexpr qint64 MaxPixels = qint64(MaxSide) * MaxSide;
    // The pixels of a page's low-resolution stand-in, drawn while sharp tiles arrive.
    static constexpr qint64 PreviewPixels = 512 * 512;

    TileGrid() = default;
    // `scale`: device pixels per page point.
    TileGrid(QSizeF pagePoints, double scale);

    QSize fullSize() const { return full_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int count() const { return columns_ * rows_; }
    bool isEmpty() const { return full_.isEmpty(); }
    QRect tileRect(int index) const;
    // Indices of the tiles that meet `area` (device pixels of the whole page image), row by row.
    QVector<int> tilesIn(const QRectF &area) const;

    // Device pixels per page point of the page's stand-in image: at most PreviewPixels, and
    // independent of zoom and pixel ratio so that one stand-in serves them all.
    static double previewScale(QSizeF pagePoints);

private:
    QSize full_;
    int columns_ = 0;
    int rows_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};

} // namespace tandrel::pdfviewer
