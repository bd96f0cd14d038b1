/*
 * Lays out a modal form with a text field, a set of kind chips and the Cancel and Add buttons. The
 * button group ties chips to types: each chip's id is its type's AnnotationTypes::index(), which
 * selectType() uses to find a chip and selectedType() turns back into a type. Cancel rejects the
 * dialog, while Add only emits a signal, after which text() and selectedType() still give the
 * entries.
 */
#include "app/demo/add_test_annotation_dialog.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/chip_wrap_layout.h"
#include "platform/toolkit/choice_chip.h"
#include "platform/toolkit/material_icon.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddTestAnnotationDialog::AddTestAnnotationDialog(QWidget *parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)), kinds_(new QButtonGroup(this)),
      cancel_(new QPushButton(AppStrings::cancel(), this)),
      add_(new QPushButton(AppStrings::addButton(), this))
{
    setObjectName(QStringLiteral("addTestAnnotationDialog"));
    setWindowTitle(AppStrings::addTestAnnotation());
    setModal(true);
    setMinimumWidth(400);

    auto *heading = new QLabel(AppStrings::addTestAnnotation(), this);
    heading->setProperty("textStyle", QStringLiteral("headline"));

    auto *fieldLabel = new QLabel(AppStrings::annotationTextLabel(), this);
    fieldLabel->setProperty("textStyle", QStringLiteral("label"));
    fieldLabel->setBuddy(text_);
    text_->setObjectName(QStringLiteral("annotationTextField"));
    text_->setPlaceholderText(AppStrings::annotationTextHint());
    // Tab moves the focus on to the next control; by default the editor would insert a tab
    // character.
    text_->setTabChangesFocus(true);
    // Three lines of text plus the frame and the document margins.
    const int lineHeight = text_->fontMetrics().lineSpacing();
    // With a line spacing of 16, a document margin of 4 and a frame of 1 this gives 48 + 8 + 2 + 8
    // = 66 pixels. The last 8 are slack. Longer text scrolls, as the height is fixed.
    text_->setFixedHeight(3 * lineHeight + 2 * int(text_->document()->documentMargin()) +
                          2 * text_->frameWidth() + 8);

    auto *kindLabel = new QLabel(AppStrings::typeLabel(), this);
    QFont bold = kindLabel->font();
    bold.setBold(true);
    kindLabel->setFont(bold);

    auto *chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("kindChips"));
    auto *chipLayout = new ChipWrapLayout(chips);
    // Checking one chip unchecks the others, and a click on the checked chip does not clear it, so
    // a selection once made stays.
    kinds_->setExclusive(true);
    for (AnnotationType type : AnnotationTypes::all()) {
        const QColor color = QColor::fromRgba(AnnotationTypes::testColor(type));
        auto *chip = new ChoiceChip(MaterialIcon::icon(AnnotationTypes::iconName(type), color),
                                    AnnotationTypes::displayText(type), chips);
        chip->setObjectName(QStringLiteral("chip_") + AnnotationTypes::name(type));
        chipLayout->addWidget(chip);
        // The id must be the type's index, as both selectType() and selectedType() rely on it; an
        // id assigned by the group itself would not map back to a type.
        kinds_->addButton(chip, AnnotationTypes::index(type));
    }
    // Has to follow the loop, since before it the group has no chip to find.
    selectType(AnnotationType::highlight);

    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    // Push buttons in a dialog are auto-default, so a focused Cancel would take over the Enter key
    // from Add.
    cancel_->setAutoDefault(false);
    add_->setObjectName(QStringLiteral("addButton"));
    add_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &AddTestAnnotationDialog::addRequested);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(add_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addWidget(fieldLabel);
    column->addWidget(text_);
    column->addWidget(kindLabel);
    column->addWidget(chips);
    column->addSpacing(8);
    column->addLayout(actions);
}

QString AddTestAnnotationDialog::text() const
{
    return text_->toPlainText();
}

AnnotationType AddTestAnnotationDialog::selectedType() const
{
    // checkedId() is -1 when no chip is checked; the preset gives the result a defined value even
    // if fromIndex() writes nothing.
    AnnotationType type = AnnotationType::highlight;
    AnnotationTypes::fromIndex(kinds_->checkedId(), &type);
    return type;
}

void AddTestAnnotationDialog::selectType(AnnotationType type)
{
    // button() returns null for an id the group does not hold, and the current selection then
    // stays as it is.
    if (QAbstractButton *chip = kinds_->button(AnnotationTypes::index(type)))
        chip->setChecked(true);
}
