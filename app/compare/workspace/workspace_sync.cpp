#include "app/compare/workspace/workspace_sync.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// A difference of exactly the threshold counts as equal, also when rounding made it a hair
// larger (1.01 - 1.0 is 0.010000000000000009).
bool beyond(double difference, double threshold)
{
    return std::abs(difference) > threshold + 1e-9;
}
} // namespace

WorkspaceSync::WorkspaceSync(PdfViewState *first, PdfViewState *second, QObject *parent)
    : QObject(parent), first_(first), second_(second)
{
    // The page fields follow the views' own reports, which the viewers only pass on.
    connect(first, &PdfViewState::loaded, this, &WorkspaceSync::firstLoaded);
    connect(second, &PdfViewState::loaded, this, &WorkspaceSync::secondLoaded);
    connect(first, &PdfViewState::pageChanged, this, &WorkspaceSync::firstPageChanged);
    connect(second, &PdfViewState::pageChanged, this, &WorkspaceSync::secondPageChanged);
}

WorkspaceSync::~WorkspaceSync()
{
    detach();
}

void WorkspaceSync::attach()
{
    if (first_ && firstListener_ == 0)
        firstListener_ = first_->addChangeListener([this] { onFirstViewChanged(); });
    if (second_ && secondListener_ == 0)
        secondListener_ = second_->addChangeListener([this] { onSecondViewChanged(); });
}

void WorkspaceSync::detach()
{
    if (first_ && firstListener_ != 0)
        first_->removeChangeListener(firstListener_);
    if (second_ && secondListener_ != 0)
        second_->removeChangeListener(secondListener_);
    firstListener_ = 0;
    secondListener_ = 0;
}

// --- switches -------------------------------------------------------------------------------

bool WorkspaceSync::toggleSyncScroll()
{
    // Nothing moves: the panels align at the next notification or page change.
    state_.syncScrollEnabled = !state_.syncScrollEnabled;
    Q_EMIT changed();
    return state_.syncScrollEnabled;
}

bool WorkspaceSync::toggleSyncZoom()
{
    state_.syncZoomEnabled = !state_.syncZoomEnabled;
    // The first panel leads. No guard: the second panel's notification is handled as usual.
    if (state_.syncZoomEnabled && first_ && second_)
        second_->setZoomLevel(first_->zoomLevel());
    Q_EMIT changed();
    return state_.syncZoomEnabled;
}

void WorkspaceSync::setAlignByContent(bool on)
{
    if (state_.alignByContent == on)
        return;
    state_.alignByContent = on;
    if (followsContent() && state_.syncScrollEnabled)
        followContent(Direction::towardsSecond);
    Q_EMIT changed();
}

void WorkspaceSync::setComparison(std::shared_ptr<const tandrel::diff::ComparisonResult> result)
{
    comparison_ = std::move(result);
    if (followsContent() && state_.syncScrollEnabled)
        followContent(Direction::towardsSecond);
}

void WorkspaceSync::jumpBoth(QPointF firstOffset, QPointF secondOffset)
{
    if (!first_ || !second_)
        return;
    // By page and offset, later notifications of either panel wait for the guard's interval;
    // by content, the moves notify synchronously and the flag covers them.
    if (!followsContent())
        claimGuard();
    following_ = true;
    first_->jumpToOffset(firstOffset);
    second_->jumpToOffset(secondOffset);
    following_ = false;
}

void WorkspaceSync::followContent(Direction towards)
{
    if (following_ || !first_ || !second_ || !comparison_)
        return;
    const bool fromFirst = towards == Direction::towardsSecond;
    PdfViewState *source = fromFirst ? first_.data() : second_.data();
    PdfViewState *other = fromFirst ? second_.data() : first_.data();
    if (source->pageCount() == 0 || other->pageCount() == 0)
        return;
    const QSizeF view = source->viewportSize();
    const tandrel::pdfviewer::DocumentPosition at =
        source->positionAtViewport(QPointF(view.width() / 2, view.height() / 2));
    const tandrel::diff::DocumentPosition from{at.page, at.point.y()};
    const tandrel::diff::DocumentPosition to =
        fromFirst ? comparison_->positions.toSecond(from) : comparison_->positions.toFirst(from);
    const QPointF point = other->layout().contentPoint({to.page, QPointF(at.point.x(), to.y)});
    const QPointF target(other->scrollOffset().x(), point.y() - other->viewportSize().height() / 2);
    if (!beyond(target.y() - other->scrollOffset().y(), OffsetThreshold))
        return;
    following_ = true;
    other->jumpToOffset(target);
    following_ = false;
}

// --- view events ----------------------------------------------------------------------------

void WorkspaceSync::firstLoaded(int pageCount)
{
    state_.firstPageCount = pageCount;
    Q_EMIT changed();
}

void WorkspaceSync::secondLoaded(int pageCount)
{
    state_.secondPageCount = pageCount;
    Q_EMIT changed();
}

// A panel whose width changes keeps the point at its top, and its page may change with the
// scale: that is no move of the reader's, so the other panel is left where it is.
void WorkspaceSync::firstPageChanged(int page)
{
    state_.firstCurrentPage = page;
    Q_EMIT pagesChanged();
    if (!(first_ && first_->isResizing()))
        syncPage(page, Direction::towardsSecond);
}

void WorkspaceSync::secondPageChanged(int page)
{
    state_.secondCurrentPage = page;
    Q_EMIT pagesChanged();
    if (!(second_ && second_->isResizing()))
        syncPage(page, Direction::towardsFirst);
}

// --- listeners and steps --------------------------------------------------------------------

void WorkspaceSync::onFirstViewChanged()
{
    listen(Direction::towardsSecond);
}

void WorkspaceSync::onSecondViewChanged()
{
    listen(Direction::towardsFirst);
}

void WorkspaceSync::listen(Direction towards)
{
    if (state_.isSyncing || state_.isDividerDragging || !first_ || !second_)
        return;
    const bool fromFirst = towards == Direction::towardsSecond;
    PdfViewState *source = fromFirst ? first_.data() : second_.data();
    PdfViewState *other = fromFirst ? second_.data() : first_.data();
    // A change of the panel's width moves its view without the reader: nothing to copy.
    if (source->isResizing())
        return;

    if (state_.syncZoomEnabled) {
        const double zoom = source->zoomLevel();
        if (beyond(zoom - other->zoomLevel(), ZoomThreshold))
            syncZoomLevel(zoom, towards);
    }
    if (!state_.syncScrollEnabled)
        return;
    if (followsContent()) {
        followContent(towards);
        return;
    }
    // Each step below ends at the guard when an earlier one already moved something, so at
    // most one of zoom, page and offset takes effect per notification.
    const int page = fromFirst ? state_.firstCurrentPage : state_.secondCurrentPage;
    const int otherPage = fromFirst ? state_.secondCurrentPage : state_.firstCurrentPage;
    if (page != otherPage)
        syncPage(page, towards);
    const QPointF offset = source->scrollOffset();
    const QPointF otherOffset = other->scrollOffset();
    if (beyond(offset.x() - otherOffset.x(), OffsetThreshold) ||
        beyond(offset.y() - otherOffset.y(), OffsetThreshold))
        syncScrollOffset(offset.x(), offset.y(), towards);
}

void WorkspaceSync::syncZoomLevel(double zoom, Direction direction)
{
    if (!state_.syncZoomEnabled || state_.isSyncing)
        return;
    claimGuard();
    if (PdfViewState *view = target(direction))
        view->setZoomLevel(zoom);
}

void WorkspaceSync::syncPage(int page, Direction direction)
{
    if (!state_.syncScrollEnabled || state_.isSyncing || followsContent())
        return;
    // Claimed even when nothing moves, so the offset step waits until both panels report the
    // same page.
    claimGuard();
    const bool towardsSecond = direction == Direction::towardsSecond;
    const int count = towardsSecond ? state_.secondPageCount : state_.firstPageCount;
    const int targetPage = towardsSecond ? state_.secondCurrentPage : state_.firstCurrentPage;
    PdfViewState *view = target(direction);
    if (!view || count < 1 || page < 1)
        return;
    if (page <= count) {
        view->jumpToPage(page);
        return;
    }
    // Beyond the shorter document's end it waits on its own last page rather than where it
    // was; once there it is left alone, so reading on in the longer one does not keep pulling
    // it back to the top of that page.
    if (targetPage != count)
        view->jumpToPage(count);
}

void WorkspaceSync::syncScrollOffset(double x, double y, Direction direction)
{
    if (!state_.syncScrollEnabled || state_.isSyncing)
        return;
    claimGuard();
    const double r = direction == Direction::towardsSecond
                         ? state_.secondWidthFactor / state_.firstWidthFactor
                         : state_.firstWidthFactor / state_.secondWidthFactor;
    if (PdfViewState *view = target(direction))
        view->jumpToOffset(x * r, y * r);
}

void WorkspaceSync::claimGuard()
{
    // Set before the move, whose notifications arrive synchronously. Every claim schedules
    // its own reset, which only writes the flag.
    state_.isSyncing = true;
    QTimer::singleShot(guardMilliseconds_, this, [this] { state_.isSyncing = false; });
}

PdfViewState *WorkspaceSync::target(Direction direction) const
{
    return direction == Direction::towardsSecond ? second_.data() : first_.data();
}

// --- navigation and zoom --------------------------------------------------------------------

int WorkspaceSync::smallerPageCount() const
{
    return std::min(state_.firstPageCount, state_.secondPageCount);
}

bool WorkspaceSync::canGoToPreviousPage() const
{
    return state_.firstCurrentPage >= 2;
}

bool WorkspaceSync::canGoToNextPage() const
{
    return state_.firstCurrentPage < smallerPageCount();
}

void WorkspaceSync::goToPreviousPage()
{
    const int p = state_.firstCurrentPage;
    if (p <= 1)
        return;
    if (followsContent()) { // the second follows the first's move
        if (first_)
            first_->jumpToPage(p - 1);
        return;
    }
    claimGuard();
    if (first_)
        first_->jumpToPage(p - 1);
    if (state_.syncScrollEnabled && state_.secondPageCount >= p - 1 && second_)
        second_->jumpToPage(p - 1);
}

void WorkspaceSync::goToNextPage()
{
    const int p = state_.firstCurrentPage;
    if (p >= smallerPageCount())
        return;
    if (followsContent()) {
        if (first_)
            first_->jumpToPage(p + 1);
        return;
    }
    claimGuard();
    if (first_)
        first_->jumpToPage(p + 1);
    if (state_.syncScrollEnabled && state_.secondPageCount >= p + 1 && second_)
        second_->jumpToPage(p + 1);
}

void WorkspaceSync::zoomIn()
{
    stepZoom(ZoomStep);
}

void WorkspaceSync::zoomOut()
{
    stepZoom(-ZoomStep);
}

void WorkspaceSync::stepZoom(double delta)
{
    PdfViewState *lead =
        state_.syncZoomEnabled || state_.firstPanelActive ? first_.data() : second_.data();
    if (lead)
        setZoom(std::clamp(lead->zoomLevel() + delta, MinZoom, MaxZoom));
}

void WorkspaceSync::fitToScreen()
{
    setZoom(FitZoom);
}

void WorkspaceSync::setZoom(double zoom)
{
    // No guard: the listeners find equal levels and may then align pages or offsets.
    if (state_.syncZoomEnabled) {
        if (first_)
            first_->setZoomLevel(zoom);
        if (second_)
            second_->setZoomLevel(zoom);
    } else if (PdfViewState *active = state_.firstPanelActive ? first_.data() : second_.data()) {
        active->setZoomLevel(zoom);
    }
    Q_EMIT changed();
}

// --- panels ---------------------------------------------------------------------------------

void WorkspaceSync::setFirstPanelActive(bool active)
{
    if (state_.firstPanelActive == active)
        return;
    state_.firstPanelActive = active;
    Q_EMIT changed();
}

void WorkspaceSync::setDividerDragging(bool dragging)
{
    state_.isDividerDragging = dragging;
    Q_EMIT changed();
}

void WorkspaceSync::resizePanels(double dx)
{
    // Each factor is clamped on its own, so once one sits at a bound the other keeps moving
    // until it reaches its own.
    const double d = dx * ResizePerUnit;
    state_.firstWidthFactor =
        std::clamp(state_.firstWidthFactor + d, MinWidthFactor, MaxWidthFactor);
    state_.secondWidthFactor =
        std::clamp(state_.secondWidthFactor - d, MinWidthFactor, MaxWidthFactor);
    Q_EMIT changed();
}

void WorkspaceSync::equalizePanels()
{
    state_.firstWidthFactor = 1.0;
    state_.secondWidthFactor = 1.0;
    Q_EMIT changed();
}

int WorkspaceSync::weight(double widthFactor)
{
    return int(std::lround(widthFactor * 100));
}
