/*
 * Cuts a page image into tiles and finds the tiles that an area touches. The constructor fixes the
 * pixel size, the grid and the tile size; tileRect() and tilesIn() both number tiles row by row
 * from these, so an index from one fits the other. A page without a positive size or scale leaves
 * a grid of no tiles.
 */
#include "platform/pdfviewer/tile_grid.h"

#include <algorithm>
#include <cmath>

namespace tandrel::pdfviewer {

namespace {
int ceilDiv(qint64 a, qint64 b)
{
    return int((a + b - 1) / b);
}

// Whole pixels of a page side; a page too small to cover one pixel still gets one.
int pixels(double points, double scale)
{
    if (!(points > 0) || !(scale > 0))
        return 0;
    // The small subtraction keeps a product such as 100.0000000001 at 100 pixels instead of 101.
    return int(std::clamp(std::ceil(points * scale - 1e-6), 1.0, double(1 << 30)));
}
} // namespace

TileGrid::TileGrid(QSizeF pagePoints, double scale)
    : full_(pixels(pagePoints.width(), scale), pixels(pagePoints.height(), scale))
{
    if (full_.isEmpty())
        return;
    const qint64 area = qint64(full_.width()) * full_.height();
    // The area decides, not the sides: 2000 × 500 stays one tile, while 2500 × 1100 becomes 3 × 2
    // tiles of 834 × 550, the last column being 832 wide.
    if (area <= MaxPixels) {
        columns_ = rows_ = 1;
    } else {
        columns_ = ceilDiv(full_.width(), MaxSide);
        rows_ = ceilDiv(full_.height(), MaxSide);
    }
    tileWidth_ = ceilDiv(full_.width(), columns_);
    tileHeight_ = ceilDiv(full_.height(), rows_);
}

QRect TileGrid::tileRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const int column = index % columns_;
    const int row = index / columns_;
    return QRect(column * tileWidth_, row * tileHeight_, tileWidth_, tileHeight_)
        .intersected(QRect(QPoint(0, 0), full_));
}

QVector<int> TileGrid::tilesIn(const QRectF &area) const
{
    QVector<int> out;
    const QRectF clipped = area.intersected(QRectF(QPointF(0, 0), QSizeF(full_)));
    if (isEmpty() || clipped.isEmpty())
        return out;
    const int c0 = std::clamp(int(clipped.left()) / tileWidth_, 0, columns_ - 1);
    // The right edge is exclusive: with tiles 834 wide, an area ending at 834.0 stays in column 0,
    // and one ending at 834.2 reaches column 1.
    const int c1 = std::clamp(int(std::ceil(clipped.right()) - 1) / tileWidth_, 0, columns_ - 1);
    const int r0 = std::clamp(int(clipped.top()) / tileHeight_, 0, rows_ - 1);
    const int r1 = std::clamp(int(std::ceil(clipped.bottom()) - 1) / tileHeight_, 0, rows_ - 1);
    out.reserve((c1 - c0 + 1) * (r1 - r0 + 1));
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            out.append(r * columns_ + c);
    return out;
}

double TileGrid::previewScale(QSizeF pagePoints)
{
    // A page of 612 × 792 points gives sqrt(262144 / 484704), about 0.7354, and so 0.735.
    const double area = pagePoints.width() * pagePoints.height();
    if (!(area > 0))
        return 0;
    // Whole thousandths, as cache keys count them, rounded down so the budget holds.
    return std::max(0.001, std::floor(std::sqrt(double(PreviewPixels) / area) * 1000) / 1000);
}

} // namespace tandrel::pdfviewer
