#include "platform/toolkit/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPicture>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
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
constexpr char NameWithoutEmojiProperty[] = "tandrelNameWithoutEmoji";

// "&&" stands for '&', a single '&' marks the mnemonic.
QString withoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        out.append(text.at(i));
    }
    return out;
}

// A widget that is to be named by its tooltip: a button showing no text of its own, or
// another widget that takes focus and shows none.
bool namedByTooltip(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().trimmed().isEmpty();
    if (qobject_cast<const QLabel *>(widget))
        return false;
    // A card or row reads as the texts it shows; its tooltip stays its description.
    if (widget->property(RoleProperty).isValid()) {
        for (const QLabel *label : widget->findChildren<QLabel *>())
            if (!label->text().trimmed().isEmpty())
                return false;
        return true;
    }
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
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

// The text Qt would read as the name of `widget` where that is a text the widget shows: a
// window's title, a button's text, the text of the label that is a field's buddy.
QString shownName(const QWidget *widget)
{
    if (widget->isWindow())
        return widget->windowTitle();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return withoutMnemonic(button->text());
    if (widget->focusPolicy() == Qt::NoFocus || !widget->parentWidget() ||
        qobject_cast<const QLabel *>(widget))
        return {};
    for (const QLabel *label :
         widget->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == widget)
            return withoutMnemonic(label->text());
    return {};
}

// A window, button or field whose name Qt takes from a shown text with emoji is given that
// text without them as its name (ours while it is still the text we set, as above).
void nameWithoutEmoji(QWidget *widget)
{
    const QVariant ours = widget->property(NameWithoutEmojiProperty);
    const bool owned = ours.isValid() && ours.toString() == widget->accessibleName();
    if (!owned && !widget->accessibleName().isEmpty())
        return;
    const QString shown = shownName(widget);
    const QString kept = Accessibility::withoutEmoji(shown);
    if (kept == shown.simplified()) {
        // Nothing to leave out: Qt reads the text itself, and follows it.
        if (owned) {
            widget->setAccessibleName(QString());
            widget->setProperty(NameWithoutEmojiProperty, QVariant());
        }
        return;
    }
    widget->setProperty(NameWithoutEmojiProperty, kept);
    if (widget->accessibleName() != kept)
        widget->setAccessibleName(kept);
}

class TooltipNames : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (type == QEvent::ToolTipChange || type == QEvent::Polish)
            nameFromTooltip(widget);
        if (type == QEvent::Polish || type == QEvent::Show || type == QEvent::WindowTitleChange ||
            type == QEvent::LanguageChange)
            nameWithoutEmoji(widget);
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

// A label reads as the text it shows, without emoji; an accessible name given to it wins.
class LabelAccessible : public QAccessibleWidget
{
public:
    explicit LabelAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    QAccessible::Role role() const override
    {
        if (!label()->pixmap().isNull() || !label()->picture().isNull())
            return QAccessible::Graphic;
        if (label()->movie())
            return QAccessible::Animation;
        return QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!label()->accessibleName().isEmpty())
            return label()->accessibleName();
        QString shown = label()->text();
        if (label()->textFormat() == Qt::RichText ||
            (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)))
            shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
        if (label()->buddy()) // the mnemonic's '&' is no part of what is read
            shown = withoutMnemonic(shown);
        return Accessibility::withoutEmoji(shown);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto out = QAccessibleWidget::relations(match);
        if (QWidget *buddy = label()->buddy(); buddy && (match & QAccessible::Labelled))
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(buddy))
                out.append({iface, QAccessible::Labelled});
        return out;
    }
};

// A combo box reads as its current entry (on Linux Qt's own reads the shown text, ignoring
// the accessible name): the entry's accessible text when it has one, else the shown text
// without emoji. Its one child is the list it opens (and the line edit when editable).
class ComboAccessible : public QAccessibleWidget
{
public:
    explicit ComboAccessible(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name && t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        if (t == QAccessible::Name && !combo()->accessibleName().isEmpty())
            return combo()->accessibleName();
        if (combo()->isEditable())
            return combo()->lineEdit()->text();
        const QString spoken = combo()->currentData(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? Accessibility::withoutEmoji(combo()->currentText()) : spoken;
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (combo()->isEditable() &&
            combo()->lineEdit()->rect().contains(combo()->lineEdit()->mapFromGlobal(QPoint(x, y))))
            return child(1);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return combo()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override
    {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (combo()->view()->isVisible())
                combo()->hidePopup();
            else
                combo()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// A push or tool button that stays down: its Toggle action (all a screen reader offers for
// it) clicks it as the mouse and Space do, so that what the click does happens too; Qt's own
// only flips the check and leaves the click's handlers out.
class ToggleAccessible : public QAccessibleWidget
{
public:
    explicit ToggleAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, qobject_cast<QPushButton *>(button) ? QAccessible::Button
                                                                        : QAccessible::CheckBox)
    {}

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = Accessibility::withoutEmoji(withoutMnemonic(button()->text()));
        return text;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        if ((action == toggleAction() || action == pressAction()) && button()->isEnabled()) {
            button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *roleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (role.isValid())
        return new RoleAccessible(static_cast<QWidget *>(object),
                                  static_cast<QAccessible::Role>(role.toInt()));
    // The widgets whose names are the texts they show, so that no emoji is read aloud.
    if (auto *label = qobject_cast<QLabel *>(object))
        return new LabelAccessible(label);
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return new ComboAccessible(combo);
    if (auto *button = qobject_cast<QAbstractButton *>(object);
        button && button->isCheckable() &&
        (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button)))
        return new ToggleAccessible(button);
    return nullptr;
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
    for (QWidget *widget : QApplication::allWidgets()) {
        nameFromTooltip(widget);
        nameWithoutEmoji(widget);
    }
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
