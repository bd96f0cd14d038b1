#include "app/compare/workspace/jump_to_page_dialog.h"

#include "app/core/app_strings.h"

#include <QEvent>
#include <QHBoxLayout>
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
    dialog->QDialog::open();
    dialog->entry_->setFocus();
    return dialog;
}

JumpToPageDialog::JumpToPageDialog(QWidget *parent, int pageCount, std::function<void(int)> jump)
    : QDialog(parent), pageCount_(pageCount), jump_(std::move(jump)), entry_(new QLineEdit(this))
{
    setObjectName(QStringLiteral("jumpDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(AppStrings::jumpDialogTitle());
    auto *column = new QVBoxLayout(this);
    auto *heading = new QLabel(AppStrings::jumpDialogTitle(), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    auto *label = new QLabel(AppStrings::jumpDialogFieldLabel(pageCount_), this);
    label->setObjectName(QStringLiteral("jumpFieldLabel"));
    entry_->setObjectName(QStringLiteral("jumpPageField"));
    entry_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(mid);"
                                         " border-radius: 4px; padding: 8px; }"));
    entry_->installEventFilter(new IgnoreReturn(entry_));
    label->setBuddy(entry_);

    auto *cancel = new QPushButton(AppStrings::cancel(), this);
    cancel->setObjectName(QStringLiteral("jumpCancelButton"));
    cancel->setFlat(true);
    auto *jumpButton = new QPushButton(AppStrings::jumpButton(), this);
    jumpButton->setObjectName(QStringLiteral("jumpConfirmButton"));
    jumpButton->setStyleSheet(QStringLiteral("QPushButton { background: palette(highlight);"
                                             " color: palette(highlighted-text);"
                                             " border-radius: 16px; padding: 8px 20px; }"));
    for (QPushButton *b : {cancel, jumpButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(jumpButton);
    column->addWidget(heading);
    column->addWidget(label);
    column->addWidget(entry_);
    column->addLayout(actions);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(jumpButton, &QPushButton::clicked, this, &JumpToPageDialog::confirm);
}

void JumpToPageDialog::confirm()
{
    bool ok = false;
    const int page = entry_->text().toInt(&ok, 10);
    // Anything that is not a page of the document leaves the dialog open, as typed.
    if (!ok || page <= 0 || page > pageCount_)
        return;
    if (jump_)
        jump_(page);
    accept();
}
