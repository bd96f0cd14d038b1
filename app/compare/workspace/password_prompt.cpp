/*
 * Turns a viewer's load failures into a password question where a password is what is missing, and
 * passes the others on as loadFailed. failed() decides by the controller's load problem, and ask()
 * shows the dialog, whose Open button retries through the controller. A retry that fails comes
 * back to failed(), which asks again. tried_ carries over whether a password was already sent.
 */
#include "app/compare/workspace/password_prompt.h"

#include "app/core/app_strings.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/toolkit/plain_text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int PasswordPrompt::titleWidth(const QWidget *dialog)
{
    // The window manager draws the title, usually in a bold face a little larger than the
    // dialog's own, beside its window buttons; a dialog narrower than that shows it cut.
    QFont font = dialog->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    // A title 200 pixels wide asks for a dialog of 350.
    return QFontMetrics(font).horizontalAdvance(dialog->windowTitle()) + TitleBarReserve;
}

PasswordPrompt *PasswordPrompt::attach(PdfViewer *viewer, const QString &fileName)
{
    return new PasswordPrompt(viewer, fileName);
}

PasswordPrompt::PasswordPrompt(PdfViewer *viewer, const QString &fileName)
    : QObject(viewer), viewer_(viewer), fileName_(fileName)
{
    setObjectName(QStringLiteral("passwordPrompt"));
    connect(viewer, &PdfViewer::loadFailed, this, &PasswordPrompt::failed);
    // After a successful load, a later password failure counts as a first question again, without
    // the note.
    connect(viewer, &PdfViewer::documentLoaded, this, [this] { tried_ = false; });
}

void PasswordPrompt::failed(const QString &error)
{
    // Kept for the cancel handler, which reports this text when the user gives up.
    lastError_ = error;
    PdfViewerController *controller = viewer_ ? viewer_->controller() : nullptr;
    // Without a viewer or controller the cause cannot be looked up, so the error is reported as it
    // came.
    if (!controller || controller->loadProblem() != tandrel::LoadProblem::PasswordProtected) {
        Q_EMIT loadFailed(error);
        return;
    }
    ask(tried_);
}

void PasswordPrompt::ask(bool afterWrongPassword)
{
    // Deferred deletion leaves the old dialog intact for any of its handlers still running.
    if (dialog_)
        dialog_->deleteLater();
    // Owned by the viewer: a screen that closes takes its question with it.
    auto *dialog = new QDialog(viewer_);
    dialog_ = dialog;
    dialog->setObjectName(QStringLiteral("passwordDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(AppStrings::passwordTitle());

    QLabel *question = PlainText::label(AppStrings::passwordPrompt(fileName_), dialog);
    question->setWordWrap(true);
    auto *field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("passwordField"));
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(AppStrings::passwordLabel());
    auto *wrong = new QLabel(AppStrings::passwordWrong(), dialog);
    wrong->setObjectName(QStringLiteral("passwordWrong"));
    wrong->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    wrong->setVisible(afterWrongPassword);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *openButton =
        buttons->addButton(AppStrings::passwordOpen(), QDialogButtonBox::AcceptRole);
    openButton->setObjectName(QStringLiteral("passwordOpen"));
    openButton->setDefault(true);
    buttons->addButton(AppStrings::cancel(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("passwordCancel"));
    auto update = [openButton, field] { openButton->setEnabled(!field->text().isEmpty()); };
    connect(field, &QLineEdit::textChanged, dialog, update);
    // textChanged fires on changes only, so the empty field needs this first call to disable the
    // Open button.
    update();

    auto *column = new QVBoxLayout(dialog);
    column->addWidget(question);
    column->addWidget(field);
    column->addWidget(wrong);
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, field] {
        if (!viewer_ || field->text().isEmpty())
            return;
        // Set before the retry, so that even a failure reported during the call finds it and shows
        // the note.
        tried_ = true;
        viewer_->controller()->openWithPassword(field->text());
        field->clear();
    });
    // Cancelling releases the error held back while the question was open, and the next question
    // starts without the note.
    connect(dialog, &QDialog::rejected, this, [this] {
        tried_ = false;
        Q_EMIT loadFailed(lastError_);
    });
    // Measured after the layout is filled, as the size hint depends on its contents. The wider
    // need wins: a hint of 300 against a title need of 350 gives 350.
    dialog->setMinimumWidth(qMax(dialog->minimumSizeHint().width(), titleWidth(dialog)));
    dialog->open();
    field->setFocus();
}
