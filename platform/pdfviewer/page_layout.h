#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

namespace tandrel::pdfviewer {

// A position in the document: a page index (0-based) and a point on that page in page points
// (origin top-left of the visible page, y down). It survives zoom and width changes.
struct DocumentPosition
{
    int page = 0;
    QPointF point;
};

// The continuous vertical column of pages, in logical pixels. Zoom 1.0 makes the widest page
// fill the viewport's width; narrower pages are centred. Pure geometry, no widgets.
class PageLayout
{
public:
    // Space above the first page, between pages and below the last one.
    static constexpr double Gap = 8.0;
    // Width assumed while no viewport has been measured yet.
    static constexpr double FallbackWidth = 800.0;

    void setPageSizes(const QVector<QSizeF> &pointSizes);
    void setViewportWidth(double width);
    void setZoom(double zoom);

    int pageCount() const { return int(sizes_.size()); }
    const QVector<QSizeF> &pageSizes() const { return sizes_; }
    QSizeF pagePointSize(int page) const;
    double zoom() const { return zoom_; }
    // Logical pixels per page point.
    double scale() const { return scale_; }
    QSizeF contentSize() const { return content_; }

    // The page's rectangle in content coordinates (logical pixels from the column's top-left).
    QRectF pageRect(int page) const;
    // The page whose slot (the page and the gap below it) holds content y; clamped to the pages.
    int pageAtY(double y) const;

    DocumentPosition positionAt(QPointF contentPoint) const;
    QPointF contentPoint(const DocumentPosition &position) const;

    QPointF pageToContent(int page, QPointF pagePoint) const;
    QPointF contentToPage(int page, QPointF contentPoint) const;

private:
    void relayout();

    QVector<QSizeF> sizes_;
    QVector<double> tops_;
    double viewportWidth_ = 0.0;
    double zoom_ = 1.0;
    double scale_ = 1.0;
    double maxPageWidth_ = 0.0;
    QSizeF content_;
};

} // namespace tandrel::pdfviewer
