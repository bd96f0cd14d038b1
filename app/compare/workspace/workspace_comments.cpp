/*
 * Takes a right-click in a panel through menu, dialog and file writing to a new comment. The menu
 * action opens the dialog after a short delay, and accepting the dialog starts the write, whose
 * callback reports the outcome. The flag `first` is carried through every step, so the comment
 * goes to the panel where it began. As the user may leave the workspace in between, the later
 * steps ask stillShown() before they touch the display.
 */
#include "app/compare/workspace/workspace_comments.h"

#include "app/compare/markups/comment_dialog.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_panel.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/message_overlay.h"
#include "platform/toolkit/navigation_stack.h"

#include <QMenu>
#include <QTimer>

WorkspaceComments::WorkspaceComments(ComparisonWorkspace *workspace, tandrel::FileWriter write)
    : QObject(workspace), workspace_(workspace), write_(std::move(write))
{}

// True without a navigation stack around the workspace; with one, the stack decides.
bool WorkspaceComments::stillShown() const
{
    NavigationStack *stack = NavigationStack::of(workspace_);
    return !stack || stack->isShown(workspace_);
}

void WorkspaceComments::openCommentMenu(bool first, QPoint globalPosition)
{
    // One menu at a time: a second right-click replaces the menu still open.
    if (menu_)
        menu_->close();
    auto *menu = new QMenu(workspace_);
    menu->setObjectName(QStringLiteral("commentMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *add = menu->addAction(
        MaterialIcon::icon(QStringLiteral("comment"), QColor::fromRgba(MenuIconColor)),
        AppStrings::addComment());
    add->setObjectName(QStringLiteral("addCommentAction"));
    // The click and the delay both run later, so the workspace is held by a guarded pointer and
    // tested again before use.
    QPointer<ComparisonWorkspace> workspace(workspace_);
    connect(add, &QAction::triggered, this, [this, first, workspace] {
        // Wait for the menu to be gone; the position is read when the wait is over.
        QTimer::singleShot(menuDelay_, this, [this, first, workspace] {
            if (workspace)
                openCommentDialog(first, workspace->state().contextMenuPosition);
        });
    });
    menu_ = menu;
    menu->popup(globalPosition);
}

void WorkspaceComments::openCommentDialog(bool first, std::optional<QPointF> panelPosition)
{
    PdfViewerController *controller =
        first ? workspace_->firstController() : workspace_->secondController();
    WorkspacePanel *panel = first ? workspace_->firstPanel() : workspace_->secondPanel();
    const WorkspaceSync::State &s = workspace_->sync()->state();
    const int currentPage = first ? s.firstCurrentPage : s.secondCurrentPage;
    std::optional<QPointF> viewportPoint;
    // The position is relative to the panel, but the target is looked up in the viewport. If the
    // viewport starts at (2, 2) in the panel, (102, 52) becomes (100, 50).
    if (panelPosition)
        viewportPoint = panel->viewer()->viewport()->mapFrom(panel, *panelPosition);
    // Fixed before the dialog opens and captured by value, so scrolling while the user types does
    // not move the comment to another place.
    const CommentWriter::Target target =
        CommentWriter::targetAt(controller->view(), viewportPoint, currentPage);

    auto *dialog = new CommentDialog(first ? workspace_->firstName() : workspace_->secondName(),
                                     target.page, workspace_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // Cancelling writes nothing and emits no commentFinished().
    connect(dialog, &QDialog::accepted, this, [this, dialog, first, target] {
        if (stillShown())
            addCommentToDocument(first, target, dialog->text(), dialog->color());
    });
    dialog->open();
}

void WorkspaceComments::addCommentToDocument(bool first, const CommentWriter::Target &target,
                                             const QString &text, const QColor &color)
{
    PdfViewerController *controller =
        first ? workspace_->firstController() : workspace_->secondController();
    // The view may be gone when the write ends, so the callback holds a guarded pointer to it and
    // its own copy of the page number.
    QPointer<PdfViewState> written(&controller->view());
    const int page = target.page;
    CommentWriter::write(controller, target, text, color, write_, this,
                         [this, written, page](tandrel::Result<void> note) {
                             // An empty error text stands for success here and in
                             // commentFinished().
                             const QString error = note.error();
                             if (!error.isEmpty() && stillShown())
                                 MessageOverlay::show(
                                     workspace_, AppStrings::errorAddingComment(error),
                                     QColor::fromRgba(MessageOverlay::DarkRed),
                                     ErrorMessageMilliseconds, QStringLiteral("error"));
                             if (error.isEmpty() && stillShown()) {
                                 // The panel shows the page that holds the new comment (the click
                                 // may have been between pages, or the panel scrolled meanwhile);
                                 // the other panel follows as for any page jump.
                                 if (written)
                                     written->jumpToPage(page);
                                 workspace_->refresh();
                             }
                             // Emitted on success and failure alike, even if the workspace is no
                             // longer shown and no message appeared.
                             Q_EMIT commentFinished(error);
                         });
}
