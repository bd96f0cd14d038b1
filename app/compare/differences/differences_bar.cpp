/*
 * Builds the row of comparison buttons and the menu behind the three dots, and paints both from
 * the state of the differences and the scroll sync. Control runs in a loop: a click calls a setter
 * on one of those two objects, and their changed signals lead back to refresh(), which reads the
 * state again and resets texts, icons, tooltips, check marks and enabled states. The bar itself
 * keeps just one piece of state, whether the list is open, and learns it through setListShown().
 * The actions for markups, reviewed copies and colours are created here but get no handler here.
 */
#include "app/compare/differences/differences_bar.h"

#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/tool_buttons.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {
constexpr QRgb DifferencesOn = 0xFFFFA000; // the changed words' amber
constexpr QRgb SwitchedOff = 0xFF9E9E9E;

} // namespace

// The buttons are children of the bar, and the menu with its actions hangs below the more button,
// so the lambdas that capture `this` lose their senders together with the bar.
DifferencesBar::DifferencesBar(WorkspaceDifferences *differences, WorkspaceSync *sync,
                               QWidget *parent)
    : QWidget(parent), differences_(differences), sync_(sync),
      toggle_(makeIconButton(this, QStringLiteral("differencesButton"))),
      previous_(makeIconButton(this, QStringLiteral("previousDifferenceButton"))),
      next_(makeIconButton(this, QStringLiteral("nextDifferenceButton"))),
      hide_(makeIconButton(this, QStringLiteral("hideDifferencesButton"))),
      more_(makeIconButton(this, QStringLiteral("moreActionsButton")))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle_->setCheckable(true);
    for (QToolButton *b : {toggle_, previous_, next_, hide_, more_})
        row->addWidget(b);

    auto *menu = new QMenu(more_);
    menu->setObjectName(QStringLiteral("moreActionsMenu"));
    // An action group is exclusive by default, so checking one alignment unchecks the other. The
    // three kinds further down get a group of their own, which keeps the two choices independent.
    auto *alignment = new QActionGroup(menu);
    // The actions start without text because refresh() fills them in. The constructor therefore
    // has to end with a refresh(), or the menu would open with blank entries.
    byPage_ = menu->addAction(QString());
    byContent_ = menu->addAction(QString());
    for (QAction *a : {byPage_, byContent_}) {
        a->setCheckable(true);
        alignment->addAction(a);
    }
    menu->addSeparator();
    markDifferences_ = menu->addAction(QString());
    markDifferences_->setObjectName(QStringLiteral("markDifferencesAction"));
    saveReviewedCopies_ = menu->addAction(QString());
    saveReviewedCopies_->setObjectName(QStringLiteral("saveReviewedCopiesAction"));
    markupColors_ = menu->addAction(QString());
    markupColors_->setObjectName(QStringLiteral("differenceMarkupColorsAction"));
    menu->addSeparator();
    auto *shown = new QActionGroup(menu);
    showWords_ = menu->addAction(QString());
    showAreas_ = menu->addAction(QString());
    showBoth_ = menu->addAction(QString());
    for (QAction *a : {showWords_, showAreas_, showBoth_}) {
        a->setCheckable(true);
        shown->addAction(a);
    }
    using Shown = WorkspaceDifferences::Shown;
    for (const auto &[action, kind] :
         {std::pair{showWords_, Shown::Words}, std::pair{showAreas_, Shown::Areas},
          std::pair{showBoth_, Shown::Both}}) {
        // `triggered` fires for the user's choice but not for setChecked(), so refresh() can set
        // the check marks without calling setShown() again. `kind = kind` copies the value, which
        // the lambda needs after the loop's temporary list is gone.
        connect(action, &QAction::triggered, differences_,
                [this, kind = kind] { differences_->setShown(kind); });
    }
    more_->setMenu(menu);
    more_->setPopupMode(QToolButton::InstantPopup);
    // The three dots already say that a menu opens.
    more_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));

    // Once on, the count opens the list; switching off is a control of its own.
    connect(toggle_, &QToolButton::clicked, differences_, [this] {
        // The click has already flipped the button's own check mark when this runs. The decision
        // is therefore taken from state().enabled, and refresh() sets the mark from the same
        // value. With `differences_` as the context object the connection ends when the
        // differences are destroyed, so the pointer needs no test here.
        if (differences_->state().enabled)
            Q_EMIT listToggled();
        else
            differences_->setEnabled(true);
    });
    connect(hide_, &QToolButton::clicked, differences_,
            [this] { differences_->setEnabled(false); });
    connect(previous_, &QToolButton::clicked, differences_, &WorkspaceDifferences::previous);
    connect(next_, &QToolButton::clicked, differences_, &WorkspaceDifferences::next);
    connect(byPage_, &QAction::triggered, sync_, [this] { sync_->setAlignByContent(false); });
    // The context object here is the sync, which says nothing about the lifetime of the
    // differences; hence the test of the QPointer before it is used.
    connect(byContent_, &QAction::triggered, sync_, [this] {
        // The map comes from the comparison: start it if nobody has asked yet.
        if (differences_)
            differences_->ensureCompared();
        sync_->setAlignByContent(true);
    });
    // These two connections are what brings a change made elsewhere, such as a step to another
    // difference, into the bar.
    connect(differences_, &WorkspaceDifferences::changed, this, &DifferencesBar::refresh);
    connect(sync_, &WorkspaceSync::changed, this, &DifferencesBar::refresh);
    refresh();
}

void DifferencesBar::setListShown(bool shown)
{
    // refresh() is needed after a change because the tooltip of the switch depends on the flag; an
    // unchanged value skips that work.
    if (listShown_ == shown)
        return;
    listShown_ = shown;
    refresh();
}

void DifferencesBar::refresh()
{
    // The QPointer turns null when the differences are destroyed. The bar then keeps what it last
    // showed.
    if (!differences_)
        return;
    const WorkspaceDifferences::State &s = differences_->state();
    const QColor onSurface = palette().color(QPalette::WindowText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);

    // setChecked() emits `toggled` but not `clicked`, and the handler listens to `clicked`, so
    // this cannot switch the comparison on or open the list.
    toggle_->setChecked(s.enabled);
    toggle_->setIcon(MaterialIcon::icon(QStringLiteral("difference"),
                                        QColor::fromRgba(s.enabled ? DifferencesOn : SwitchedOff)));
    toggle_->setToolTip(!s.enabled   ? AppStrings::showDifferencesTooltip()
                        : listShown_ ? AppStrings::hideDifferencesListTooltip()
                                     : AppStrings::showDifferencesListTooltip());
    // "so far" until every kind shown is compared: the areas can add differences after the
    // words are done.
    const int percent = differences_->percentDone();
    const bool working = s.comparing || (differences_->result() && !differences_->settled());
    // The first branch that matches wins, so the order matters. An error shows only when nothing
    // is running and there is no result to count; reading scans comes before the count; the "so
    // far" texts come before the final ones. `current` is 0-based and negative when no difference
    // is selected: current 4 of 12 is passed as 5 and 12. In the same way 2 scans read of 5 found
    // gives 3 and 5, the scan being read now. No branch matches while the differences are off, and
    // the text stays empty.
    QString text;
    if (s.enabled && s.error && !s.comparing && !differences_->result())
        text = AppStrings::cannotCompareChip(*s.error);
    else if (s.enabled && s.comparing && s.scansRead < s.scansFound)
        text = AppStrings::readingScans(s.scansRead + 1, s.scansFound);
    else if (s.enabled && working && differences_->count() > 0)
        text = s.current >= 0 ? AppStrings::differencePositionSoFar(s.current + 1,
                                                                    differences_->count(), percent)
               : differences_->count() == 1
                   ? AppStrings::oneDifferenceSoFar(percent)
                   : AppStrings::differencesSoFar(differences_->count(), percent);
    else if (s.enabled && working)
        text = AppStrings::comparingProgress(percent);
    else if (s.enabled && differences_->result())
        text = s.current >= 0 ? AppStrings::differencePosition(s.current + 1, differences_->count())
               : differences_->count() == 1 ? AppStrings::oneDifference()
                                            : AppStrings::differenceCount(differences_->count());
    toggle_->setText(text);
    // Without text the button shrinks to its icon, so no gap is left beside it.
    toggle_->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);

    hide_->setVisible(s.enabled);
    hide_->setIcon(MaterialIcon::icon(QStringLiteral("visibility_off"), onSurface));
    hide_->setToolTip(AppStrings::hideDifferencesTooltip());
    previous_->setVisible(s.enabled);
    next_->setVisible(s.enabled);
    // Visible and enabled are separate: the arrows stay in the row while the differences are on
    // and turn grey when there is nothing to step to. That is why their icons also get the
    // disabled colour.
    previous_->setEnabled(differences_->canStep());
    next_->setEnabled(differences_->canStep());
    previous_->setIcon(
        MaterialIcon::icon(QStringLiteral("keyboard_arrow_up"), onSurface, disabled));
    next_->setIcon(MaterialIcon::icon(QStringLiteral("keyboard_arrow_down"), onSurface, disabled));
    previous_->setToolTip(AppStrings::previousDifferenceTooltip());
    next_->setToolTip(AppStrings::nextDifferenceTooltip());

    more_->setIcon(MaterialIcon::icon(QStringLiteral("more_vert"), onSurface));
    more_->setToolTip(AppStrings::moreActionsTooltip());
    byPage_->setText(AppStrings::alignByPage());
    byContent_->setText(AppStrings::alignByContent());
    showWords_->setText(AppStrings::showWordDifferences());
    showAreas_->setText(AppStrings::showChangedAreas());
    showBoth_->setText(AppStrings::showWordsAndAreas());
    if (differences_) {
        const WorkspaceDifferences::Shown shown = differences_->state().shown;
        showWords_->setChecked(shown == WorkspaceDifferences::Shown::Words);
        showAreas_->setChecked(shown == WorkspaceDifferences::Shown::Areas);
        showBoth_->setChecked(shown == WorkspaceDifferences::Shown::Both);
    }
    // Both marks follow the sync and not the last click, so a change of alignment made elsewhere
    // shows here too.
    byContent_->setChecked(sync_->state().alignByContent);
    byPage_->setChecked(!sync_->state().alignByContent);
    markDifferences_->setText(AppStrings::markDifferencesAction());
    saveReviewedCopies_->setText(AppStrings::saveReviewedCopiesAction());
    // Nothing to mark or copy once the comparison failed; the switch says why.
    const bool failed = differences_ && differences_->state().error &&
                        !differences_->state().comparing && !differences_->result();
    // `failed` needs an error, no running comparison and no result. An error next to a usable
    // result, or during a new attempt, leaves both actions enabled.
    markDifferences_->setEnabled(!failed);
    saveReviewedCopies_->setEnabled(!failed);
    markupColors_->setText(AppStrings::differenceMarkupColorsAction());
}
