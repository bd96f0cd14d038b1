#pragma once

#include "platform/toolkit/material_dialog.h"

class QPushButton;

// Asks whose annotations to clear: the first document's, the second's or both. The choice is
// reported by a signal; the owner removes the annotations and closes the dialog.
class ClearAnnotationsDialog : public MaterialDialog
{
    Q_OBJECT
public:
    static constexpr QRgb WarningColor = 0xFFFF9800;
    static constexpr QRgb BothColor = 0xFFF44336;

    ClearAnnotationsDialog(const QString &firstName, const QString &secondName,
                           QWidget *parent = nullptr);

    QPushButton *cancelButton() const { return cancel_; }
    QPushButton *firstButton() const { return first_; }
    QPushButton *secondButton() const { return second_; }
    QPushButton *bothButton() const { return both_; }

Q_SIGNALS:
    void firstChosen();
    void secondChosen();
    void bothChosen();

private:
    QPushButton *cancel_;
    QPushButton *first_;
    QPushButton *second_;
    QPushButton *both_;
};
