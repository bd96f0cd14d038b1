#pragma once

#include "platform/toolkit/material_dialog.h"

#include <QColor>
#include <QVector>

class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

// Asks for a comment's text and colour: the document and page it goes to, a four-line text
// field, six colour squares and a hint. "💾 Save" is enabled only for a text that is not blank.
class CommentDialog : public MaterialDialog
{
    Q_OBJECT
public:
    static constexpr QRgb AccentColor = 0xFF1976D2;
    static constexpr QRgb DisabledSaveColor = 0xFFBDBDBD;
    static const QVector<QRgb> &colorChoices(); // the first is the starting choice

    CommentDialog(const QString &documentName, int page, QWidget *parent = nullptr);

    // The text without surrounding white space.
    QString text() const;
    QColor color() const { return color_; }
    void setColor(const QColor &color);

    QPlainTextEdit *textField() const { return text_; }
    QAbstractButton *colorButton(int index) const;
    QPushButton *saveButton() const { return save_; }
    QPushButton *cancelButton() const { return cancel_; }

private:
    void updateColors();

    QPlainTextEdit *text_;
    QButtonGroup *colors_;
    QPushButton *cancel_;
    QPushButton *save_;
    QColor color_;
};
