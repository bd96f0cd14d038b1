#pragma once

#include "platform/toolkit/material_dialog.h"

class QPushButton;

// Asks, before leaving the workspace, whether unsaved annotations are to be saved, dropped, or
// the workspace kept open. The choice is reported by a signal; Cancel just closes.
class UnsavedChangesDialog : public MaterialDialog
{
    Q_OBJECT
public:
    explicit UnsavedChangesDialog(QWidget *parent = nullptr);

    QPushButton *saveButton() const { return save_; }
    QPushButton *discardButton() const { return discard_; }
    QPushButton *cancelButton() const { return cancel_; }

Q_SIGNALS:
    void saveChosen();
    void discardChosen();

private:
    QPushButton *cancel_;
    QPushButton *discard_;
    QPushButton *save_;
};
