/*
 * Asks for a page number and hands a valid one to a callback. open() builds the dialog, shows it
 * without blocking and returns, so the answer arrives through the callback and not as a result.
 * confirm() checks the typed text, runs the callback and closes; Cancel closes without calling it.
 */
#include "app/compare/workspace/jump_to_page_dialog.h"

#include "app/core/app_strings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The entry: Return does not confirm, only the two buttons act.
class IgnoreReturn : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Key_Return is the main key and Key_Enter the one on the number pad. Returning true
            // ends the event here, before the field can pass it on to the dialog.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

JumpToPageDialog *JumpToPageDialog::open(QWidget *parent, int pageCount,
                                         std::function<void(int)> jump)
{
    auto *dialog = new JumpToPageDialog(parent, pageCount, std::move(jump));
    // Qualified because the static open() of this class hides the one in QDialog.
    dialog->QDialog::open();
    dialog->entry_->setFocus();
    return dialog;
}

JumpToPageDialog::JumpToPageDialog(QWidget *parent, int pageCount, std::function<void(int)> jump)
    : MaterialDialog(parent, QStringLiteral("jumpDialog"), AppStrings::jumpDialogTitle()),
      pageCount_(pageCount), jump_(std::move(jump)), entry_(new QLineEdit(this))
{
    // The pointer returned by open() is invalid some time after closing; a caller that keeps it
    // needs a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    useStyleFrame();
    // A bold title a little larger than the text, not a headline.
    QLabel *title = heading();
    title->setProperty("textStyle", QVariant());
    QFont headingFont = title->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    title->setFont(headingFont);
    auto *label = new QLabel(AppStrings::jumpDialogFieldLabel(pageCount_), this);
    label->setObjectName(QStringLiteral("jumpFieldLabel"));
    entry_->setObjectName(QStringLiteral("jumpPageField"));
    entry_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid);"
                                         " border-radius: 4px; padding: 8px; }"));
    // The filter is a child of the field and is deleted with it.
    entry_->installEventFilter(new IgnoreReturn(entry_));
    label->setBuddy(entry_);
    body()->addWidget(label);
    body()->addWidget(entry_);

    // Neither button is the default: Return in the field does nothing.
    QPushButton *cancel = addCancelButton(AppStrings::cancel(), ButtonLook::Filled,
                                          QStringLiteral("jumpCancelButton"));
    cancel->setFlat(true);
    QPushButton *jumpButton = addButton(QStringLiteral("jumpConfirmButton"),
                                        AppStrings::jumpButton(), ButtonLook::Filled);
    jumpButton->setStyleSheet(QStringLiteral("QPushButton { background: palette(highlight);"
                                             " color: palette(highlighted-text);"
                                             " border-radius: 16px; padding: 8px 20px; }"));
    connect(jumpButton, &QPushButton::clicked, this, &JumpToPageDialog::confirm);
}

void JumpToPageDialog::confirm()
{
    bool ok = false;
    // Empty text, letters and numbers too large for an int all leave ok false. With 12 pages, 12
    // passes the check below, while 0 and 13 do not.
    const int page = entry_->text().toInt(&ok, 10);
    // Anything that is not a page of the document leaves the dialog open, as typed.
    if (!ok || page <= 0 || page > pageCount_)
        return;
    // Calling an empty std::function would throw, so a dialog without a callback just closes.
    if (jump_)
        jump_(page);
    accept();
}
