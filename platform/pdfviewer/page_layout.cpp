/*
 * Stacks the pages in one column and converts between page points and content pixels. Each setter
 * ends in relayout(), which derives scale, page tops and content size together, and the lookups
 * only read those results.
 */
#include "platform/pdfviewer/page_layout.h"

#include <algorithm>

namespace tandrel::pdfviewer {

void PageLayout::setPageSizes(const QVector<QSizeF> &pointSizes)
{
    sizes_ = pointSizes;
    relayout();
}

void PageLayout::setViewportWidth(double width)
{
    viewportWidth_ = width;
    relayout();
}

void PageLayout::setZoom(double zoom)
{
    zoom_ = zoom;
    relayout();
}

QSizeF PageLayout::pagePointSize(int page) const
{
    return page >= 0 && page < sizes_.size() ? sizes_[page] : QSizeF();
}

void PageLayout::relayout()
{
    maxPageWidth_ = 0.0;
    for (const QSizeF &s : sizes_)
        maxPageWidth_ = std::max(maxPageWidth_, s.width());
    const double width = viewportWidth_ >= 1.0 ? viewportWidth_ : FallbackWidth;
    // A widest page of 600 points in a viewport of 900 at zoom 1 gives 1.5. Without a positive
    // page width the zoom alone is used, which avoids dividing by zero.
    scale_ = maxPageWidth_ > 0.0 ? zoom_ * width / maxPageWidth_ : zoom_;

    tops_.resize(sizes_.size());
    double y = Gap;
    for (int i = 0; i < sizes_.size(); ++i) {
        // At scale 1, pages 100 and 200 high get tops 8 and 116, and the content ends at 324.
        tops_[i] = y;
        y += sizes_[i].height() * scale_ + Gap;
    }
    content_ = QSizeF(std::max(width, maxPageWidth_ * scale_), sizes_.isEmpty() ? 0.0 : y);
}

QRectF PageLayout::pageRect(int page) const
{
    if (page < 0 || page >= sizes_.size())
        return {};
    const QSizeF size = sizes_[page] * scale_;
    return QRectF(QPointF((content_.width() - size.width()) / 2.0, tops_[page]), size);
}

int PageLayout::pageAtY(double y) const
{
    if (tops_.isEmpty())
        return -1;
    // The slot of a page is the page and the gap below it; the first page also owns the top
    // margin.
    auto it = std::upper_bound(tops_.cbegin(), tops_.cend(), y);
    // The page before the first top beyond y owns it: with tops 8 and 116, y 110 gives page 0 and
    // y 116 page 1. Above the first top the result would be -1, hence the max.
    return std::max(0, int(it - tops_.cbegin()) - 1);
}

DocumentPosition PageLayout::positionAt(QPointF contentPoint) const
{
    const int page = pageAtY(contentPoint.y());
    if (page < 0)
        return {};
    return {page, contentToPage(page, contentPoint)};
}

QPointF PageLayout::contentPoint(const DocumentPosition &position) const
{
    if (sizes_.isEmpty())
        return {};
    // A position past the last page lands on the last page, with its point unchanged.
    const int page = std::clamp(position.page, 0, int(sizes_.size()) - 1);
    return pageToContent(page, position.point);
}

QPointF PageLayout::pageToContent(int page, QPointF pagePoint) const
{
    const QRectF r = pageRect(page);
    return r.topLeft() + pagePoint * scale_;
}

QPointF PageLayout::contentToPage(int page, QPointF contentPoint) const
{
    const QRectF r = pageRect(page);
    // The result is not clamped to the page: a point in the gap below lies beyond the page's
    // height, and pageToContent() maps it back.
    return scale_ > 0.0 ? (contentPoint - r.topLeft()) / scale_ : QPointF();
}

} // namespace tandrel::pdfviewer
