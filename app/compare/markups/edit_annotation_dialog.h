#pragma once

#include "platform/toolkit/material_dialog.h"

#include <QColor>
#include <QList>

class ColorSwatch;
class PdfViewerAnnotation;

// Chooses a new colour for the selected annotation from eight swatches. Save and Cancel are
// reported to the workspace, which ends the selection; closing the dialog otherwise keeps it.
class EditAnnotationDialog : public MaterialDialog
{
    Q_OBJECT
public:
    static constexpr QRgb FallbackColor = 0xFFFFEB3B;
    static const QList<QColor> &palette();
    // The annotation's colour for the three markup kinds, yellow for any other kind.
    static QColor startingColor(const PdfViewerAnnotation *annotation);

    explicit EditAnnotationDialog(const QColor &start, QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);

Q_SIGNALS:
    void saveRequested(const QColor &color);
    void cancelRequested();

private:
    void refresh();

    QColor color_;
    QList<ColorSwatch *> swatches_;
};
