#pragma once

#include "app/compare/workspace/comment_writer.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

class ComparisonWorkspace;
#include "app/compare/markups/comment_dialog.h"
class PdfViewerController;
#include <QMenu>

// The right-click menu of a workspace panel with "💬 Add Comment", the CommentDialog it opens
// and the writing of the comment into that panel's file.
class WorkspaceComments : public QObject
{
    Q_OBJECT
public:
    static constexpr int MenuCloseDelayMilliseconds = 100;
    static constexpr int ErrorMessageMilliseconds = 5000;
    static constexpr QRgb MenuIconColor = 0xFF1976D2;

    // Comments are written into the files through `write`.
    WorkspaceComments(ComparisonWorkspace *workspace, tandrel::FileWriter write);

    // After a right-click in a panel (its state already recorded): the menu at `globalPosition`.
    void openCommentMenu(bool first, QPoint globalPosition);
    // The dialog for the panel, placing the comment at `panelPosition` (none: the page corner).
    void openCommentDialog(bool first, std::optional<QPointF> panelPosition);
    void addCommentToDocument(bool first, const CommentWriter::Target &target, const QString &text,
                              const QColor &color);

    QMenu *menu() const { return menu_; }
    CommentDialog *dialog() const { return dialog_; }
    void setMenuCloseDelay(int milliseconds) { menuDelay_ = milliseconds; }

Q_SIGNALS:
    // After a comment was written (error empty) or failed.
    void commentFinished(const QString &error);

private:
    bool stillShown() const;

    ComparisonWorkspace *workspace_;
    tandrel::FileWriter write_;
    QPointer<QMenu> menu_;
    QPointer<CommentDialog> dialog_;
    int menuDelay_ = MenuCloseDelayMilliseconds;
};
