/*
 * Builds the question shown before leaving and passes the clicks on Discard and Save on as
 * signals; WorkspaceSaving closes the dialog and acts on them.
 */
#include "app/compare/workspace/unsaved_changes_dialog.h"

#include "app/core/app_strings.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The buttons are added in the order the header declares their members, since C++ initializes
// members in that order whatever this list says.
UnsavedChangesDialog::UnsavedChangesDialog(QWidget *parent)
    : MaterialDialog(parent, QStringLiteral("unsavedChangesDialog"),
                     AppStrings::unsavedChangesTitle()),
      cancel_(addCancelButton(AppStrings::cancel())),
      discard_(addLeadingButton(QStringLiteral("discardButton"), AppStrings::discardButton())),
      save_(addButton(QStringLiteral("saveButton"), AppStrings::save(), ButtonLook::Filled))
{
    setProperty("card", true);
    setMinimumWidth(380);
    setHeadingIcon(QStringLiteral("warning"), QColor(0xFF, 0x98, 0x00), 24, 8);

    auto *question = new QLabel(AppStrings::unsavedChangesQuestion(), this);
    question->setObjectName(QStringLiteral("unsavedChangesQuestion"));
    question->setWordWrap(true);
    body()->addWidget(question);

    // Enter thus picks the choice that keeps the annotations.
    setDefaultButton(save_);
    connect(discard_, &QPushButton::clicked, this, &UnsavedChangesDialog::discardChosen);
    connect(save_, &QPushButton::clicked, this, &UnsavedChangesDialog::saveChosen);
}
