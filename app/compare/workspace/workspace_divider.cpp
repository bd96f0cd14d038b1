/*
 * Draws the strip and turns mouse input into signals; it moves nothing itself, so resizing the
 * panels is left to the receiver. A left press arms it, the first sideways move emits
 * dragStarted() and then dragged(), and the release emits dragEnded() if a drag had begun.
 */
#include "app/compare/workspace/workspace_divider.h"

#include "platform/toolkit/accessibility.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr QRgb StripColor = 0xFFE0E0E0;
constexpr QRgb LineColor = 0xFF9E9E9E;
constexpr int LineWidth = 2;
constexpr int LineHeight = 40;
} // namespace

WorkspaceDivider::WorkspaceDivider(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("workspaceDivider"));
    setFixedWidth(Width);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setCursor(Qt::SplitHCursor);
    Accessibility::setRole(this, QAccessible::Slider);
}

QSize WorkspaceDivider::sizeHint() const
{
    return QSize(Width, LineHeight);
}

void WorkspaceDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(StripColor));
    // Centres the line: in a strip 8 wide and 200 high it starts at x = 3, y = 80.
    const QRectF line((width() - LineWidth) / 2.0, (height() - LineHeight) / 2.0, LineWidth,
                      LineHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(LineColor));
    painter.drawRoundedRect(line, 1, 1);
}

void WorkspaceDivider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    lastX_ = event->globalPosition().x();
    event->accept();
}

void WorkspaceDivider::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed_)
        return QWidget::mouseMoveEvent(event);
    const double x = event->globalPosition().x();
    const double dx = x - lastX_;
    // Purely vertical movement neither starts a drag nor reports one.
    if (dx == 0)
        return;
    // Moving the base makes the reports add up: a press at 100 with moves to 103 and 101 gives 3
    // and -2, together 1.
    lastX_ = x;
    if (!dragging_) {
        dragging_ = true;
        Q_EMIT dragStarted();
    }
    Q_EMIT dragged(dx);
}

void WorkspaceDivider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // A click without movement ends here with no dragEnded(), so start and end stay paired.
    if (dragging_) {
        dragging_ = false;
        Q_EMIT dragEnded();
    }
}

void WorkspaceDivider::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseDoubleClickEvent(event);
    // The second press of a double click is no drag of its own.
    pressed_ = true;
    // If the button stays down and the pointer moves, the distance counts from this press.
    lastX_ = event->globalPosition().x();
    Q_EMIT doubleClicked();
}
