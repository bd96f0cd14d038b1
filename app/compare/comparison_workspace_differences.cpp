// The workspace's differences: the switch, stepping and the alignment by content.
#include "app/compare/comparison_workspace.h"

#include "app/compare/differences_bar.h"
#include "app/compare/overlay_view.h"
#include "app/compare/workspace_differences.h"
#include "app/compare/workspace_sync.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/top_bar.h"

#include <QShortcut>

void ComparisonWorkspace::buildDifferences()
{
    // The viewers, sync_ and topBar_ must exist before this runs. differences_ comes first because
    // the bar, the overlay, the shortcuts and the connections below all take its pointer.
    differences_ = new WorkspaceDifferences(firstViewer_, secondViewer_, sync_.get(), this);
    differencesBar_ = new DifferencesBar(differences_, sync_.get(), topBar_);
    differencesBar_->setObjectName(QStringLiteral("differencesBar"));
    topBar_->addActionWidget(differencesBar_);
    overlay_ = new OverlayView(firstViewer_, secondViewer_, differences_);
    topBar_->addActionWidget(overlay_->toggleButton());

    auto *next = new QShortcut(QKeySequence(Qt::Key_F3), this);
    auto *previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this);
    // Window-wide while the workspace is shown, like the zoom keys.
    for (QShortcut *s : {next, previous})
        s->setContext(Qt::WindowShortcut);
    connect(next, &QShortcut::activated, differences_, &WorkspaceDifferences::next);
    connect(previous, &QShortcut::activated, differences_, &WorkspaceDifferences::previous);

    // A comparison can finish while the switch is off, for instance when one was needed for
    // marking. The synchronisation gets the result either way, while the message about finding no
    // differences appears only with the switch on, since otherwise the reader did not ask to see
    // them.
    connect(differences_, &WorkspaceDifferences::compared, this, [this] {
        sync_->setComparison(differences_->result());
        if (differences_->state().enabled && differences_->count() == 0)
            MessageOverlay::show(this, AppStrings::noDifferencesMessage(),
                                 QColor::fromRgba(MessageOverlay::Green), ToggleMessageMilliseconds,
                                 QStringLiteral("check_circle"));
    });
    // Unlike the message above, this one does not depend on the switch, so code that waits for a
    // comparison can leave the reporting of a failure to it.
    connect(differences_, &WorkspaceDifferences::failed, this, [this](const QString &message) {
        MessageOverlay::show(this, AppStrings::comparisonFailedMessage(message),
                             QColor::fromRgba(MessageOverlay::Orange), ToggleMessageMilliseconds,
                             QStringLiteral("error"));
    });
}
