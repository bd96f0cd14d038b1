#pragma once

#include <QPushButton>

// A Material choice chip: a checkable button with an optional leading icon. Put
// chips in an exclusive QButtonGroup when exactly one may be selected.
class ChoiceChip : public QPushButton
{
    Q_OBJECT
public:
    explicit ChoiceChip(QWidget *parent = nullptr);
    ChoiceChip(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
};
