/*
 * Builds the question from the base dialog's parts: the constructor adds the text and Cancel, and
 * addButton() then adds one answer at a time, tying its click to accepting the dialog and running
 * the callback.
 */
#include "platform/toolkit/question_dialog.h"

#include "platform/toolkit/plain_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QuestionDialog::QuestionDialog(QWidget *parent, const QString &objectName, const QString &title,
                               const QString &text, const QString &cancelText)
    : MaterialDialog(parent, objectName, title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    useStyleFrame();
    auto *body = PlainText::label(text, this);
    body->setObjectName(QStringLiteral("questionText"));
    body->setWordWrap(true);
    // Qualified because the local `body` hides the inherited method.
    MaterialDialog::body()->addWidget(body);
    cancel_ = addCancelButton(cancelText, ButtonLook::Filled);
}

QPushButton *QuestionDialog::addButton(const QString &objectName, const QString &text,
                                       std::function<void()> answer, bool isDefault)
{
    QPushButton *button = MaterialDialog::addButton(objectName, text, ButtonLook::Filled);
    if (isDefault)
        setDefaultButton(button);
    // The dialog is accepted first, so the callback runs with the question already answered; an
    // empty callback just closes it.
    connect(button, &QPushButton::clicked, this, [this, answer = std::move(answer)] {
        accept();
        if (answer)
            answer();
    });
    return button;
}
