/*
 * Collects a comment text and one of six colours for a page of a document. The constructor builds
 * the whole form; afterwards two paths keep it current: each edit of the text decides whether Save
 * is enabled, and each click on a square runs setColor(), which stores the colour and has
 * updateColors() restyle the squares. The position of a colour in colorChoices() is also its
 * button's id in the group, and the methods rely on that match. Save only accepts the dialog, so
 * the result is read through its accessors.
 */
#include "app/compare/markups/comment_dialog.h"

#include "app/compare/markups/color_swatch.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/elided_label.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/text_styles.h"

#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SquareSize = 40;
constexpr QRgb DocumentBoxColor = 0xFFE3F2FD; // light blue
constexpr QRgb InfoBoxColor = 0xFFFFF8E1;     // light amber
constexpr QRgb InfoTextColor = 0xFFFF8F00;    // dark amber
constexpr QRgb PageTextColor = 0xFF757575;

} // namespace

// The order matters: the first entry is the colour a new dialog starts with, and each index
// doubles as a button id. The values are compared including alpha, so entries must be written with
// it.
const QVector<QRgb> &CommentDialog::colorChoices()
{
    static const QVector<QRgb> choices{0xFFFFEB3B, 0xFF90CAF9, 0xFFA5D6A7,
                                       0xFFEF9A9A, 0xFFFFCC80, 0xFFCE93D8};
    return choices;
}

CommentDialog::CommentDialog(const QString &documentName, int page, QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("commentDialog"), AppStrings::addComment()),
      text_(new QPlainTextEdit(this)), colors_(new QButtonGroup(this)),
      cancel_(addCancelButton(AppStrings::cancel())),
      save_(addButton(QStringLiteral("saveButton"), AppStrings::commentSaveButton(),
                      ButtonLook::Filled)),
      color_(QColor::fromRgba(colorChoices().first()))
{
    // The field and the buttons are made first, so that Tab goes from the text to Save before
    // it reaches the colours.
    setProperty("card", true);
    setMinimumWidth(420);
    setFrame(QMargins(24, 24, 24, 24), 10);
    const QColor accent = QColor::fromRgba(AccentColor);
    setHeadingIcon(QStringLiteral("comment"), accent, 24, 8);

    // The document box: light blue in either theme, so its texts keep dark colours.
    auto *documentBox = new QFrame(this);
    documentBox->setObjectName(QStringLiteral("commentDocumentBox"));
    // The label rule is limited to this box by its object name, so labels elsewhere in the dialog
    // keep the theme's text colour.
    documentBox->setStyleSheet(QStringLiteral("#commentDocumentBox { background: %1;"
                                              " border-radius: 8px; }"
                                              "#commentDocumentBox QLabel { color: #212121; }")
                                   .arg(QColor::fromRgba(DocumentBoxColor).name()));
    auto *documentIcon = new QLabel(documentBox);
    documentIcon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("picture_as_pdf"), accent, 24, devicePixelRatioF()));
    auto *name = new ElidedLabel(documentBox);
    name->setObjectName(QStringLiteral("commentDocumentName"));
    name->setText(documentName);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto *pageLine = new QLabel(AppStrings::pageLabel(page), documentBox);
    pageLine->setObjectName(QStringLiteral("commentPageLine"));
    // A widget's own style sheet wins over one set on its parent, so this line turns grey while
    // the name above it keeps the box's dark colour.
    pageLine->setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(PageTextColor).name()));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(name);
    names->addWidget(pageLine);
    auto *documentRow = new QHBoxLayout(documentBox);
    documentRow->setContentsMargins(12, 10, 12, 10);
    documentRow->setSpacing(10);
    documentRow->addWidget(documentIcon);
    documentRow->addLayout(names, 1);

    auto *textLabel = makeBoldLabel(AppStrings::commentTextLabel(), this);
    textLabel->setBuddy(text_);
    text_->setObjectName(QStringLiteral("commentTextField"));
    text_->setPlaceholderText(AppStrings::commentTextHint());
    // Otherwise Tab would type a tab character and the keyboard could not leave the field that
    // way.
    text_->setTabChangesFocus(true);
    const int lineHeight = text_->fontMetrics().lineSpacing();
    // Room for four lines plus document margin and frame on both sides and 8 spare pixels. With a
    // line spacing of 16, a margin of 4 and a frame of 1 that is 64 + 8 + 2 + 8 = 82. Longer texts
    // scroll.
    text_->setFixedHeight(4 * lineHeight + 2 * int(text_->document()->documentMargin()) +
                          2 * text_->frameWidth() + 8);

    auto *colorLabel = makeBoldLabel(AppStrings::commentColorLabel(), this);
    auto *squares = new QWidget(this);
    squares->setObjectName(QStringLiteral("commentColors"));
    auto *squareLayout = new ChipWrapLayout(squares);
    colors_->setExclusive(true);
    for (int i = 0; i < colorChoices().size(); ++i) {
        auto *square = new QToolButton(squares);
        square->setObjectName(QStringLiteral("commentColor%1").arg(i));
        square->setCheckable(true);
        // Named by its colour, as the other dialogs' swatches.
        square->setAccessibleName(ColorSwatch::nameOf(QColor::fromRgba(colorChoices().at(i))));
        square->setFixedSize(SquareSize, SquareSize);
        square->setIconSize(QSize(22, 22));
        squareLayout->addWidget(square);
        // The explicit id ties the square to its colour; without it the group would hand out
        // negative ids of its own, and the lookups by index would fail.
        colors_->addButton(square, i);
    }
    // Checking from code does not emit idClicked, so setColor() does not run here; the call of
    // updateColors() at the end of the constructor draws the first state.
    colors_->button(0)->setChecked(true);
    connect(colors_, &QButtonGroup::idClicked, this,
            [this](int id) { setColor(QColor::fromRgba(colorChoices().value(id))); });

    auto *info = new QFrame(this);
    info->setObjectName(QStringLiteral("commentInfoBox"));
    info->setStyleSheet(
        QStringLiteral("#commentInfoBox { background: %1; border-radius: 8px; }"
                       "#commentInfoBox QLabel { color: %2; }")
            .arg(QColor::fromRgba(InfoBoxColor).name(), QColor::fromRgba(InfoTextColor).name()));
    auto *infoIcon = new QLabel(info);
    infoIcon->setPixmap(MaterialIcon::pixmap(
        QStringLiteral("info"), QColor::fromRgba(InfoTextColor), 20, devicePixelRatioF()));
    auto *infoText = new QLabel(AppStrings::commentInfo(), info);
    infoText->setWordWrap(true);
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(10, 8, 10, 8);
    infoRow->addWidget(infoIcon);
    infoRow->addWidget(infoText, 1);

    save_->setIcon(MaterialIcon::icon(QStringLiteral("save"), Qt::white));
    save_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white;"
                                        " border: none; border-radius: 18px; padding: 0 20px; "
                                        "min-height: 36px; max-height: 36px; }"
                                        "QPushButton:disabled { background-color: %2; }")
                             .arg(accent.name(), QColor::fromRgba(DisabledSaveColor).name()));
    // textChanged comes only with an edit, so the state for the empty field is set by hand. The
    // test uses the trimmed text: three spaces leave Save disabled, and deleting the last visible
    // character disables it again.
    save_->setEnabled(false);
    connect(text_, &QPlainTextEdit::textChanged, this,
            [this] { save_->setEnabled(!text().isEmpty()); });
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);

    QVBoxLayout *column = body();
    // This order sets the places on screen; the Tab order comes from the order in which the
    // widgets were made.
    column->addWidget(documentBox);
    column->addSpacing(4);
    column->addWidget(textLabel);
    column->addWidget(text_);
    column->addWidget(colorLabel);
    column->addWidget(squares);
    column->addWidget(info);
    column->addSpacing(8);
    // Needed once here, since the squares have had neither border, background nor check mark until
    // now.
    updateColors();
}

QString CommentDialog::text() const
{
    // Outer spaces and line breaks are dropped, those inside the text stay. The enabling of Save
    // uses this same method, so a text that can be saved is not blank.
    return text_->toPlainText().trimmed();
}

QAbstractButton *CommentDialog::colorButton(int index) const
{
    // Gives null for an index that has no square, as QButtonGroup::button() does for an unknown
    // id.
    return colors_->button(index);
}

void CommentDialog::setColor(const QColor &color)
{
    color_ = color;
    // A colour outside the list gives -1. It is still kept in color_, and updateColors() then
    // marks no square as current. For a listed colour the matching button is checked, which in an
    // exclusive group unchecks the previous one; idClicked is not emitted, so this does not call
    // itself.
    const int index = colorChoices().indexOf(color.rgba());
    if (index >= 0)
        colors_->button(index)->setChecked(true);
    updateColors();
}

void CommentDialog::updateColors()
{
    for (int i = 0; i < colorChoices().size(); ++i) {
        // The cast holds because the constructor puts nothing but QToolButtons into the group, one
        // for each index of the list.
        auto *square = static_cast<QToolButton *>(colors_->button(i));
        const QColor c = QColor::fromRgba(colorChoices()[i]);
        // Compares the packed values rather than the QColor objects, which also differ when the
        // same colour is stored in another colour model.
        const bool current = c.rgba() == color_.rgba();
        // The border grows from 1 to 3 pixels for the current square, but the fixed size set in
        // the constructor keeps the row from shifting.
        square->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: %2px solid %3;"
                                             " border-radius: 8px; }")
                                  .arg(c.name(),
                                       current ? QStringLiteral("3") : QStringLiteral("1"),
                                       current ? QStringLiteral("black") : QStringLiteral("grey")));
        square->setIcon(current ? MaterialIcon::icon(QStringLiteral("check"), Qt::white) : QIcon());
        if (current) {
            auto *glow = new QGraphicsDropShadowEffect(square);
            glow->setColor(c);
            glow->setBlurRadius(12);
            glow->setOffset(0, 0);
            // The square takes ownership of the effect and deletes the one it had, so repeated
            // calls do not pile up effects. Passing null in the other branch removes the glow from
            // a square that is no longer current.
            square->setGraphicsEffect(glow);
        } else {
            square->setGraphicsEffect(nullptr);
        }
    }
}
