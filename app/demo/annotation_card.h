#pragma once

#include "app/demo/pdf_annotation.h"

#include <QFrame>

class QLabel;
class QToolButton;

// One row of the test screen's list: the kind's icon on a tile tinted with the
// annotation's colour, its text (two lines at most), page and kind, and a delete
// button that asks at once, without confirmation.
class AnnotationCard : public QFrame
{
    Q_OBJECT
public:
    explicit AnnotationCard(const PDFAnnotation &annotation, QWidget *parent = nullptr);

    const PDFAnnotation &annotation() const { return annotation_; }

Q_SIGNALS:
    void deleteRequested(const QString &annotationId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void elideTitle();

    PDFAnnotation annotation_;
    QLabel *tile_;
    QLabel *title_;
    QLabel *subtitle_;
    QToolButton *delete_;
};
