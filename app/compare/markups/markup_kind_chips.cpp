/*
 * Builds one chip per markup kind and reports clicks with the kind's identifier, while the checked
 * state is set from outside through setChecked().
 */
#include "app/compare/markups/markup_kind_chips.h"

#include "app/compare/markups/markup_kinds.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/choice_chip.h"

MarkupKindChips::MarkupKindChips(Look look, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("kindChips"));
    auto *layout = new ChipWrapLayout(this);
    for (const QString &id : MarkupKinds::identifiers()) {
        auto *chip = new ChoiceChip(QIcon(), MarkupKinds::label(id), this);
        chip->setObjectName(QStringLiteral("chip_") + id);
        if (look == Look::Tinted)
            chip->setStyleSheet(MarkupKinds::tintedChipStyle(MarkupKinds::dialogColor(id)));
        connect(chip, &QPushButton::clicked, this, [this, id] { Q_EMIT kindChosen(id); });
        layout->addWidget(chip);
        chips_.append(chip);
    }
}

// Finds the chip by its object name, so the "chip_" prefix must match the one given in the
// constructor. An identifier without a chip clears them all.
void MarkupKindChips::setChecked(const QString &identifier)
{
    for (ChoiceChip *chip : std::as_const(chips_))
        chip->setChecked(chip->objectName() == QStringLiteral("chip_") + identifier);
}
