/*
 * Creates the tool buttons in two layers: the round one starts as an icon button and then
 * overrides its raising, size and style. Both leave the icon itself and the click handling to the
 * caller.
 */
#include "platform/toolkit/tool_buttons.h"

#include <QString>
#include <QToolButton>

QToolButton *makeIconButton(QWidget *parent, const QString &objectName)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    return button;
}

QToolButton *makeRoundButton(QWidget *parent, const QString &objectName, bool filled)
{
    auto *button = makeIconButton(parent, objectName);
    button->setAutoRaise(false);
    // The 20 px radius in both style sheets is half of this side; change them together or the
    // button is no longer a circle.
    button->setFixedSize(40, 40);
    button->setStyleSheet(filled
                              ? QStringLiteral("QToolButton { background: palette(highlight);"
                                               " border: none; border-radius: 20px; }"
                                               "QToolButton:disabled { background: palette(mid); }")
                              : QStringLiteral("QToolButton { background: transparent;"
                                               " border: 1px solid palette(mid);"
                                               " border-radius: 20px; }"));
    return button;
}
