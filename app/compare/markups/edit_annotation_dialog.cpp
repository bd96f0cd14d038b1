/*
 * Lets the user pick one of a fixed set of swatches as an annotation's new colour and reports the
 * choice through signals. The caller gets a starting colour from startingColor() and passes it to
 * the constructor, which keeps it in color_. A swatch click goes through setColor(), which stores
 * the colour and has refresh() redraw the outlines. Nothing here changes the annotation: the Save
 * button emits color_ and the receiver acts on it.
 */
#include "app/compare/markups/edit_annotation_dialog.h"

#include "app/compare/markups/color_swatch.h"
#include "app/compare/markups/markup_kinds.h"
#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer_annotation.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr QRgb Blue = 0xFF2196F3;
constexpr QRgb MarkedOutline = 0xFF000000;
constexpr QRgb PlainOutline = 0xFFE0E0E0;
constexpr int SwatchDiameter = 40;
} // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays
// valid. Inside this class the name hides QWidget::palette(), so an unqualified palette() means
// these swatch colours, not the widget's.
const QList<QColor> &EditAnnotationDialog::palette()
{
    static const QList<QColor> colors{QColor::fromRgba(0xFFFFFF00), QColor::fromRgba(0xFFFF5252),
                                      QColor::fromRgba(0xFF448AFF), QColor::fromRgba(0xFF69F0AE),
                                      QColor::fromRgba(0xFFFFAB40), QColor::fromRgba(0xFFE040FB),
                                      QColor::fromRgba(0xFFFF4081), QColor::fromRgba(0xFF18FFFF)};
    return colors;
}

// A null annotation and an annotation without a valid colour also give FallbackColor. That colour
// is not in palette(), so a dialog started with it opens with no swatch marked.
QColor EditAnnotationDialog::startingColor(const PdfViewerAnnotation *annotation)
{
    if (!annotation)
        return QColor::fromRgba(FallbackColor);
    const QString kind = MarkupKinds::shortKind(annotation->kind());
    if (!MarkupKinds::identifiers().contains(kind) || !annotation->color().isValid())
        return QColor::fromRgba(FallbackColor);
    return annotation->color();
}

EditAnnotationDialog::EditAnnotationDialog(const QColor &start, QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("editAnnotationDialog"), AppStrings::editAnnotation()),
      color_(start)
{
    setMinimumWidth(460);
    setHeadingIcon(QStringLiteral("edit"), QColor::fromRgba(Blue), 28, 12);

    QVBoxLayout *column = scrollingBody();
    QWidget *content = column->parentWidget();
    auto *colorLabel = new QLabel(AppStrings::editColorLabel(), content);
    QFont bold = colorLabel->font();
    bold.setBold(true);
    colorLabel->setFont(bold);
    column->addWidget(colorLabel);

    auto *swatches = new QWidget(content);
    swatches->setObjectName(QStringLiteral("swatches"));
    auto *wrap = new ChipWrapLayout(swatches, 12);
    for (int i = 0; i < palette().size(); ++i) {
        const QColor color = palette().at(i);
        auto *swatch = new ColorSwatch(color, SwatchDiameter, swatches);
        swatch->setObjectName(QStringLiteral("swatch_%1").arg(i));
        // The lambda keeps its own copy of the colour, since the loop variable is gone by the time
        // of a click.
        connect(swatch, &ColorSwatch::clicked, this, [this, color] { setColor(color); });
        wrap->addWidget(swatch);
        swatches_.append(swatch);
    }
    column->addWidget(swatches);

    auto *note = new QFrame(content);
    note->setObjectName(QStringLiteral("noteBox"));
    QColor tint = QColor::fromRgba(Blue);
    tint.setAlphaF(0.12f);
    // The rule names the box because QLabel is a QFrame too: a bare QFrame selector would also
    // draw the border round both labels inside. HexArgb keeps the tint's alpha, here "#1e2196f3",
    // which plain name() would drop.
    note->setStyleSheet(
        QStringLiteral("QFrame#noteBox { background-color: %1; border: 1px solid %2;"
                       " border-radius: 8px; }")
            .arg(tint.name(QColor::HexArgb), QColor::fromRgba(Blue).name()));
    auto *info = new QLabel(note);
    info->setPixmap(MaterialIcon::pixmap(QStringLiteral("info"), QColor::fromRgba(Blue), 20,
                                         devicePixelRatioF()));
    info->setAlignment(Qt::AlignTop);
    auto *noteText = new QLabel(AppStrings::editAnnotationNote(), note);
    noteText->setObjectName(QStringLiteral("noteText"));
    noteText->setWordWrap(true);
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(12, 12, 12, 12);
    noteRow->setSpacing(8);
    noteRow->addWidget(info, 0, Qt::AlignTop);
    noteRow->addWidget(noteText, 1);
    column->addWidget(note);
    column->addStretch(1);

    scrollArea()->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    QPushButton *cancel = addButton(QStringLiteral("cancelButton"), AppStrings::cancel());
    QPushButton *save =
        addButton(QStringLiteral("saveButton"), AppStrings::save(), ButtonLook::Filled);
    save->setIcon(MaterialIcon::icon(QStringLiteral("save"), Qt::white));
    setDefaultButton(save);
    save->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; }")
                            .arg(QColor::fromRgba(Blue).name()));
    connect(cancel, &QPushButton::clicked, this, &EditAnnotationDialog::cancelRequested);
    // color_ is read at the click, so the signal carries the latest choice, or the starting colour
    // if no swatch was clicked.
    connect(save, &QPushButton::clicked, this, [this] { Q_EMIT saveRequested(color_); });
    refresh();
}

void EditAnnotationDialog::setColor(const QColor &color)
{
    color_ = color;
    refresh();
}

// Marks the swatch that equals color_ with a 3 wide black outline and gives the others a 2 wide
// grey one. The comparison includes alpha: 0xFFFFFF00 marks the first swatch, while 0x80FFFF00
// marks none. Call it after each change of color_, as setColor() does.
void EditAnnotationDialog::refresh()
{
    for (ColorSwatch *swatch : std::as_const(swatches_))
        swatch->setOutline(QColor::fromRgba(swatch->color().rgba() == color_.rgba() ? MarkedOutline
                                                                                    : PlainOutline),
                           swatch->color().rgba() == color_.rgba() ? 3 : 2);
}
