#pragma once

#include "platform/toolkit/material_dialog.h"

#include <QString>

#include <functional>

class QPushButton;

// A question asked in a small modal dialog: a headline, plain text, and a row of buttons with
// Cancel first. The default button (the safe answer or the one asked for) has the focus, so
// Enter presses it; Escape and Cancel reject. Opened with ask(), answered through the buttons'
// callbacks, deleted when closed.
class QuestionDialog : public MaterialDialog
{
    Q_OBJECT
public:
    QuestionDialog(QWidget *parent, const QString &objectName, const QString &title,
                   const QString &text, const QString &cancelText);

    // A button after the ones before; `answer` runs after the dialog accepted. The last one
    // added with `isDefault` is the default.
    QPushButton *addButton(const QString &objectName, const QString &text,
                           std::function<void()> answer, bool isDefault = false);
    QPushButton *cancelButton() const { return cancel_; }

private:
    QPushButton *cancel_;
};
