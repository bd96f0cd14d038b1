/*
 * Builds three rows of colour swatches and passes each choice on as soon as it is clicked. The row
 * number ties everything together: 0 is deleted, 1 changed and 2 inserted, in the labels, the
 * defaults, rows_ and colorOf. A click writes the colour through colorOf, redraws the outlines and
 * then emits the whole set, so closing the dialog has nothing left to apply.
 */
#include "app/compare/differences/difference_colors_dialog.h"

#include "app/compare/markups/annotation_color_dialog.h"
#include "app/compare/markups/color_swatch.h"
#include "app/core/app_strings.h"
#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int SwatchDiameter = 32;
} // namespace

DifferenceColorsDialog::DifferenceColorsDialog(const DifferenceReview::Colors &colors,
                                               QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("differenceColorsDialog"),
                     AppStrings::differenceMarkupColorsTitle()),
      colors_(colors)
{
    useStyleFrame(8);
    QVBoxLayout *column = body();

    const DifferenceReview::Colors defaults;
    const QString labels[] = {AppStrings::deletedWordsColor(), AppStrings::changedWordsColor(),
                              AppStrings::insertedWordsColor()};
    const QColor firstChoice[] = {defaults.deleted, defaults.changed, defaults.inserted};
    for (int row = 0; row < 3; ++row) {
        column->addWidget(PlainText::label(labels[row], this));
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        // The default first, then the palette the reader's own markups choose from (its last
        // swatch repeats its first).
        QList<QColor> choices{firstChoice[row]};
        const QList<QColor> &palette = AnnotationColorDialog::palette();
        // Stopping one short leaves out the repeated last swatch: a palette of 5 gives 4 choices
        // after the default. An empty palette adds none.
        for (int i = 0; i + 1 < palette.size(); ++i)
            choices.append(palette[i]);
        QList<ColorSwatch *> swatches;
        for (const QColor &color : std::as_const(choices)) {
            auto *swatch = new ColorSwatch(color, SwatchDiameter, this);
            // The row and colour are captured by value because both loop variables are gone by the
            // time a click arrives.
            connect(swatch, &ColorSwatch::clicked, this, [this, row, color] {
                colorOf(row) = color;
                refresh();
                Q_EMIT colorsChosen(colors_);
            });
            line->addWidget(swatch);
            swatches.append(swatch);
        }
        line->addStretch();
        column->addLayout(line);
        rows_.append(swatches);
    }
    QPushButton *close =
        addButton(QStringLiteral("closeButton"), AppStrings::close(), ButtonLook::Filled);
    setDefaultButton(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

QColor &DifferenceColorsDialog::colorOf(int row)
{
    return row == 0 ? colors_.deleted : row == 1 ? colors_.changed : colors_.inserted;
}

void DifferenceColorsDialog::refresh()
{
    // Only red, green and blue are compared, as rgb() ignores alpha. Swatches of equal colour in a
    // row are outlined together, and a stored colour that is not among the choices outlines none.
    for (int row = 0; row < rows_.size(); ++row)
        for (ColorSwatch *swatch : std::as_const(rows_[row]))
            swatch->setOutline(swatch->color().rgb() == colorOf(row).rgb()
                                   ? palette().color(QPalette::WindowText)
                                   : QColor());
}
