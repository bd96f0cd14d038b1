// Where the user is in a comparison, read for the history and restored from it.
#include "app/compare/workspace/comparison_workspace.h"

#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/workspace_sync.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"

#include <QTimer>

namespace {
// The pause between two attempts of applyPlace while a viewport has no size; attempts go on until
// both have one or no place is pending.
constexpr int LayoutRetryMilliseconds = 50;
} // namespace

// Empty when a document has no pages yet and no restore is pending. One loaded document is not
// enough, as a place describes both views.
std::optional<ComparisonPlace> ComparisonWorkspace::place() const
{
    const PdfViewState &first = firstController_->view();
    const PdfViewState &second = secondController_->view();
    if (first.pageCount() == 0 || second.pageCount() == 0)
        return pendingPlace_; // not there yet: what was asked for still holds
    ComparisonPlace place;
    place.first = ViewPlace::of(first);
    place.second = ViewPlace::of(second);
    const WorkspaceSync::State &s = sync_->state();
    place.syncScroll = s.syncScrollEnabled;
    place.syncZoom = s.syncZoomEnabled;
    place.alignByContent = s.alignByContent;
    // Without differences_ these fields keep the defaults of ComparisonPlace.
    if (differences_) {
        place.differences = differences_->state().enabled;
        switch (differences_->state().shown) {
        case WorkspaceDifferences::Shown::Words:
            // restorePlace compares against these same words; a word changed only here would come
            // back as Both, its fallback.
            place.shown = QStringLiteral("words");
            break;
        case WorkspaceDifferences::Shown::Areas:
            place.shown = QStringLiteral("areas");
            break;
        case WorkspaceDifferences::Shown::Both:
            place.shown = QStringLiteral("both");
            break;
        }
    }
    return place;
}

void ComparisonWorkspace::restorePlace(const ComparisonPlace &place)
{
    // The switches can only be flipped here, so each is compared first: stored on and already on
    // means no call, where a blind toggle would turn it off.
    if (sync_->state().syncScrollEnabled != place.syncScroll)
        sync_->toggleSyncScroll();
    if (sync_->state().syncZoomEnabled != place.syncZoom)
        sync_->toggleSyncZoom();
    if (differences_) {
        differences_->setShown(
            place.shown == QLatin1String("words")   ? WorkspaceDifferences::Shown::Words
            : place.shown == QLatin1String("areas") ? WorkspaceDifferences::Shown::Areas
                                                    : WorkspaceDifferences::Shown::Both);
        if (place.differences)
            differences_->setEnabled(true);
        // The alignment needs a comparison result even when the differences themselves stay off.
        if (place.alignByContent)
            differences_->ensureCompared();
    }
    sync_->setAlignByContent(place.alignByContent);
    pendingPlace_ = place;
    // A second restorePlace must not connect the slot twice. Qt can detect the duplicate only
    // because the slot is a member function; with a lambda it could not.
    for (PdfViewerController *c : {firstController_.get(), secondController_.get()})
        connect(c, &PdfViewerController::documentLoaded, this, &ComparisonWorkspace::applyPlace,
                Qt::UniqueConnection);
    // Documents that are already loaded may not announce themselves again, so the first attempt is
    // made at once.
    applyPlace();
}

void ComparisonWorkspace::applyPlace()
{
    // Later loads and leftover timers end here, so a place is applied once and does not pull the
    // user back after a reload.
    if (!pendingPlace_)
        return;
    PdfViewState &first = firstController_->view();
    PdfViewState &second = secondController_->view();
    if (first.pageCount() == 0 || second.pageCount() == 0)
        return; // documentLoaded calls again
    if (first.viewportSize().isEmpty() || second.viewportSize().isEmpty()) {
        // Laid out for a viewport not shown yet: once it has its size.
        QTimer::singleShot(LayoutRetryMilliseconds, this, &ComparisonWorkspace::applyPlace);
        return;
    }
    // Emptied before the views are touched, so a call arriving meanwhile finds nothing to apply.
    const ComparisonPlace place = *std::exchange(pendingPlace_, std::nullopt);
    // Both views are prepared before either is moved, and one call then takes both to their
    // offsets.
    const QPointF firstOffset = place.first.prepare(first);
    const QPointF secondOffset = place.second.prepare(second);
    sync_->jumpBoth(firstOffset, secondOffset);
}
