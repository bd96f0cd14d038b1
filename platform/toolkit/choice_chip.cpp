#include "platform/toolkit/choice_chip.h"

ChoiceChip::ChoiceChip(QWidget *parent) : ChoiceChip(QIcon(), QString(), parent) {}

ChoiceChip::ChoiceChip(const QIcon &icon, const QString &text, QWidget *parent)
    : QPushButton(icon, text, parent)
{
    setProperty("chip", true);
    setCheckable(true);
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
