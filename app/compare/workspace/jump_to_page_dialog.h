#pragma once

#include "platform/toolkit/material_dialog.h"

#include <functional>

class QLineEdit;

// "Jump to Page": a field for a page number from 1 to the page count, Cancel and Jump. Jump
// with a page of the document hands it to `jump` and closes; anything else leaves the dialog
// open as typed. Shared by the viewer screen and the workspace (for its active panel).
class JumpToPageDialog : public MaterialDialog
{
    Q_OBJECT
public:
    // Opens the dialog window-modally over `parent`; it deletes itself when closed.
    static JumpToPageDialog *open(QWidget *parent, int pageCount, std::function<void(int)> jump);

private:
    JumpToPageDialog(QWidget *parent, int pageCount, std::function<void(int)> jump);
    void confirm();

    int pageCount_;
    std::function<void(int)> jump_;
    QLineEdit *entry_;
};
