/*
 * A filter on the application object sees key presses before their target does, and turns a plain
 * Return or Enter on the focused, enabled button into a click. Other events pass through.
 */
#include "platform/toolkit/enter_activates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

class EnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad's Enter carries KeypadModifier, so that bit is masked out. Ctrl+Return does
        // not count, nor do the repeats of a held key, which would click again and again.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button != QApplication::focusWidget() || !button->isEnabled())
            return false;
        if (auto *push = qobject_cast<QPushButton *>(button);
            push && (push->autoDefault() || push->isDefault()))
            return false;
        button->animateClick();
        return true;
    }
};

QPointer<EnterFilter> theFilter;

} // namespace

void EnterActivates::install()
{
    if (theFilter || !qApp)
        return;
    // The application owns the filter; when it goes, the QPointer turns null and install() works
    // again for a later application.
    theFilter = new EnterFilter(qApp);
    qApp->installEventFilter(theFilter);
}
