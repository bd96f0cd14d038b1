#pragma once

#include "app/compare/differences/difference_review.h"

#include "platform/toolkit/material_dialog.h"

#include <QList>

class ColorSwatch;

// Picks the colours of the markups the comparison adds: one row of swatches for deleted,
// changed and inserted words. A tap takes effect at once.
class DifferenceColorsDialog : public MaterialDialog
{
    Q_OBJECT
public:
    explicit DifferenceColorsDialog(const DifferenceReview::Colors &colors,
                                    QWidget *parent = nullptr);

    const DifferenceReview::Colors &colors() const { return colors_; }
    // The swatches of one row (0 deleted, 1 changed, 2 inserted), for tests.
    QList<ColorSwatch *> swatches(int row) const { return rows_.value(row); }

Q_SIGNALS:
    void colorsChosen(const DifferenceReview::Colors &colors);

private:
    QColor &colorOf(int row);
    void refresh();

    DifferenceReview::Colors colors_;
    QList<QList<ColorSwatch *>> rows_;
};
