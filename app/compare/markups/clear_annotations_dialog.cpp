#include "app/compare/markups/clear_annotations_dialog.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/material_icon.h"
#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ClearAnnotationsDialog::ClearAnnotationsDialog(const QString &firstName, const QString &secondName,
                                               QWidget *parent)
    : QDialog(parent), cancel_(new QPushButton(AppStrings::cancel(), this)),
      first_(new QPushButton(AppStrings::clearFirstPdfButton(PlainText::escapeMnemonic(firstName)),
                             this)),
      second_(new QPushButton(
          AppStrings::clearSecondPdfButton(PlainText::escapeMnemonic(secondName)), this)),
      both_(new QPushButton(AppStrings::clearBothButton(), this))
{
    setObjectName(QStringLiteral("clearAnnotationsDialog"));
    setWindowTitle(AppStrings::clearAnnotations());
    setModal(true);
    setProperty("card", true);

    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("warning"), QColor::fromRgba(WarningColor),
                                         24, devicePixelRatioF()));
    auto *title = new QLabel(AppStrings::clearAnnotations(), this);
    title->setObjectName(QStringLiteral("clearDialogTitle"));
    title->setProperty("textStyle", QStringLiteral("headline"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    auto *question = new QLabel(AppStrings::clearAnnotationsQuestion(), this);
    question->setObjectName(QStringLiteral("clearDialogQuestion"));
    question->setWordWrap(true);

    cancel_->setObjectName(QStringLiteral("cancelButton"));
    first_->setObjectName(QStringLiteral("clearFirstButton"));
    second_->setObjectName(QStringLiteral("clearSecondButton"));
    both_->setObjectName(QStringLiteral("clearBothButton"));
    for (QPushButton *b : {cancel_, first_, second_}) {
        b->setProperty("variant", QStringLiteral("text"));
        b->setAutoDefault(false);
    }
    both_->setAutoDefault(false);
    both_->setDefault(true);
    both_->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white;"
                                        " border: none; border-radius: 18px; padding: 0 20px; "
                                        "min-height: 36px; max-height: 36px; }")
                             .arg(QColor::fromRgba(BothColor).name()));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(first_, &QPushButton::clicked, this, &ClearAnnotationsDialog::firstChosen);
    connect(second_, &QPushButton::clicked, this, &ClearAnnotationsDialog::secondChosen);
    connect(both_, &QPushButton::clicked, this, &ClearAnnotationsDialog::bothChosen);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(first_);
    actions->addWidget(second_);
    actions->addWidget(both_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addLayout(titleRow);
    column->addWidget(question);
    column->addLayout(actions);
}
