#include "app/compare/workspace/unsaved_changes_dialog.h"

#include "app/core/app_strings.h"
#include "platform/toolkit/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

UnsavedChangesDialog::UnsavedChangesDialog(QWidget *parent)
    : QDialog(parent), cancel_(new QPushButton(AppStrings::cancel(), this)),
      discard_(new QPushButton(AppStrings::discardButton(), this)),
      save_(new QPushButton(AppStrings::save(), this))
{
    setObjectName(QStringLiteral("unsavedChangesDialog"));
    setWindowTitle(AppStrings::unsavedChangesTitle());
    setModal(true);
    setProperty("card", true);
    setMinimumWidth(380);

    auto *icon = new QLabel(this);
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("warning"), QColor(0xFF, 0x98, 0x00), 24,
                                         devicePixelRatioF()));
    auto *title = new QLabel(AppStrings::unsavedChangesTitle(), this);
    title->setProperty("textStyle", QStringLiteral("headline"));
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);

    auto *question = new QLabel(AppStrings::unsavedChangesQuestion(), this);
    question->setObjectName(QStringLiteral("unsavedChangesQuestion"));
    question->setWordWrap(true);

    cancel_->setObjectName(QStringLiteral("cancelButton"));
    discard_->setObjectName(QStringLiteral("discardButton"));
    save_->setObjectName(QStringLiteral("saveButton"));
    cancel_->setProperty("variant", QStringLiteral("text"));
    discard_->setProperty("variant", QStringLiteral("text"));
    cancel_->setAutoDefault(false);
    discard_->setAutoDefault(false);
    save_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(discard_, &QPushButton::clicked, this, &UnsavedChangesDialog::discardChosen);
    connect(save_, &QPushButton::clicked, this, &UnsavedChangesDialog::saveChosen);

    auto *actions = new QHBoxLayout;
    actions->addWidget(discard_);
    actions->addStretch(1);
    actions->addWidget(cancel_);
    actions->addWidget(save_);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addLayout(titleRow);
    column->addWidget(question);
    column->addLayout(actions);
}
