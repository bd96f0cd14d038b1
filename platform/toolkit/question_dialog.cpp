#include "platform/toolkit/question_dialog.h"

#include "platform/toolkit/plain_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuestionDialog::QuestionDialog(QWidget *parent, const QString &objectName, const QString &title,
                               const QString &text, const QString &cancelText)
    : QDialog(parent), column_(new QVBoxLayout(this)), buttons_(new QWidget(this)),
      cancel_(new QPushButton(cancelText, buttons_))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title);
    auto *heading = PlainText::label(title, this);
    heading->setProperty("textStyle", QStringLiteral("headline"));
    auto *body = PlainText::label(text, this);
    body->setObjectName(QStringLiteral("questionText"));
    body->setWordWrap(true);
    column_->addWidget(heading);
    column_->addWidget(body);
    auto *row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    cancel_->setAutoDefault(false);
    row->addWidget(cancel_);
    column_->addWidget(buttons_);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton *QuestionDialog::addButton(const QString &objectName, const QString &text,
                                       std::function<void()> answer, bool isDefault)
{
    auto *button = new QPushButton(text, buttons_);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    buttons_->layout()->addWidget(button);
    if (isDefault) {
        if (default_)
            default_->setDefault(false);
        default_ = button;
        button->setDefault(true);
    }
    connect(button, &QPushButton::clicked, this, [this, answer = std::move(answer)] {
        accept();
        if (answer)
            answer();
    });
    return button;
}

void QuestionDialog::ask()
{
    open();
    if (default_)
        default_->setFocus(Qt::OtherFocusReason);
}
