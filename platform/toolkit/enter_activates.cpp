#include "platform/toolkit/enter_activates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

// Set on a dialog from its showing to its first activation.
constexpr char PendingProperty[] = "tandrelDefaultFocusPending";

class EnterFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            // Once the dialog is active (keyboard focus only moves inside an active window),
            // and after it has chosen its default button and its first focus.
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (!dialog)
                return false;
            if (event->type() == QEvent::Show) {
                dialog->setProperty(PendingProperty, true);
                // Already the dialog's focus before it is active, so that an Enter pressed at
                // once answers with the default too (Qt chooses the default after showing).
                QTimer::singleShot(0, dialog, [dialog] { focusDefault(dialog); });
            } else if (dialog->property(PendingProperty).toBool())
                QTimer::singleShot(0, dialog, [dialog] {
                    dialog->setProperty(PendingProperty, QVariant());
                    focusDefault(dialog);
                });
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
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

private:
    // Where Tab would start in `dialog`: where Qt puts the focus of a window that has none.
    static QWidget *firstStop(QDialog *dialog)
    {
        for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog) && w->isEnabled())
                return w;
        return nullptr;
    }

    static void focusDefault(QDialog *dialog)
    {
        // Before the dialog is active it has no focus yet: the one it would take counts.
        QWidget *focus = dialog->focusWidget() ? dialog->focusWidget() : firstStop(dialog);
        // A text field or a list keeps the focus it was given; a button or the scroll area
        // round the dialog's content, which Qt gives the focus to first, hands it on.
        if (focus && !qobject_cast<QAbstractButton *>(focus) && !qobject_cast<QScrollArea *>(focus))
            return;
        for (QPushButton *push : dialog->findChildren<QPushButton *>()) {
            if (push->isDefault() && push->isVisibleTo(dialog) && push->isEnabled()) {
                // Given again from the keyboard, so that the focus ring shows on it.
                if (push == focus)
                    push->clearFocus();
                push->setFocus(Qt::TabFocusReason);
                return;
            }
        }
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
