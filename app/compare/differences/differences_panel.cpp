/*
 * Builds the panel's widgets once and refills them from the workspace's state. Each changed signal
 * runs refresh, which hands the known differences to the list model, rewrites the title, the
 * summary with its progress and the empty text, and ends in followCurrent, which puts the
 * selection on the current difference. A click in the list only calls goTo with the row; the
 * selection then comes back by the same changed signal, as it does when stepping by key.
 */
#include "app/compare/differences/differences_panel.h"

#include "app/compare/differences/differences_list_model.h"
#include "app/compare/differences/workspace_differences.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>

// The labels, the button and the list are made without a parent: the two layouts give them one as
// they are added, and that parent then deletes them.
DifferencesPanel::DifferencesPanel(WorkspaceDifferences *differences, QWidget *parent)
    : QFrame(parent), differences_(differences), model_(new DifferencesListModel(this)),
      icon_(new QLabel), title_(new QLabel), close_(new QToolButton), summary_(new QLabel),
      list_(new QListView), empty_(new QLabel)
{
    setObjectName(QStringLiteral("differencesPanel"));
    setAttribute(Qt::WA_StyledBackground, true);

    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("differencesPanelHeader"));
    band->setAttribute(Qt::WA_StyledBackground, true);
    band->setStyleSheet(QStringLiteral("QFrame#differencesPanelHeader {"
                                       " background-color: palette(alternate-base); }"));
    auto *bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(16, 10, 8, 10);
    bandRow->setSpacing(8);
    title_->setObjectName(QStringLiteral("differencesPanelTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    close_->setObjectName(QStringLiteral("closeDifferencesListButton"));
    close_->setAutoRaise(true);
    connect(close_, &QToolButton::clicked, this, &DifferencesPanel::closeRequested);
    bandRow->addWidget(icon_);
    bandRow->addWidget(title_, 1);
    bandRow->addWidget(close_);

    summary_->setObjectName(QStringLiteral("differencesSummary"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    summary_->setProperty("secondary", true);
    summary_->setContentsMargins(16, 8, 16, 4);

    list_->setObjectName(QStringLiteral("differencesList"));
    list_->setModel(model_);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true); // no measuring of every row on large lists
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setSpacing(2);
    // A click and Enter both go there; on styles that activate on a single click the two
    // signals come together, and going to the same difference twice changes nothing.
    const auto go = [this](const QModelIndex &index) {
        // The pointer turns null when the workspace's object is destroyed, so a late click does
        // nothing. A row needs no translation, as it is the index of its difference.
        if (differences_ && index.isValid())
            differences_->goTo(index.row());
    };
    connect(list_, &QListView::clicked, this, go);
    connect(list_, &QListView::activated, this, go);

    empty_->setObjectName(QStringLiteral("differencesListEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    empty_->setProperty("secondary", true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(band);
    column->addWidget(summary_);
    column->addWidget(list_, 1);
    column->addWidget(empty_, 1);

    // After a reset the same row can hold another difference, so the row last scrolled to is
    // forgotten. The reset happens inside setResult, before refresh reaches followCurrent, which
    // therefore scrolls even when the index has the same number.
    connect(model_, &DifferencesListModel::modelReset, this, [this] { shownCurrent_ = -1; });
    if (differences_)
        connect(differences_, &WorkspaceDifferences::changed, this, &DifferencesPanel::refresh);
    // The differences may be known before the panel exists, and then no signal would come to fill
    // it.
    refresh();
}

void DifferencesPanel::refresh()
{
    if (!differences_)
        return;
    // The model goes first: the summary and the index looked up in followCurrent are both read
    // from it.
    model_->setResult(differences_->known());
    const WorkspaceDifferences::State &s = differences_->state();
    const int count = differences_->count();
    const QColor onSurface = palette().color(QPalette::WindowText);
    icon_->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("difference"), onSurface, 20, devicePixelRatioF()));
    title_->setText(count == 0   ? AppStrings::differencesListTitle()
                    : count == 1 ? AppStrings::oneDifference()
                                 : AppStrings::differenceCount(count));
    close_->setIcon(MaterialIcon::icon(QStringLiteral("close"), onSurface));
    close_->setToolTip(AppStrings::closeDifferencesListTooltip());

    // The total stays 0 until a comparison has started, hence the guard. The division drops the
    // rest: 50 of 120 pages give 41.
    const int percent = s.pageTotal > 0 ? s.pagesRead * 100 / s.pageTotal : 0;
    QString summary = model_->summary();
    if (s.comparing) {
        // While scans are still waiting, their count takes the place of the percentage. The added
        // one names the scan being read: with 2 of 5 read it says 3 of 5.
        const QString progress = s.scansRead < s.scansFound
                                     ? AppStrings::readingScans(s.scansRead + 1, s.scansFound)
                                     : AppStrings::comparingProgress(percent);
        summary = summary.isEmpty() ? progress : summary + QStringLiteral(" · ") + progress;
    }
    summary_->setText(summary);
    summary_->setVisible(!summary.isEmpty());
    const bool none = count == 0;
    // The list and the empty text have the same stretch in the column, so exactly one of them is
    // shown and takes the whole room.
    list_->setVisible(!none);
    empty_->setVisible(none);
    empty_->setText(s.error && !s.comparing ? AppStrings::cannotCompareChip(*s.error)
                    : s.comparing           ? QString()
                                            : AppStrings::differencesListEmpty());
    // The rows' texts are made when drawn: a new language shows at the next paint.
    list_->viewport()->update();
    followCurrent();
}

void DifferencesPanel::followCurrent()
{
    if (!differences_)
        return;
    const int current = differences_->state().current;
    const QModelIndex index = model_->index(current, 0);
    // No current difference is -1, for which the model gives an invalid index.
    if (!index.isValid()) {
        list_->clearSelection();
        return;
    }
    // Clearing the selection leaves the view's current index where it was, so a row can be current
    // without being selected. That is why the row is selected below even when the current index
    // already matches.
    if (list_->currentIndex() != index)
        list_->setCurrentIndex(index);
    list_->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    // Only when the current one moved: the user may be reading further down meanwhile.
    if (current != shownCurrent_)
        list_->scrollTo(index);
    shownCurrent_ = current;
}
