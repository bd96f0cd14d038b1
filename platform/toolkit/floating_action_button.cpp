/*
 * Keeps a button in the bottom right corner of its parent without a layout. It filters the
 * parent's events to follow its size and to stay above later children, and watches its own events
 * for a new parent or a changed font, style or language. Both routes end in place().
 */
#include "platform/toolkit/floating_action_button.h"

#include <QEvent>

FloatingActionButton::FloatingActionButton(QWidget *parent)
    : FloatingActionButton(QIcon(), QString(), parent)
{}

FloatingActionButton::FloatingActionButton(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
    setObjectName(QStringLiteral("floatingActionButton"));
    // The style sheet draws it as a tonal button with the larger FAB shape.
    setProperty("variant", QStringLiteral("tonal"));
    setProperty("fab", true);
    setMinimumHeight(56);
    setIconSize(QSize(24, 24));
    setCursor(Qt::PointingHandCursor);
    if (parent)
        parent->installEventFilter(this);
    place();
}

void FloatingActionButton::setMargin(int margin)
{
    margin_ = margin;
    place();
}

bool FloatingActionButton::eventFilter(QObject *watched, QEvent *event)
{
    // A former parent still has this filter installed after a move to another one; its events must
    // not reposition the button.
    if (watched == parentWidget()) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
            place();
            break;
        case QEvent::ChildAdded:
            // Children added later would otherwise be stacked above the button.
            raise();
            break;
        default:
            break;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

bool FloatingActionButton::event(QEvent *event)
{
    // The base class goes first, so place() measures the button after the change has been handled.
    const bool handled = QPushButton::event(event);
    if (event->type() == QEvent::ParentChange) {
        if (parentWidget())
            parentWidget()->installEventFilter(this);
        place();
    } else if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
               event->type() == QEvent::LanguageChange) {
        place();
    }
    return handled;
}

void FloatingActionButton::place()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    // No layout sizes the button, so it takes its own hint, but at least the minimum height set in
    // the constructor.
    resize(sizeHint().expandedTo(minimumSize()));
    // With a parent of 400 by 300, a button of 120 by 56 and a margin of 16, the corner lands at
    // 264, 228.
    move(host->width() - width() - margin_, host->height() - height() - margin_);
    raise();
}
