/*
 * Turns raw mouse and key events into one tapped() signal. A left press sets pressed_, and the
 * release that follows emits only inside the frame; Space, Return and Enter emit at once, without
 * pressed_.
 */
#include "app/home/tappable_frame.h"

#include <QKeyEvent>
#include <QMouseEvent>

TappableFrame::TappableFrame(QWidget *parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground);
}

void TappableFrame::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TappableFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the frame before release is not a tap.
    const bool tap = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
    // Cleared before tapped() goes out, so a slot sees no press pending.
    pressed_ = false;
    event->accept();
    if (tap)
        Q_EMIT tapped();
}

void TappableFrame::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT tapped();
        return;
    default:
        // The base class ignores other keys, which lets them reach the parent.
        QFrame::keyPressEvent(event);
    }
}
