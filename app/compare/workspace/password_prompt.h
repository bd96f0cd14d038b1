#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class PdfViewer;
class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

// Asks for the password of a document that needs one, for one viewer: a masked field, and
// after a wrong password the same question again with a note. Cancel leaves the viewer's
// load error as it is. The password goes to the viewer's controller only; it is never kept
// here, written anywhere or logged.
class PasswordPrompt : public QObject
{
    Q_OBJECT
public:
    // The prompt lives as long as the viewer.
    static PasswordPrompt *attach(PdfViewer *viewer, const QString &fileName);

    // The open dialog, if any.
    QDialog *dialog() const { return dialog_; }

    // Room the window buttons and the title bar's margins take beside the title.
    static constexpr int TitleBarReserve = 150;
    // The width the dialog needs so the window manager can show its whole title.
    static int titleWidth(const QWidget *dialog);

Q_SIGNALS:
    // The document could not be shown, for a reason other than a password still being asked
    // for: a failure that is no password matter, or the user cancelled the prompt.
    void loadFailed(const QString &error);

private:
    PasswordPrompt(PdfViewer *viewer, const QString &fileName);
    void failed(const QString &error);
    void ask(bool afterWrongPassword);

    QPointer<PdfViewer> viewer_;
    QString fileName_;
    bool tried_ = false;
    QString lastError_;
    QPointer<QDialog> dialog_;
};
