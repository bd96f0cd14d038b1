/*
 * Puts the outline, the viewer and the overview strip in one row inside a painted border, and
 * reports clicks on the viewer. An event filter on the viewer's viewport and scroll bars sees the
 * mouse events first, turns them into signals and lets them pass.
 */
#include "app/compare/workspace/workspace_panel.h"

#include "app/compare/reading/outline_panel.h"

#include "platform/pdfviewer/pdf_viewer.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

WorkspacePanel::WorkspacePanel(PdfViewer *viewer, QWidget *parent)
    : QFrame(parent), viewer_(viewer), border_(0xE0, 0xE0, 0xE0)
{
    // Share the row by stretch factor alone, whatever the viewers would like to be.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    layout->setSpacing(0);
    viewer_->setParent(this);
    viewer_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(viewer_, 1);
    // Mouse events go to these child widgets and not to the viewer frame or the panel, so each one
    // needs the filter.
    for (QWidget *w : {static_cast<QWidget *>(viewer_->viewport()),
                       static_cast<QWidget *>(viewer_->verticalScrollBar()),
                       static_cast<QWidget *>(viewer_->horizontalScrollBar())})
        w->installEventFilter(this);
}

void WorkspacePanel::setOutlinePanel(OutlinePanel *outline)
{
    outline_ = outline;
    outline_->setParent(this);
    // Index 0 keeps the outline left of the viewer, also when the strip was added earlier.
    static_cast<QHBoxLayout *>(layout())->insertWidget(0, outline_);
}

void WorkspacePanel::setOverviewStrip(QWidget *strip)
{
    strip->setParent(this);
    static_cast<QHBoxLayout *>(layout())->addWidget(strip);
}

void WorkspacePanel::setBorderColor(const QColor &color)
{
    if (color == border_)
        return;
    border_ = color;
    update();
}

bool WorkspacePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only watch: the event always goes on to the viewer.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // Qt sends a double-click event in place of the second press, so a double click emits
        // clicked() twice.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Q_EMIT clicked();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The event's own position is relative to the watched child; going through global
            // coordinates gives one relative to the panel.
            const QPointF global = mouse->globalPosition();
            Q_EMIT secondaryReleased(mapFromGlobal(global), global);
        }
    }
    return QFrame::eventFilter(watched, event);
}

void WorkspacePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A pen is centred on its path. With a width of 2 the rectangle moves in by 1, so the stroke
    // fills exactly the margin the layout leaves free.
    const double half = BorderWidth / 2.0;
    painter.setPen(QPen(border_, BorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}
