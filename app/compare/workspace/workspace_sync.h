#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/pdfviewer/pdf_view_state.h"

#include <QObject>
#include <QPointer>

// The widget-free heart of the comparison workspace: the two panels' pages and page counts,
// the synchronisation switches and their guard, the active panel and the width factors, and
// every operation that moves one panel after the other or both at once (page steps, zoom
// steps, the divider's resizing). The workspace page shows what this holds and rebuilds on
// `changed()`. It sees the panels' view states only, never their documents: tests drive it
// with two view states, no document and no window.
class WorkspaceSync : public QObject
{
    Q_OBJECT
public:
    enum class Direction { towardsSecond, towardsFirst };

    static constexpr int DefaultGuardMilliseconds = 50;
    // Offsets closer than this on both axes, and zoom levels closer than this, count as equal.
    static constexpr double OffsetThreshold = 5.0;
    static constexpr double ZoomThreshold = 0.01;
    static constexpr double ZoomStep = 0.5;
    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 3.0;
    static constexpr double FitZoom = 1.0;
    // The divider: factor change per unit dragged, and the bounds of each factor.
    static constexpr double ResizePerUnit = 0.005;
    static constexpr double MinWidthFactor = 0.3;
    static constexpr double MaxWidthFactor = 2.5;

    struct State
    {
        int firstCurrentPage = 1;
        int firstPageCount = 0;
        int secondCurrentPage = 1;
        int secondPageCount = 0;
        bool syncScrollEnabled = true;
        bool syncZoomEnabled = true;
        bool isSyncing = false; // changes without a rebuild
        bool firstPanelActive = true;
        double firstWidthFactor = 1.0;
        double secondWidthFactor = 1.0;
        bool isDividerDragging = false;
        // The scroll sync's choice: page and offset (the default), or the matching content.
        bool alignByContent = false;
    };

    // Follows the views' page and load reports at once; the listeners wait for attach().
    WorkspaceSync(PdfViewState *first, PdfViewState *second, QObject *parent = nullptr);
    // Detaches the listeners.
    ~WorkspaceSync() override;

    const State &state() const { return state_; }
    PdfViewState *firstView() const { return first_; }
    PdfViewState *secondView() const { return second_; }

    // How long a synchronisation step keeps `isSyncing` set (tests shorten it).
    void setGuardInterval(int milliseconds) { guardMilliseconds_ = milliseconds; }
    int guardInterval() const { return guardMilliseconds_; }

    // Adds the two change listeners; detach() removes them (before the views go).
    void attach();
    void detach();
    bool attached() const { return firstListener_ != 0 || secondListener_ != 0; }

    // --- the two switches (return the new value) --------------------------------------------
    bool toggleSyncScroll();
    bool toggleSyncZoom();

    // Aligning by content: while a comparison's result is set, each panel follows the other to
    // the matching text (by the centre line), guarded against its own echo only. Without a
    // result, scrolling syncs by page and offset.
    void setAlignByContent(bool on);
    void setComparison(std::shared_ptr<const tandrel::diff::ComparisonResult> result);
    bool followsContent() const { return state_.alignByContent && comparison_ != nullptr; }
    // Moves both panels at once, without either following the other's move.
    void jumpBoth(QPointF firstOffset, QPointF secondOffset);

    // --- view events ------------------------------------------------------------------------
    void firstLoaded(int pageCount);
    void secondLoaded(int pageCount);
    void firstPageChanged(int page);
    void secondPageChanged(int page);

    // --- listeners and steps ----------------------------------------------------------------
    void onFirstViewChanged();
    void onSecondViewChanged();
    void syncPage(int page, Direction direction);
    void syncScrollOffset(double x, double y, Direction direction);
    void syncZoomLevel(double zoom, Direction direction);

    // --- navigation and zoom ----------------------------------------------------------------
    bool canGoToPreviousPage() const;
    bool canGoToNextPage() const;
    int smallerPageCount() const;
    void goToPreviousPage();
    void goToNextPage();
    void zoomIn();
    void zoomOut();
    void fitToScreen();

    // --- panels -----------------------------------------------------------------------------
    void setFirstPanelActive(bool active);
    void setDividerDragging(bool dragging);
    void resizePanels(double dx);
    void equalizePanels();
    // The panels' integer layout weights: the width factor × 100, rounded.
    static int weight(double widthFactor);

Q_SIGNALS:
    // A field that the page shows changed: rebuild.
    void changed();
    // Only a panel's current page changed, which happens on most frames of a scroll: update
    // what shows the pages, rebuild nothing else.
    void pagesChanged();

private:
    void listen(Direction from);
    void followContent(Direction towards);
    void claimGuard();
    void stepZoom(double delta);
    void setZoom(double zoom);
    PdfViewState *target(Direction direction) const;

    QPointer<PdfViewState> first_;
    QPointer<PdfViewState> second_;
    State state_;
    int guardMilliseconds_ = DefaultGuardMilliseconds;
    int firstListener_ = 0;
    int secondListener_ = 0;
    std::shared_ptr<const tandrel::diff::ComparisonResult> comparison_;
    bool following_ = false; // a panel is being moved to follow the other's content
};
