/*
 * Lays out a question with a cancel button and three choices, and forwards each choice as a signal
 * of its own. The buttons come from the base dialog's helpers in the initialiser list; the
 * constructor body then adds icon and question and connects the three choices.
 */
#include "app/compare/markups/clear_annotations_dialog.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/plain_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClearAnnotationsDialog::ClearAnnotationsDialog(const QString &firstName, const QString &secondName,
                                               QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("clearAnnotationsDialog"),
                     AppStrings::clearAnnotations()),
      cancel_(addCancelButton(AppStrings::cancel())),
      first_(addButton(QStringLiteral("clearFirstButton"),
                       AppStrings::clearFirstPdfButton(PlainText::escapeMnemonic(firstName)))),
      second_(addButton(QStringLiteral("clearSecondButton"),
                        AppStrings::clearSecondPdfButton(PlainText::escapeMnemonic(secondName)))),
      both_(addButton(QStringLiteral("clearBothButton"), AppStrings::clearBothButton(),
                      ButtonLook::Filled))
{
    setProperty("card", true);
    setHeadingIcon(QStringLiteral("warning"), QColor::fromRgba(WarningColor), 24, 8);
    heading()->setObjectName(QStringLiteral("clearDialogTitle"));

    auto *question = new QLabel(AppStrings::clearAnnotationsQuestion(), this);
    question->setObjectName(QStringLiteral("clearDialogQuestion"));
    question->setWordWrap(true);
    body()->addWidget(question);

    setDefaultButton(both_);
    // The height is held at 36 pixels because the radius of 18 is half of it, which gives fully
    // round ends.
    both_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white;"
                                        " border: none; border-radius: 18px; padding: 0 20px; "
                                        "min-height: 36px; max-height: 36px; }")
                             .arg(QColor::fromRgba(BothColor).name()));
    connect(first_, &QPushButton::clicked, this, &ClearAnnotationsDialog::firstChosen);
    connect(second_, &QPushButton::clicked, this, &ClearAnnotationsDialog::secondChosen);
    // Signal to signal: the click is passed on directly, and the dialog keeps no record of the
    // choice.
    connect(both_, &QPushButton::clicked, this, &ClearAnnotationsDialog::bothChosen);
}
