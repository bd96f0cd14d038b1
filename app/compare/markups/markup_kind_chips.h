#pragma once

#include <QList>
#include <QWidget>

class ChoiceChip;

// The three markup kinds as choice chips in a wrapping row, the kind chooser of the colour and
// save dialogs: a widget named "kindChips" holding a chip "chip_<identifier>" per kind, with
// the kind's label. A tap reports the kind; the dialog says which chip is checked.
class MarkupKindChips : public QWidget
{
    Q_OBJECT
public:
    // How a checked chip looks: as any chip, or tinted in its kind's dialog colour.
    enum class Look { Plain, Tinted };

    explicit MarkupKindChips(Look look, QWidget *parent = nullptr);

    // Checks the chip of `identifier` and clears the others.
    void setChecked(const QString &identifier);

Q_SIGNALS:
    void kindChosen(const QString &identifier);

private:
    QList<ChoiceChip *> chips_;
};
