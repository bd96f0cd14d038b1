#pragma once

#include "platform/toolkit/material_dialog.h"

#include <QColor>
#include <QList>

class ChoiceChip;
class ColorSwatch;
class MarkupKindChips;
class PdfViewerController;

// Sets the colour that the first viewer, the second viewer or both use for new markups of one
// kind. Tapping a swatch writes the colour into the chosen controllers' entry for the kind and
// closes the dialog.
class AnnotationColorDialog : public MaterialDialog
{
    Q_OBJECT
public:
    // Target identifiers.
    static constexpr char First[] = "First";
    static constexpr char Second[] = "Second";
    static constexpr char Both[] = "Both";

    // Ten swatches; the tenth repeats the first.
    static const QList<QColor> &palette();

    AnnotationColorDialog(PdfViewerController *first, PdfViewerController *second,
                          const QString &firstName, const QString &secondName,
                          QWidget *parent = nullptr);

    QString kind() const { return kind_; }
    QString target() const { return target_; }
    void setKind(const QString &kind);
    void setTarget(const QString &target);
    // The colour the circle shows: the second viewer's for "Second", the first's otherwise.
    QColor currentColor() const;
    // Writes `color` for the current kind into the current target, then closes.
    void chooseColor(const QColor &color);

private:
    void refresh();

    PdfViewerController *first_;
    PdfViewerController *second_;
    QString kind_;
    QString target_;
    QList<ChoiceChip *> targetChips_;
    MarkupKindChips *kindChips_;
    ColorSwatch *current_;
};
