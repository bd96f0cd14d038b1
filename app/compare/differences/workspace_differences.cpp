/*
 * Runs the comparison of the two open documents and turns what it finds into state, tints and
 * jumps in both viewers. The words come first, as partial lists and then a final result; only
 * after that are page pairs searched for changed areas. mergeAreas joins the two as the user's
 * choice of words, areas or both asks, and differences() hands out the list in force. The current
 * difference is an index into that list, so code that changes the list has to find the index again
 * or reset it. Observers follow along by the changed signal.
 */
#include "app/compare/differences/workspace_differences.h"

#include "app/compare/workspace/scan_reading.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "platform/diff/area_differences.h"
#include "platform/diff/document_comparison.h"
#include "platform/diff/document_visual_comparison.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/services/preferences_store.h"

#include <QTimer>

#include <algorithm>

using tandrel::diff::ComparisonResult;
using tandrel::diff::DifferenceKind;
using tandrel::diff::DocumentComparison;

namespace {
// Where a revealed difference lands: this share of the viewport's height from its top.
constexpr double RevealFromTop = 0.3;
// The space left beside a difference when the view has to move sideways to show it.
constexpr double RevealMargin = 24.0;
// Compared first: the page shown and its neighbours, enough of them that the other panel's
// range still holds the same text where a few pages were removed or added before it.
constexpr int FocusPagesBefore = 8;
constexpr int FocusPagesAfter = 12;
} // namespace

WorkspaceDifferences::WorkspaceDifferences(PdfViewer *first, PdfViewer *second, WorkspaceSync *sync,
                                           std::shared_ptr<PreferencesStore> preferences,
                                           QObject *parent)
    : QObject(parent), first_(first), second_(second), sync_(sync),
      preferences_(std::move(preferences)), comparison_(std::make_unique<DocumentComparison>()),
      visual_(std::make_unique<tandrel::diff::DocumentVisualComparison>()), flash_(new QTimer(this))
{
    // Without a store, or with any other stored text, the default stays.
    if (preferences_) {
        try {
            const auto shown = preferences_->readString(QString::fromLatin1(ShownKey));
            if (shown == QLatin1String("words"))
                state_.shown = Shown::Words;
            else if (shown == QLatin1String("areas"))
                state_.shown = Shown::Areas;
        } catch (const std::exception &) {
            // A value of another kind: the default.
        }
    }
    // Each step of the flash starts the timer again itself, so the flash ends by simply not doing
    // so.
    flash_->setSingleShot(true);
    connect(flash_, &QTimer::timeout, this, &WorkspaceDifferences::flashStep);
    for (PdfViewer *viewer : {first, second}) {
        connect(viewer->controller(), &PdfViewerController::documentLoaded, this,
                &WorkspaceDifferences::startIfReady);
        // A document that cannot be read means no comparison: the switch says why instead of
        // waiting for ever. A later successful load (a password given) starts it after all.
        connect(viewer, &PdfViewer::loadFailed, this, [this](const QString &error) {
            // A result, or a comparison under way, outweighs a failed load: the error is noted
            // only while there is neither.
            if (result_ || state_.comparing)
                return;
            state_.error = error;
            Q_EMIT changed();
        });
    }
    connect(comparison_.get(), &DocumentComparison::progress, this, [this](int read, int total) {
        // These replace the total set at the start, and percentDone works from them.
        state_.pagesRead = read;
        state_.pageTotal = total;
        Q_EMIT changed();
    });
    connect(comparison_.get(), &DocumentComparison::scansRead, this, [this](int read, int found) {
        // The two reading threads report in turn; a report may overtake the one before.
        state_.scansRead = std::max(state_.scansRead, read);
        state_.scansFound = std::max(state_.scansFound, found);
        Q_EMIT changed();
    });
    connect(comparison_.get(), &DocumentComparison::partial, this,
            [this](std::shared_ptr<const ComparisonResult> known) {
                // A partial list replaces the one before; it is not added to it.
                takeDifferences(std::move(known), false);
            });
    connect(comparison_.get(), &DocumentComparison::finished, this,
            [this](std::shared_ptr<const ComparisonResult> result) {
                // Cleared before the differences are taken, because that already emits changed and
                // its receivers should see the comparison as over.
                state_.comparing = false;
                takeDifferences(std::move(result), true);
                Q_EMIT compared();
                // Has to follow takeDifferences, which sets the result the areas are searched
                // with. The question below comes last because areas may be running by now; in that
                // case the end of their search asks it again.
                startAreas();
                if (settled())
                    Q_EMIT settledChanged();
            });
    connect(visual_.get(), &tandrel::diff::DocumentVisualComparison::pairCompared, this,
            &WorkspaceDifferences::takeAreas);
    connect(visual_.get(), &tandrel::diff::DocumentVisualComparison::finished, this, [this] {
        state_.comparingAreas = false;
        // Keeps startAreas from searching again when the differences are switched off and on.
        areasComplete_ = true;
        Q_EMIT changed();
        if (settled())
            Q_EMIT settledChanged();
    });
    // An area that cannot be drawn takes nothing from the words' differences already shown.
    // No more areas come after a failure either, so the count is as final as it gets.
    connect(visual_.get(), &tandrel::diff::DocumentVisualComparison::failed, this, [this] {
        state_.comparingAreas = false;
        areasComplete_ = true;
        Q_EMIT changed();
        if (settled())
            Q_EMIT settledChanged();
    });
    connect(comparison_.get(), &DocumentComparison::failed, this, [this](const QString &message) {
        state_.comparing = false;
        state_.error = message;
        // Nothing partial stays beside an error. With no final result either, applyTints finds
        // nothing to show and clears the tints.
        known_.reset();
        state_.current = -1;
        applyTints();
        Q_EMIT failed(message);
        Q_EMIT changed();
    });
}

WorkspaceDifferences::~WorkspaceDifferences() = default; // the comparison cancels itself

// The two stages are counted one after the other, each from 0. The areas stop at 99, so 100 is
// reported only once everything is settled: 45 of 60 give 75, and 60 of 60 still give 99.
int WorkspaceDifferences::percentDone() const
{
    if (state_.comparing)
        return state_.pageTotal > 0 ? state_.pagesRead * 100 / state_.pageTotal : 0;
    if (state_.comparingAreas && state_.areaTotal > 0)
        return std::min(99, state_.areasRead * 100 / state_.areaTotal);
    return settled() ? 100 : 0;
}

void WorkspaceDifferences::setEnabled(bool on)
{
    if (state_.enabled == on)
        return;
    // Set first, since startAreas returns at once while the differences are off.
    state_.enabled = on;
    if (on) {
        // Both calls are harmless when there is nothing to do. If the words are not compared yet,
        // startAreas returns and is called again when they are.
        ensureCompared();
        startAreas();
    } else {
        // Switched off: the pictures stop being drawn at once; what was found is kept.
        visual_->cancel();
        // startAreas refuses to run while this is set, so it has to fall with the cancelling for a
        // later switch-on to carry on.
        state_.comparingAreas = false;
    }
    applyTints();
    Q_EMIT changed();
}

void WorkspaceDifferences::ensureCompared()
{
    // The wish stays noted, so a document loaded later starts the comparison without another call.
    wanted_ = true;
    startIfReady();
}

void WorkspaceDifferences::startIfReady()
{
    // This can be called at any time. With a result or a running comparison nothing starts again;
    // after a failure neither is there, so the next load or the next request tries once more.
    if (!wanted_ || result_ || state_.comparing || !first_ || !second_)
        return;
    const auto a = first_->controller()->document();
    const auto b = second_->controller()->document();
    if (!a || !b)
        return; // starts on the second documentLoaded
    // Set before the start, so that a second call on the way is turned away.
    state_.comparing = true;
    state_.error.reset();
    state_.pagesRead = 0;
    // Both documents count, which gives the percentage a total before the first progress report.
    state_.pageTotal = a->pageCount() + b->pageCount();
    state_.scansRead = state_.scansFound = 0;
    // The pages on screen and their neighbours first.
    tandrel::diff::WindowOptions options;
    // Pages without text are read in the interface's language and English, and what was read is
    // kept in the user's cache folder.
    options.scans = scanReadingOptions(preferences_.get());
    // With page 5 shown, the index is 4 and the range goes from 0 to 17. The lower end is cut off
    // at 0, the upper end is not limited to the page count here.
    const auto around = [](const PdfViewState &view, int *from, int *to, int *at) {
        const int page = view.currentPage() - 1;
        *from = std::max(0, page - FocusPagesBefore);
        *to = page + 1 + FocusPagesAfter;
        *at = std::max(0, page);
    };
    around(first_->controller()->view(), &options.focus.firstFrom, &options.focus.firstTo,
           &options.focus.firstAt);
    around(second_->controller()->view(), &options.focus.secondFrom, &options.focus.secondTo,
           &options.focus.secondAt);
    // The text is read through the panels' own documents: a read-only copy of each keeps
    // their threads free for drawing, but it loads the fonts and objects a second time and
    // measured a higher peak of memory and more CPU time for the same result.
    comparison_->start(a, b, options);
    Q_EMIT changed();
}

// The joined list comes first, then the final result, then the partial one, then an empty list
// that lives on. The reference holds only until the results or the areas change, so a difference
// needed beyond that has to be copied.
const QVector<tandrel::diff::Difference> &WorkspaceDifferences::differences() const
{
    static const QVector<tandrel::diff::Difference> none;
    if (merged_)
        return merged_->differences;
    return result_ ? result_->differences : known_ ? known_->differences : none;
}

void WorkspaceDifferences::takeDifferences(std::shared_ptr<const ComparisonResult> result,
                                           bool final)
{
    // The difference shown last keeps its place in the longer list.
    std::optional<tandrel::diff::Difference> current;
    // A copy, because the list it lies in may be gone after the next lines.
    if (state_.current >= 0 && state_.current < count())
        current = differences()[state_.current];
    if (final) {
        result_ = std::move(result);
        known_.reset();
    } else {
        known_ = std::move(result);
    }
    // Comes before the search, as differences() prefers the joined list, which would otherwise
    // still be the old one.
    mergeAreas();
    if (current) {
        const QVector<tandrel::diff::Difference> &now = differences();
        // A difference carries no number of its own here, so it is recognised by its kind and its
        // place on both sides.
        const auto same = [&](const tandrel::diff::Difference &d) {
            return d.kind == current->kind && d.first.page == current->first.page &&
                   d.first.at == current->first.at && d.second.page == current->second.page &&
                   d.second.at == current->second.at;
        };
        const auto it = std::find_if(now.begin(), now.end(), same);
        // When it is not found, the index stays where it was but within the list: index 7 in a
        // list of 5 becomes 4, and in an empty list -1.
        state_.current =
            it != now.end() ? int(it - now.begin()) : std::min(state_.current, int(now.size()) - 1);
    } else {
        state_.current = -1;
    }
    applyTints();
    Q_EMIT changed();
}

QVector<PageTint>
WorkspaceDifferences::tintsFor(const QVector<tandrel::diff::Difference> &differences, bool first)
{
    QVector<PageTint> tints;
    for (const tandrel::diff::Difference &d : differences) {
        // Areas are outlined and not filled, so the page under them keeps its colours.
        if (d.kind == DifferenceKind::ChangedArea) {
            for (const tandrel::diff::DifferenceBox &box : first ? d.first.boxes : d.second.boxes)
                tints.append({box.page, box.rect, Qt::transparent, QColor::fromRgba(AreaOutline)});
            continue;
        }
        // Apart from the changed kinds the side decides the colour, not the kind: boxes in the
        // first document get the deleted tint, those in the second the inserted one. A side
        // without boxes adds nothing.
        const bool changed =
            d.kind == DifferenceKind::Changed || d.kind == DifferenceKind::FormatChanged;
        const QColor color = QColor::fromRgba(changed ? ChangedTint
                                              : first ? DeletedTint
                                                      : InsertedTint);
        for (const tandrel::diff::DifferenceBox &box : first ? d.first.boxes : d.second.boxes)
            tints.append({box.page, box.rect, color});
    }
    return tints;
}

void WorkspaceDifferences::applyTints()
{
    // A partial list is enough to show tints, so they appear while the comparison is still
    // running.
    const bool show = state_.enabled && (result_ || known_);
    for (bool first : {true, false}) {
        PdfViewer *viewer = first ? first_.data() : second_.data();
        if (!viewer)
            continue;
        if (show)
            viewer->setTints(QString::fromLatin1(TintLayer), tintsFor(differences(), first));
        else
            viewer->clearTints(QString::fromLatin1(TintLayer));
        if (!show)
            viewer->clearTints(QString::fromLatin1(FocusLayer));
    }
    // Otherwise the next tick could put the flash back on pages that were just cleared.
    if (!show)
        flash_->stop();
    // The outline has a layer of its own, so stepping to another difference does not have to build
    // all the tints again.
    applyCurrent();
}

void WorkspaceDifferences::applyCurrent()
{
    const bool show = state_.enabled && state_.current >= 0 && state_.current < count();
    for (bool first : {true, false}) {
        PdfViewer *viewer = first ? first_.data() : second_.data();
        if (!viewer)
            continue;
        // Stays empty when there is nothing current, and setting the empty list takes the old
        // outline away.
        QVector<PageTint> tints;
        if (show) {
            const tandrel::diff::DifferenceSide &side =
                first ? differences()[state_.current].first : differences()[state_.current].second;
            const QColor outline = QColor::fromRgba(CurrentOutline);
            for (const tandrel::diff::DifferenceBox &box : side.boxes)
                tints.append({box.page, box.rect, Qt::transparent, outline});
            // The place is widened by one on each side, because it may have no width at all: from
            // 100 to 100 it becomes 99 to 101.
            if (side.boxes.isEmpty()) // where the other side's words would go
                tints.append({side.page, side.at.adjusted(-1, 0, 1, 0), outline, outline});
        }
        viewer->setTints(QString::fromLatin1(CurrentLayer), tints);
    }
}

void WorkspaceDifferences::next()
{
    // Steps round the end: after index 4 of 5 comes 0. With nothing current it begins at the
    // first.
    if (canStep())
        goTo(state_.current < 0 ? 0 : (state_.current + 1) % count());
}

void WorkspaceDifferences::previous()
{
    // Both no current difference and the first one lead to the last.
    if (canStep())
        goTo(state_.current <= 0 ? count() - 1 : state_.current - 1);
}

// An index outside the list is ignored. Going to the current difference again is allowed and
// repeats the jump and the flash.
void WorkspaceDifferences::goTo(int index)
{
    if (index < 0 || index >= count() || !first_ || !second_)
        return;
    state_.current = index;
    const tandrel::diff::Difference &d = differences()[index];
    PdfViewState *a = &first_->controller()->view();
    PdfViewState *b = &second_->controller()->view();
    // In a viewport 1000 high, a difference at 5000 gives the offset 4700, which leaves 300 above
    // it. Sideways the view moves only if the difference is not wholly visible. The width is
    // multiplied by the scale because the rectangle is in page units and the offset is not.
    const auto offsetFor = [](PdfViewState *v, int page, const QRectF &rect) {
        const QPointF at = v->layout().pageToContent(page, rect.topLeft());
        const double width = rect.width() * v->layout().scale();
        QPointF offset = v->scrollOffset();
        offset.setY(at.y() - v->viewportSize().height() * RevealFromTop);
        if (at.x() < offset.x() || at.x() + width > offset.x() + v->viewportSize().width())
            offset.setX(at.x() - RevealMargin);
        return offset;
    };
    // Both targets are worked out before either view moves, so that the first jump cannot
    // influence the second.
    const QPointF firstOffset = offsetFor(a, d.first.page, d.first.at);
    const QPointF secondOffset = offsetFor(b, d.second.page, d.second.at);
    if (sync_)
        sync_->jumpBoth(firstOffset, secondOffset);
    else {
        a->jumpToOffset(firstOffset);
        b->jumpToOffset(secondOffset);
    }
    applyCurrent();
    // A flash still running for another difference starts over: the phase goes back to 0, and
    // starting a running timer resets it.
    flashPhase_ = 0;
    flashStep();
    Q_EMIT changed();
}

void WorkspaceDifferences::flashStep()
{
    // The list can have changed since the last tick, so the index is checked each time.
    if (state_.current < 0 || state_.current >= count() || !first_ || !second_)
        return;
    const tandrel::diff::Difference &d = differences()[state_.current];
    // Even phases are lit, odd ones dark. Were there 4 phases, 0 and 2 would be lit and 1 and 3
    // dark.
    const bool on = flashPhase_ % 2 == 0 && flashPhase_ < FlashPhases;
    const QColor color = QColor::fromRgba(FocusTint);
    for (bool first : {true, false}) {
        const tandrel::diff::DifferenceSide &side = first ? d.first : d.second;
        QVector<PageTint> tints;
        if (on) {
            for (const tandrel::diff::DifferenceBox &box : side.boxes)
                tints.append({box.page, box.rect, color});
            if (side.boxes.isEmpty()) // where the other side's words would go
                tints.append({side.page, side.at.adjusted(-1, 0, 1, 0), color});
        }
        (first ? first_ : second_)->setTints(QString::fromLatin1(FocusLayer), tints);
    }
    // Runs one step beyond the last phase. That step is dark whatever the count, so no flash tint
    // stays behind.
    if (++flashPhase_ <= FlashPhases)
        flash_->start(flashMilliseconds_);
}

void WorkspaceDifferences::startAreas()
{
    // Called from several places, this starts only when everything is there: switched on, areas
    // wanted, the words' result final, and no search finished or running.
    if (!state_.enabled || state_.shown == Shown::Words || !result_ || areasComplete_ ||
        state_.comparingAreas || !first_ || !second_)
        return;
    const auto a = first_->controller()->document();
    const auto b = second_->controller()->document();
    if (!a || !b)
        return;
    const int page = first_->controller()->view().currentPage() - 1;
    state_.comparingAreas = true;
    // Progress is counted in pages of the first document, with at least 1 as the total.
    state_.areaTotal = std::max(1, result_->firstPageCount);
    // Pairs finished before a cancelled search count as done and are handed to the new one: after
    // 12 of 40 it goes on from 12. The cap is for lists with more pairs than the first document
    // has pages.
    state_.areasRead = std::min(int(areasDone_.size()), state_.areaTotal);
    visual_->start(a, b, result_, std::max(0, page - FocusPagesBefore), page + 1 + FocusPagesAfter,
                   areasDone_);
    Q_EMIT changed();
}

void WorkspaceDifferences::takeAreas(tandrel::diff::PagePair pair,
                                     const QVector<tandrel::diff::VisualRegion> &regions)
{
    // Noted before the regions are looked at, since a pair without any is finished too.
    areasDone_.append(pair);
    state_.areasRead = std::min(int(areasDone_.size()), state_.areaTotal);
    if (regions.isEmpty()) {
        // The list is the same, so neither joining nor tinting is needed.
        Q_EMIT changed(); // the progress moved on
        return;
    }
    std::optional<tandrel::diff::Difference> current;
    // Copied for the same reason as in takeDifferences: joining replaces the list.
    if (state_.current >= 0 && state_.current < count())
        current = differences()[state_.current];
    for (const tandrel::diff::VisualRegion &r : regions)
        areas_.append(tandrel::diff::areaDifference(r));
    mergeAreas();
    if (current) {
        const QVector<tandrel::diff::Difference> &now = differences();
        const auto it = std::find_if(now.begin(), now.end(), [&](const auto &d) {
            return d.kind == current->kind && d.first.page == current->first.page &&
                   d.first.at == current->first.at && d.second.page == current->second.page &&
                   d.second.at == current->second.at;
        });
        // Areas can land before the current difference: two of them there move its index from 5 to
        // 7.
        if (it != now.end())
            state_.current = int(it - now.begin());
    }
    applyTints();
    Q_EMIT changed();
}

void WorkspaceDifferences::mergeAreas()
{
    // Dropped first, so that with both kinds wanted and no areas found differences() falls back to
    // the words' own list, without a copy of it.
    merged_.reset();
    if (areas_.isEmpty() && state_.shown == Shown::Both)
        return;
    // The whole result is copied and only its differences are replaced, so the page counts and the
    // page map stay available in the joined one.
    auto merged = std::make_shared<ComparisonResult>(result_  ? *result_
                                                     : known_ ? *known_
                                                              : ComparisonResult());
    merged->differences.clear();
    static const QVector<tandrel::diff::Difference> none;
    const QVector<tandrel::diff::Difference> &words = state_.shown == Shown::Areas ? none
                                                      : result_ ? result_->differences
                                                      : known_  ? known_->differences
                                                                : none;
    // The kind not wanted goes in as an empty list. What was found stays in areas_ and the
    // results, so changing the choice back needs no new comparison.
    merged->differences =
        tandrel::diff::withAreas(words, state_.shown == Shown::Words ? none : areas_);
    // A new object each time, so whoever still holds the earlier one keeps it unchanged.
    merged_ = std::move(merged);
}

int WorkspaceDifferences::pairedPage(int firstPage, int secondCount) const
{
    // The words' page map is asked first; a negative entry there means no partner. Then come the
    // pairs the area search has finished.
    if (result_ && firstPage >= 0 && firstPage < result_->firstToSecondPage.size() &&
        result_->firstToSecondPage[firstPage] >= 0)
        return result_->firstToSecondPage[firstPage];
    for (const tandrel::diff::PagePair &pair : areasDone_) {
        if (pair.first == firstPage)
            return pair.second;
    }
    // Without a known partner the same number is taken, within the document: index 9 with 7 pages
    // gives 6. The inner limit keeps the range valid when there are no pages.
    return std::clamp(firstPage, 0, std::max(0, secondCount - 1));
}

void WorkspaceDifferences::setShown(Shown shown)
{
    if (state_.shown == shown)
        return;
    state_.shown = shown;
    // The index belongs to the list of the old choice and would point at something else in the new
    // one.
    state_.current = -1;
    // Areas found so far are kept. Choosing them again shows them at once, and startAreas below
    // goes on with the remaining pairs.
    if (shown == Shown::Words) {
        visual_->cancel();
        state_.comparingAreas = false;
    }
    // Reads the new choice, so it has to come after state_.shown is set, and before the tints,
    // which draw the joined list.
    mergeAreas();
    startAreas();
    applyTints();
    if (preferences_) {
        const QString name = shown == Shown::Words   ? QStringLiteral("words")
                             : shown == Shown::Areas ? QStringLiteral("areas")
                                                     : QStringLiteral("both");
        // The outcome of the write is not used: the choice already applies to this workspace.
        preferences_->writeString(QString::fromLatin1(ShownKey), name, this, [](bool) {});
    }
    Q_EMIT changed();
}
