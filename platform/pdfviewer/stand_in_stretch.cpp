/*
 * Magnifies an image by looking up one source pixel per target pixel. drawStretched() works out
 * the source column of each target column once, then fills a strip of up to 64 rows through that
 * table and paints it, moving down until the target is covered. The caller's strip image is
 * reused, and replaced only when its format or size does not fit.
 */
#include "platform/pdfviewer/stand_in_stretch.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tandrel::pdfviewer {

namespace {
constexpr int StripRows = 64; // 64 rows of a wide screen stay within the processor's cache

// The source pixel a target pixel's centre falls on, as the raster engine's nearest sampling
// picks it.
int sample(double origin, double factor, int index, int limit)
{
    // With origin 0 and factor 0.1, index 9 gives 0.95 and so pixel 0, while index 10 gives 1.05
    // and pixel 1. The clamp keeps a source rectangle that reaches past the image from reading
    // outside it.
    return std::clamp(int(std::floor(origin + (index + 0.5) * factor)), 0, limit - 1);
}
} // namespace

void drawStretched(QPainter &painter, const QRect &target, const QImage &image,
                   const QRectF &source, QImage &strip)
{
    if (target.isEmpty() || image.isNull() || source.isEmpty())
        return;
    if (image.depth() != 32) {
        painter.drawImage(QRectF(target), image, source);
        return;
    }
    const int width = target.width();
    const int height = target.height();
    const double fx = source.width() / width;
    const double fy = source.height() / height;
    std::vector<int> columns(size_t(width), 0);
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = sample(source.x(), fx, x, image.width());

    if (strip.format() != image.format() || strip.width() < width ||
        strip.height() < std::min(height, StripRows))
        strip = QImage(std::max(width, strip.width()), StripRows, image.format());
    if (strip.isNull()) {
        painter.drawImage(QRectF(target), image, source);
        return;
    }
    for (int top = 0; top < height; top += StripRows) {
        const int rows = std::min(StripRows, height - top);
        // Reset for each strip, so that its first row is computed even when it repeats the row
        // above; a copy therefore finds its model at row - 1 of the same strip.
        int previous = -1;
        for (int row = 0; row < rows; ++row) {
            const int sourceRow = sample(source.y(), fy, top + row, image.height());
            auto *out = reinterpret_cast<quint32 *>(strip.scanLine(row));
            if (sourceRow == previous) {
                std::memcpy(out, strip.constScanLine(row - 1), size_t(width) * 4);
                continue;
            }
            const auto *in = reinterpret_cast<const quint32 *>(image.constScanLine(sourceRow));
            for (int x = 0; x < width; ++x)
                out[x] = in[columns[size_t(x)]];
            previous = sourceRow;
        }
        painter.drawImage(QPoint(target.x(), target.y() + top), strip, QRect(0, 0, width, rows));
    }
}

} // namespace tandrel::pdfviewer
