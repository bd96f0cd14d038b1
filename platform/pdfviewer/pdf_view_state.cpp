/*
 * Holds the scroll offset, zoom and current page of a view and keeps them in step with the page
 * layout. Scrolls, jumps, zoom changes and resizes end in setOffset, which clamps the offset,
 * works out the current page and then notifies; load sets its state and emits its signals
 * directly. Changes that alter the layout first take a document position from the old layout and
 * turn it back into an offset on the new one, so these steps can't be reordered.
 */
#include "platform/pdfviewer/pdf_view_state.h"

#include <QScopedValueRollback>

#include <algorithm>

using tandrel::pdfviewer::DocumentPosition;
using tandrel::pdfviewer::PageLayout;

namespace {
// The space kept above a link's target point, so that the line it names is not cut off.
constexpr double TargetMargin = 8.0;
} // namespace

PdfViewState::PdfViewState(QObject *parent) : QObject(parent) {}

PdfViewState::~PdfViewState() = default;

// --- pages ----------------------------------------------------------------------------------

void PdfViewState::load(const QVector<QSizeF> &pageSizes)
{
    layout_.setPageSizes(pageSizes);
    offset_ = clampOffset(offset_);
    // Set directly, so no pageChanged goes out here; loaded is what announces the new document.
    currentPage_ = 1;
    Q_EMIT viewChanged();
    Q_EMIT loaded(pageCount());
}

void PdfViewState::setPageSizes(const QVector<QSizeF> &pageSizes)
{
    if (pageSizes == layout_.pageSizes())
        return;
    // Keep the document position at the viewport's top where it is.
    const DocumentPosition top = positionAtViewport(QPointF(viewport_.width() / 2, 0));
    layout_.setPageSizes(pageSizes);
    const QPointF p = layout_.contentPoint(top);
    // Forced, because the pages look different even when the offset comes out the same.
    setOffset(QPointF(p.x() - viewport_.width() / 2, p.y()), true);
}

// --- zoom and offset ------------------------------------------------------------------------

QPointF PdfViewState::maxScrollOffset() const
{
    // Content 600 wide in a viewport 800 wide gives 0, not -200: clampOffset passes this to
    // std::clamp, which needs an upper bound no lower than 0.
    const QSizeF content = layout_.contentSize();
    return {std::max(0.0, content.width() - viewport_.width()),
            std::max(0.0, content.height() - viewport_.height())};
}

QPointF PdfViewState::clampOffset(QPointF offset) const
{
    const QPointF max = maxScrollOffset();
    return {std::clamp(offset.x(), 0.0, max.x()), std::clamp(offset.y(), 0.0, max.y())};
}

void PdfViewState::setZoomLevel(double zoom)
{
    setZoomLevel(zoom, QPointF(viewport_.width() / 2, viewport_.height() / 2));
}

void PdfViewState::setZoomLevel(double zoom, QPointF viewportAnchor)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(zoom, zoom_))
        return;
    // Must be read before zoom_ and the layout change. If the anchor's point lands at content y
    // 1200 after the zoom and the anchor is at viewport y 300, the new offset is 900.
    const DocumentPosition anchor = positionAtViewport(viewportAnchor);
    zoom_ = zoom;
    layout_.setZoom(zoom);
    setOffset(layout_.contentPoint(anchor) - viewportAnchor, true);
}

void PdfViewState::jumpToOffset(QPointF offset)
{
    setOffset(offset, false);
}

void PdfViewState::jumpToPage(int pageNumber)
{
    if (layout_.pageCount() == 0)
        return;
    pageNumber = std::clamp(pageNumber, 1, layout_.pageCount());
    const QRectF page = layout_.pageRect(pageNumber - 1);
    // The page number is passed on because near the document's end the clamp can stop the scroll
    // short, leaving the centre line on another page.
    setOffset(QPointF(offset_.x(), page.top() - PageLayout::Gap / 2), false, pageNumber);
}

void PdfViewState::nextPage()
{
    if (currentPage_ < layout_.pageCount())
        jumpToPage(currentPage_ + 1);
}

void PdfViewState::previousPage()
{
    if (currentPage_ > 1)
        jumpToPage(currentPage_ - 1);
}

void PdfViewState::jumpToTarget(int page, std::optional<QPointF> point)
{
    if (page < 0 || page >= layout_.pageCount())
        return;
    if (!point) {
        jumpToPage(page + 1);
        return;
    }
    const QPointF target = layout_.pageToContent(page, *point);
    setOffset(QPointF(offset_.x(), target.y() - TargetMargin), false, page + 1);
}

void PdfViewState::setOffset(QPointF offset, bool force, int forcedPage)
{
    offset = clampOffset(offset);
    const bool moved = offset != offset_;
    // Stored before updateCurrentPage, which reads it. A forced page can change the current page
    // without any movement, and that still notifies.
    offset_ = offset;
    const int before = currentPage_;
    updateCurrentPage(forcedPage);
    if (moved || force || before != currentPage_)
        notify();
}

void PdfViewState::updateCurrentPage(int forced)
{
    if (layout_.pageCount() == 0)
        return;
    // With offset 1000 and height 600 the page at y 1300 counts. pageAtY is 0-based, hence the +
    // 1; a forced value is already 1-based and 0 means none.
    const int page =
        forced > 0 ? forced : layout_.pageAtY(offset_.y() + viewport_.height() / 2) + 1;
    if (page == currentPage_)
        return;
    currentPage_ = page;
    Q_EMIT pageChanged(page);
}

// --- viewport -------------------------------------------------------------------------------

void PdfViewState::setViewportSize(QSizeF size)
{
    if (size == viewport_)
        return;
    const DocumentPosition top = positionAtViewport(QPointF(viewport_.width() / 2, 0));
    // Without pages or a width there is no position worth keeping, so the offset is only clamped
    // to the new limits.
    const bool hadPages = layout_.pageCount() > 0 && viewport_.width() >= 1;
    // Stays true through setOffset, where the listeners run, and is put back on either return.
    const QScopedValueRollback<bool> resizing(resizing_, true);
    viewport_ = size;
    layout_.setViewportWidth(size.width());
    if (!hadPages) {
        setOffset(offset_, true);
        return;
    }
    const QPointF p = layout_.contentPoint(top);
    setOffset(QPointF(p.x() - size.width() / 2, p.y()), true);
}

DocumentPosition PdfViewState::positionAtViewport(QPointF viewportPoint) const
{
    return layout_.positionAt(offset_ + viewportPoint);
}

QPointF PdfViewState::viewportPoint(int page, QPointF pagePoint) const
{
    return layout_.pageToContent(page, pagePoint) - offset_;
}

// --- listeners ------------------------------------------------------------------------------

int PdfViewState::addChangeListener(Listener listener)
{
    const int handle = nextListener_++;
    listeners_.emplace(handle, std::move(listener));
    return handle;
}

void PdfViewState::removeChangeListener(int handle)
{
    listeners_.erase(handle);
}

void PdfViewState::notify()
{
    Q_EMIT viewChanged();
    // A listener may add or remove listeners (or move this view again): walk by handle.
    int last = 0;
    // Handles start at 1 and grow, so 0 comes before all of them. A listener added during the walk
    // is reached in the same walk, and one removed before its turn is skipped.
    for (;;) {
        auto it = listeners_.upper_bound(last);
        if (it == listeners_.end())
            break;
        last = it->first;
        // Called through a copy: a listener that removes itself would otherwise destroy the
        // function while it runs.
        Listener listener = it->second;
        listener();
    }
}
