// Walks what a screen reader reads of a window (through QAccessible, as AT-SPI does) and
// lists every control it would stop at without a name.
#pragma once

#include "platform/toolkit/accessibility.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace accessiblewalk {

inline bool isControl(const QAccessibleInterface *node)
{
    switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::ListItem:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
        return true;
    default:
        return node->state().focusable;
    }
}

inline QString describe(QAccessibleInterface *node)
{
    QObject *object = node->object();
    return QStringLiteral("%1 \"%2\" (role %3)")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString())
        .arg(int(node->role()));
}

inline void walk(QAccessibleInterface *node, QStringList &faults, int depth = 0)
{
    if (!node || !node->isValid() || depth > 64 || node->state().invisible)
        return;
    const QString name = node->text(QAccessible::Name);
    if (isControl(node) && name.trimmed().isEmpty())
        faults.append(QStringLiteral("no name: ") + describe(node));
    else if (Accessibility::withoutEmoji(name) != name.simplified())
        faults.append(QStringLiteral("emoji in name \"%1\": ").arg(name) + describe(node));
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), faults, depth + 1);
}

// The controls of `root` (shown) that a screen reader would read without a name, or whose
// name holds emoji.
inline QStringList faults(QWidget *root)
{
    QStringList out;
    walk(QAccessible::queryAccessibleInterface(root), out);
    return out;
}

} // namespace accessiblewalk
