#pragma once

#include "platform/pdfviewer/page_layout.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QVector>

#include <functional>
#include <map>
#include <optional>

// What one viewer shows of a document: zoom, scroll offset, viewport size, current page and
// the column of pages they are measured on. It knows page sizes only, never the document, so
// two of them can be synchronised (and tested) without opening a file. Change listeners run
// synchronously at every scroll and zoom update, including the ones its own requests cause.
// Every call is made on the UI thread.
class PdfViewState : public QObject
{
    Q_OBJECT
public:
    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 3.0;

    explicit PdfViewState(QObject *parent = nullptr);
    ~PdfViewState() override;

    // --- pages ----------------------------------------------------------------------------
    // A new document's pages (sizes in points, as displayed): page 1 becomes current, the
    // offset is kept as far as the new column allows, and loaded(pageCount) follows
    // viewChanged. Listeners are not called: nothing was scrolled.
    void load(const QVector<QSizeF> &pageSizes);
    // The same document with other page boxes (the rest read, or a newer version of it): the
    // document point at the viewport's top stays there. The sizes laid out already change and
    // notify nothing.
    void setPageSizes(const QVector<QSizeF> &pageSizes);
    int pageCount() const { return layout_.pageCount(); }
    const tandrel::pdfviewer::PageLayout &layout() const { return layout_; }

    // --- zoom and offset ------------------------------------------------------------------
    double zoomLevel() const { return zoom_; }
    // Clamped to MinZoom..MaxZoom; keeps the point under the viewport's centre in place.
    // Setting the current value changes and notifies nothing.
    void setZoomLevel(double zoom);
    // The same, keeping the document point under `viewportAnchor` in place.
    void setZoomLevel(double zoom, QPointF viewportAnchor);
    // Logical pixels of the laid-out column.
    QPointF scrollOffset() const { return offset_; }
    QPointF maxScrollOffset() const;
    // 1-based; the page that holds the viewport's centre line (or the page last jumped to).
    int currentPage() const { return currentPage_; }
    void jumpToPage(int pageNumber);
    void jumpToOffset(QPointF offset);
    void jumpToOffset(double x, double y) { jumpToOffset(QPointF(x, y)); }
    void nextPage();
    void previousPage();
    // Moves to a page (0-based), with `point` (page points) a little below the viewport's top
    // when given, as a link or an outline entry asks.
    void jumpToTarget(int page, std::optional<QPointF> point);

    // --- viewport -------------------------------------------------------------------------
    // The viewer reports its size; offsets keep the document position at the viewport's top.
    void setViewportSize(QSizeF size);
    QSizeF viewportSize() const { return viewport_; }
    // True while the view moves only because the viewport changed size (the point at its top
    // is kept): listeners and page reports see it and need not treat it as the user's scroll.
    bool isResizing() const { return resizing_; }
    // Page of the viewport (logical pixels) to page points, and back.
    tandrel::pdfviewer::DocumentPosition positionAtViewport(QPointF viewportPoint) const;
    QPointF viewportPoint(int page, QPointF pagePoint) const;

    // --- listeners ------------------------------------------------------------------------
    using Listener = std::function<void()>;
    // Returns a handle for removeChangeListener. A listener may add or remove listeners and
    // move this view again.
    int addChangeListener(Listener listener);
    void removeChangeListener(int handle);

Q_SIGNALS:
    // Emitted with the change listeners, and when new pages were laid out; viewers repaint.
    void viewChanged();
    // The current page changed (1-based), reported on change only.
    void pageChanged(int pageNumber);
    // A new document's pages are laid out (see load()).
    void loaded(int pageCount);

private:
    void setOffset(QPointF offset, bool force, int forcedPage = 0);
    QPointF clampOffset(QPointF offset) const;
    void updateCurrentPage(int forced = 0);
    void notify();

    tandrel::pdfviewer::PageLayout layout_;
    double zoom_ = 1.0;
    QPointF offset_;
    QSizeF viewport_;
    bool resizing_ = false;
    int currentPage_ = 1;

    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};
