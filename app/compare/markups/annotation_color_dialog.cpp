/*
 * Changes the colour of one markup kind in the first viewer, the second or both. The chips set
 * target_ and kind_, and refresh() carries that selection back to the chips and the preview
 * swatch. Clicking a palette swatch is the commit: it writes to the markup settings of the chosen
 * controllers and accepts the dialog, so there is no separate confirm button and cancelling writes
 * nothing.
 */
#include "app/compare/markups/annotation_color_dialog.h"

#include "app/compare/markups/color_swatch.h"
#include "app/compare/markups/markup_kind_chips.h"
#include "app/compare/markups/markup_kinds.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/choice_chip.h"
#include "platform/toolkit/plain_text.h"
#include "platform/toolkit/text_styles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int SwatchesPerRow = 4;
constexpr int SwatchDiameter = 44;
constexpr QRgb BothTint = 0xFF4CAF50;
} // namespace

// Built on the first call and then shared by reference. The order matters, since a colour's index
// decides both its grid cell and its swatch's object name.
const QList<QColor> &AnnotationColorDialog::palette()
{
    static const QList<QColor> colors{QColor::fromRgba(0xFFFF5252), QColor::fromRgba(0xFFFFFF00),
                                      QColor::fromRgba(0xFF448AFF), QColor::fromRgba(0xFF40C4FF),
                                      QColor::fromRgba(0xFFFFAB40), QColor::fromRgba(0xFFFF6E40),
                                      QColor::fromRgba(0xFF69F0AE), QColor::fromRgba(0xFF7C4DFF),
                                      QColor::fromRgba(0xFFFF4081), QColor::fromRgba(0xFFFF5252)};
    return colors;
}

// Opens with Highlight selected for both viewers. The controllers are used without a null check,
// the first one already by the refresh() that ends construction.
AnnotationColorDialog::AnnotationColorDialog(PdfViewerController *first,
                                             PdfViewerController *second, const QString &firstName,
                                             const QString &secondName, QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("annotationColorDialog"),
                     AppStrings::annotationColorSelection()),
      first_(first), second_(second), kind_(QLatin1String(MarkupKinds::Highlight)),
      target_(QLatin1String(Both)), current_(new ColorSwatch(QColor(), 36))
{
    setMinimumWidth(460);

    QVBoxLayout *column = scrollingBody();
    QWidget *content = column->parentWidget();
    column->addWidget(makeBoldLabel(AppStrings::selectPdfLabel(), content));
    auto *targets = new QWidget(content);
    targets->setObjectName(QStringLiteral("targetChips"));
    auto *targetLayout = new ChipWrapLayout(targets);
    const QList<QPair<QString, QString>> targetChips{
        {QLatin1String(First), firstName},
        {QLatin1String(Second), secondName},
        {QLatin1String(Both), AppStrings::colorTargetBoth()}};
    for (const auto &[id, text] : targetChips) {
        // A file name's '&' stays a character instead of turning into a shortcut.
        auto *chip = new ChoiceChip(QIcon(), PlainText::escapeMnemonic(text), targets);
        // The name carries the target id, and refresh() finds the chip to check by comparing it,
        // so the prefix must be the same in both places.
        chip->setObjectName(QStringLiteral("target_") + id);
        if (id == QLatin1String(Both))
            chip->setStyleSheet(MarkupKinds::tintedChipStyle(QColor::fromRgba(BothTint)));
        // The id is captured by value because the list it comes from is gone once the constructor
        // returns.
        connect(chip, &QPushButton::clicked, this, [this, id] { setTarget(id); });
        targetLayout->addWidget(chip);
        targetChips_.append(chip);
    }
    column->addWidget(targets);

    column->addWidget(makeBoldLabel(AppStrings::annotationTypeLabel(), content));
    kindChips_ = new MarkupKindChips(MarkupKindChips::Look::Plain, content);
    connect(kindChips_, &MarkupKindChips::kindChosen, this, &AnnotationColorDialog::setKind);
    column->addWidget(kindChips_);

    column->addWidget(makeBoldLabel(AppStrings::currentColorLabel(), content));
    current_->setObjectName(QStringLiteral("currentColor"));
    // The preview was created in the initializer list, before its container was known, so it gets
    // its parent here.
    current_->setParent(content);
    // The preview has the same type as the palette's swatches; disabling it and using the plain
    // arrow cursor keeps it from acting or looking like a choice.
    current_->setEnabled(false);
    current_->setCursor(Qt::ArrowCursor);
    column->addWidget(current_);

    auto *divider = new QFrame(content);
    divider->setProperty("divider", true);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    column->addWidget(makeBoldLabel(AppStrings::selectColorLabel(), content));

    // The palette scrolls inside its own box.
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("swatches"));
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(8, 8, 8, 8);
    gridLayout->setSpacing(12);
    for (int i = 0; i < palette().size(); ++i) {
        const QColor color = palette().at(i);
        auto *swatch = new ColorSwatch(color, SwatchDiameter, grid);
        swatch->setObjectName(QStringLiteral("swatch_%1").arg(i));
        connect(swatch, &ColorSwatch::clicked, this, [this, color] { chooseColor(color); });
        // Fills the grid row by row: with four per row, index 6 lands in row 1, column 2, and the
        // ten colours take three rows.
        gridLayout->addWidget(swatch, i / SwatchesPerRow, i % SwatchesPerRow);
    }
    auto *paletteBox = new QScrollArea(content);
    paletteBox->setObjectName(QStringLiteral("paletteBox"));
    paletteBox->setAccessibleName(AppStrings::selectColorLabel());
    paletteBox->setProperty("transparent", true);
    // The scroll area takes ownership of the grid, which was created without a parent.
    paletteBox->setWidget(grid);
    paletteBox->setWidgetResizable(true);
    // Gives 3 * (44 + 12) + 8 = 176 pixels. Three rows of that diameter need 3 * 44 + 2 * 12 + 2 *
    // 8 = 172 with spacing and margins, so a fourth row would have to be scrolled to.
    paletteBox->setFixedHeight(3 * (SwatchDiameter + 12) + 8);
    column->addWidget(paletteBox);

    addCancelButton(AppStrings::cancel());
    resize(460, 640);
    // Has to come after the chips and the preview are built, since it updates all of them.
    refresh();
}

void AnnotationColorDialog::setKind(const QString &kind)
{
    kind_ = kind;
    refresh();
}

void AnnotationColorDialog::setTarget(const QString &target)
{
    target_ = target;
    refresh();
}

// With both viewers targeted this is the first one's colour, even if the second has a different
// one.
QColor AnnotationColorDialog::currentColor() const
{
    PdfViewerController *source = target_ == QLatin1String(Second) ? second_ : first_;
    return MarkupKinds::settings(*source, kind_).color;
}

void AnnotationColorDialog::chooseColor(const QColor &color)
{
    // Each controller is written separately, so choosing both also brings two differing colours
    // into line.
    if (target_ == QLatin1String(Both)) {
        MarkupKinds::settings(*first_, kind_).color = color;
        MarkupKinds::settings(*second_, kind_).color = color;
    } else {
        PdfViewerController *chosen = target_ == QLatin1String(First) ? first_ : second_;
        MarkupKinds::settings(*chosen, kind_).color = color;
    }
    accept();
}

// Target chips are connected to clicked, which setChecked() does not emit, so checking them here
// cannot call setTarget() again. Any new code that changes target_ or kind_ needs to call this, or
// the chips and preview go stale.
void AnnotationColorDialog::refresh()
{
    for (ChoiceChip *chip : std::as_const(targetChips_))
        chip->setChecked(chip->objectName() == QStringLiteral("target_") + target_);
    kindChips_->setChecked(kind_);
    current_->setColor(currentColor());
}
