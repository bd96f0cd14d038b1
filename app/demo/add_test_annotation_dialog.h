#pragma once

#include "app/demo/annotation_type.h"

#include <QDialog>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;

// Asks for the text and the kind of a generated test annotation. "Add" does not
// close the dialog: it emits addRequested() and the screen closes it once the
// annotation was saved, so a failure leaves the text in place.
class AddTestAnnotationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AddTestAnnotationDialog(QWidget *parent = nullptr);

    QString text() const;
    AnnotationType selectedType() const;
    void selectType(AnnotationType type);

    QPlainTextEdit *textField() const { return text_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *cancelButton() const { return cancel_; }

Q_SIGNALS:
    void addRequested();

private:
    QPlainTextEdit *text_;
    QButtonGroup *kinds_;
    QPushButton *cancel_;
    QPushButton *add_;
};
