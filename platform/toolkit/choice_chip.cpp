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
    // The style makes room for a check mark while the chip is checked, but the button keeps
    // its first size hint; setting the icon again drops it.
    connect(this, &QAbstractButton::toggled, this, [this] { setIcon(QPushButton::icon()); });
}
