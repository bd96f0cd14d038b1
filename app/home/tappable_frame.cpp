#include "app/home/tappable_frame.h"

#include "platform/toolkit/accessibility.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>

TappableFrame::TappableFrame(QWidget *parent) : QFrame(parent)
{
    // A button to assistive technology, named by the texts it shows unless given a name.
    Accessibility::setRole(this, QAccessible::Button);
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
    case Qt::Key_Delete:
        if (event->modifiers() == Qt::NoModifier &&
            isSignalConnected(QMetaMethod::fromSignal(&TappableFrame::deletePressed))) {
            event->accept();
            Q_EMIT deletePressed();
            return;
        }
        QFrame::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Between the rows of one list, as in any list.
        if (event->modifiers() == Qt::NoModifier && moveFocus(event->key() == Qt::Key_Down))
            return;
        QFrame::keyPressEvent(event);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

bool TappableFrame::moveFocus(bool down)
{
    if (!parentWidget())
        return false;
    TappableFrame *target = nullptr;
    for (TappableFrame *row :
         parentWidget()->findChildren<TappableFrame *>(Qt::FindDirectChildrenOnly)) {
        if (row == this || !row->isVisible() || (row->y() > y()) != down || row->x() != x())
            continue;
        if (!target || (down ? row->y() < target->y() : row->y() > target->y()))
            target = row;
    }
    if (!target)
        return false;
    target->setFocus(Qt::TabFocusReason); // from the keyboard: with the focus ring
    return true;
}
