// The workspace's differences: the switch, their list, the overview strips, the explanations
// over the tinted words, stepping and the alignment by content.
#include "app/compare/workspace/comparison_workspace.h"

#include "app/compare/differences/difference_hover.h"
#include "app/compare/differences/difference_review.h"
#include "app/compare/differences/differences_bar.h"
#include "app/compare/differences/differences_panel.h"
#include "app/compare/differences/differences_strip.h"
#include "app/compare/differences/overlay_view.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/top_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>

// Builds everything around one WorkspaceDifferences object, created first because the bar,
// overlay, list, strips, hover and review all take it as an argument. The viewers, panels,
// controllers, sync_, topBar_ and body_ must exist before the call, since they are used or handed
// on here. The bar's actions and the F3 keys reach review_ and differences_, whose signals then
// come back to update the list, sync_ and the messages. Whether the list is open is kept in
// state_, and refresh() carries a change of it to the page.
void ComparisonWorkspace::buildDifferences()
{
    differences_ = new WorkspaceDifferences(firstViewer_, secondViewer_, sync_.get(),
                                            services_.preferences, this);
    differencesBar_ = new DifferencesBar(differences_, sync_.get(), topBar_);
    differencesBar_->setObjectName(QStringLiteral("differencesBar"));
    topBar_->addActionWidget(differencesBar_);
    overlay_ = new OverlayView(firstViewer_, secondViewer_, differences_, services_.settings);
    topBar_->addActionWidget(overlay_->toggleButton());
    // While the overlay covers the second panel it shows both files: its header says so.
    connect(overlay_, &OverlayView::shownChanged, this, [this](bool shown) {
        // The plain name comes back from secondName_, not from the label's former text, so
        // repeated switching cannot pile up titles.
        secondNameLabel_->setText(shown ? AppStrings::overlayPanelTitle(firstName_, secondName_)
                                        : secondName_);
    });

    differencesPanel_ = new DifferencesPanel(differences_, this);
    differencesPanel_->setFixedWidth(AnnotationPanelWidth);
    differencesPanel_->setProperty("card", true);
    body_->addWidget(differencesPanel_);
    // The bar's button and the panel's close request share one slot that flips the flag, so both
    // depend on state_ matching what is on screen.
    connect(differencesBar_, &DifferencesBar::listToggled, this,
            &ComparisonWorkspace::toggleDifferencesList);
    connect(differencesPanel_, &DifferencesPanel::closeRequested, this,
            &ComparisonWorkspace::toggleDifferencesList);
    // The list goes with the differences it shows.
    connect(differences_, &WorkspaceDifferences::changed, this, [this] {
        // With the list closed or the differences still on, there is nothing to hide and the page
        // is not rebuilt.
        if (state_.showDifferencesList && !differences_->state().enabled) {
            state_.showDifferencesList = false;
            refresh();
        }
    });
    firstStrip_ = new DifferencesStrip(differences_, firstViewer_, true);
    secondStrip_ = new DifferencesStrip(differences_, secondViewer_, false);
    firstPanel_->setOverviewStrip(firstStrip_);
    secondPanel_->setOverviewStrip(secondStrip_);
    differenceHover_ = new DifferenceHover(differences_, firstViewer_, secondViewer_, this);
    review_ = new DifferenceReview(this, differences_, firstController_.get(),
                                   secondController_.get(), services_.preferences,
                                   services_.fileChooser, services_.writer(), this);
    // The lambda drops the checked flag that triggered carries, so it never reaches
    // markDifferences as an argument.
    connect(differencesBar_->markDifferencesAction(), &QAction::triggered, review_,
            [this] { review_->markDifferences(); });
    connect(differencesBar_->saveReviewedCopiesAction(), &QAction::triggered, review_,
            &DifferenceReview::saveReviewedCopies);
    connect(differencesBar_->markupColorsAction(), &QAction::triggered, review_,
            &DifferenceReview::chooseColors);

    auto *next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    auto *previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    // Window-wide while the workspace is shown, like the zoom keys.
    for (QShortcut *s : {next, previous})
        s->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, differences_, &WorkspaceDifferences::next);
    connect(previous, &QShortcut::activated, differences_, &WorkspaceDifferences::previous);

    // The result goes to sync_ whether or not the differences are switched on: restorePlace can
    // ask for a comparison for the alignment alone.
    connect(differences_, &WorkspaceDifferences::compared, this,
            [this] { sync_->setComparison(differences_->result()); });
    // "No differences" only once the areas said so too.
    connect(differences_, &WorkspaceDifferences::settledChanged, this, [this] {
        // After a comparison run only for the alignment the differences are off, and a message
        // about them would answer a question the user did not ask.
        if (differences_->state().enabled && differences_->count() == 0)
            MessageOverlay::show(this, AppStrings::noDifferencesMessage(),
                                 QColor::fromRgba(MessageOverlay::Green), ToggleMessageMilliseconds,
                                 QStringLiteral("check_circle"));
    });
    connect(differences_, &WorkspaceDifferences::failed, this, [this](const QString &message) {
        MessageOverlay::show(this, AppStrings::comparisonFailedMessage(message),
                             QColor::fromRgba(MessageOverlay::Orange), ToggleMessageMilliseconds,
                             QStringLiteral("error"));
    });
}

// The list and the annotation panel share one place, so opening the list closes the other. With
// the annotation panel open, a first call leaves only the list, and a second leaves neither: the
// annotation panel does not come back by itself. Both flags are settled before refresh(), which
// therefore never sees them both set by this call.
void ComparisonWorkspace::toggleDifferencesList()
{
    state_.showDifferencesList = !state_.showDifferencesList;
    if (state_.showDifferencesList)
        state_.showAnnotationPanel = false;
    refresh();
}
