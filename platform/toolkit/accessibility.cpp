#include "platform/toolkit/accessibility.h"

#include <QAbstractButton>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWidget>

namespace {

// Dynamic properties: the role and value of a hand-drawn widget, and the mark of a name
// that was taken from the tooltip (so that it follows the tooltip and no name given by the
// page is ever overwritten).
constexpr char RoleProperty[] = "tandrelAccessibleRole";
constexpr char ValueProperty[] = "tandrelAccessibleValue";
constexpr char MinimumProperty[] = "tandrelAccessibleMinimum";
constexpr char MaximumProperty[] = "tandrelAccessibleMaximum";
constexpr char NameFromTipProperty[] = "tandrelNameFromTooltip";

// A widget that is to be named by its tooltip: a button showing no text of its own, or
// another widget that takes focus and shows none.
bool namedByTooltip(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().trimmed().isEmpty();
    if (qobject_cast<const QLabel *>(widget))
        return false;
    return (widget->focusPolicy() & Qt::TabFocus) != 0 || widget->property(RoleProperty).isValid();
}

void nameFromTooltip(QWidget *widget)
{
    // Ours while it is still the text we set; a name the page set since stays.
    const QVariant ours = widget->property(NameFromTipProperty);
    const bool owned = ours.isValid() && ours.toString() == widget->accessibleName();
    if (!owned && !widget->accessibleName().isEmpty())
        return;
    QString tip = widget->toolTip();
    if (Qt::mightBeRichText(tip))
        tip = QTextDocumentFragment::fromHtml(tip).toPlainText();
    tip = Accessibility::withoutEmoji(tip);
    if (tip.isEmpty() || !namedByTooltip(widget)) {
        if (owned) {
            widget->setAccessibleName(QString());
            widget->setProperty(NameFromTipProperty, QVariant());
        }
        return;
    }
    widget->setProperty(NameFromTipProperty, tip);
    if (widget->accessibleName() != tip)
        widget->setAccessibleName(tip);
}

class TooltipNames : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ToolTipChange || type == QEvent::Polish) && watched->isWidgetType())
            nameFromTooltip(static_cast<QWidget *>(watched));
        return false;
    }
};

// A hand-drawn widget with the role it was given; a slider's value comes from properties.
class RoleAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    RoleAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface && widget()->property(ValueProperty).isValid())
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::Button || role() == QAccessible::ListItem)
            s.focusable = widget()->focusPolicy() != Qt::NoFocus;
        return s;
    }

    // A card or row with no name of its own reads as what it shows.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty() ||
            (role() != QAccessible::Button && role() != QAccessible::ListItem))
            return text;
        QStringList shown;
        for (const QLabel *label : widget()->findChildren<QLabel *>()) {
            if (label->isVisibleTo(widget()) && label->textFormat() != Qt::RichText &&
                !label->text().trimmed().isEmpty())
                shown.append(label->text().trimmed());
        }
        return Accessibility::withoutEmoji(shown.join(QStringLiteral(", ")));
    }

    QVariant currentValue() const override { return widget()->property(ValueProperty); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return widget()->property(MaximumProperty); }
    QVariant minimumValue() const override { return widget()->property(MinimumProperty); }
    QVariant minimumStepSize() const override { return 0.1; }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object),
                              static_cast<QAccessible::Role>(role.toInt()));
}

QPointer<TooltipNames> theFilter;

} // namespace

void Accessibility::install()
{
    if (theFilter || !qApp)
        return;
    theFilter = new TooltipNames(qApp);
    qApp->installEventFilter(theFilter);
    QAccessible::installFactory(roleFactory);
    // Widgets made before the handling started.
    for (QWidget *widget : QApplication::allWidgets())
        nameFromTooltip(widget);
}

void Accessibility::setRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, static_cast<int>(role));
}

void Accessibility::setValue(QWidget *widget, double value, double minimum, double maximum)
{
    const QVariant old = widget->property(ValueProperty);
    widget->setProperty(MinimumProperty, minimum);
    widget->setProperty(MaximumProperty, maximum);
    widget->setProperty(ValueProperty, value);
    if (old != QVariant(value) && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

QString Accessibility::withoutEmoji(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // Pictographs, flags (regional indicators), their joiners and variation selectors.
        if (category == QChar::Symbol_Other || (c >= 0x1F000 && c <= 0x1FAFF) || c == 0x200D ||
            (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0020 && c <= 0xE007F))
            continue;
        kept.append(QString::fromUcs4(&c, 1));
    }
    return kept.simplified();
}
