#pragma once

#include <QDialog>
#include <QMargins>
#include <QString>

class QColor;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The frame the application's dialogs share: a modal dialog whose window title and headline
// (an icon before it where the dialog has one) say what it is for, a body, and a row of buttons
// under it, aligned to the end. Only the default button answers Enter from elsewhere in the
// dialog: the others never become the default by taking the focus, and Enter on one of them
// presses that one. Escape rejects. ask() opens it with the focus on the default button.
class MaterialDialog : public QDialog
{
    Q_OBJECT
public:
    // The look of a button in the row: filled in the primary colour, or text alone.
    enum class ButtonLook { Filled, Text };

    MaterialDialog(QWidget *parent, const QString &objectName, const QString &title);

    // The window title and the headline; also the name of a scrolling body.
    void setTitle(const QString &title);
    QLabel *heading() const { return heading_; }
    // A Material icon before the headline, `size` pixels, `spacing` pixels from it.
    void setHeadingIcon(const QString &glyph, const QColor &color, int size, int spacing);

    // The room round the dialog's content and between its headline, body and buttons: 24 and
    // 16 pixels unless set. useStyleFrame() gives the style's own, as a plain QDialog has them.
    void setFrame(const QMargins &margins, int spacing);
    void useStyleFrame(int spacing = -1);

    // The body between the headline and the buttons, a column whose items have the frame's
    // spacing between them.
    QVBoxLayout *body() const { return body_; }
    // Makes the body a scroll area (for a window too short for the content) that takes the
    // height the dialog has to spare, and returns the column of its content: no margins and 12
    // pixels between its items, children of column->parentWidget().
    QVBoxLayout *scrollingBody();
    QScrollArea *scrollArea() const { return scroll_; }

    // A button after the ones added before, at the row's end; addLeadingButton puts it at the
    // row's start instead. The focus passes through the dialog's widgets in the order they
    // were made, so a dialog adds its buttons where they come in that order.
    QPushButton *addButton(const QString &objectName, const QString &text,
                           ButtonLook look = ButtonLook::Text);
    QPushButton *addLeadingButton(const QString &objectName, const QString &text,
                                  ButtonLook look = ButtonLook::Text);
    // A button that rejects the dialog, named "cancelButton" unless told.
    QPushButton *addCancelButton(const QString &text, ButtonLook look = ButtonLook::Text,
                                 const QString &objectName = QStringLiteral("cancelButton"));
    // The button Enter presses; replaces the one set before.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return default_; }

    // Opens it window-modally; the default button takes the focus.
    void ask();

private:
    QPushButton *makeButton(const QString &objectName, const QString &text, ButtonLook look);

    QVBoxLayout *column_;
    QHBoxLayout *headingRow_;
    QLabel *heading_;
    QLabel *headingIcon_ = nullptr;
    QVBoxLayout *body_;
    QHBoxLayout *buttonRow_;
    int leadingButtons_ = 0;
    QScrollArea *scroll_ = nullptr;
    QPushButton *default_ = nullptr;
};
