#pragma once

#include "app/demo/pdf_annotation.h"

#include <QFrame>
#include <QList>

class QLabel;

// Three counts of the loaded annotations side by side: all of them, the highlights
// and the comments. Underlines and strikethroughs count only in the total.
class StatisticsCard : public QFrame
{
    Q_OBJECT
public:
    explicit StatisticsCard(QWidget *parent = nullptr);

    // Recomputes the counts and the texts from `annotations`.
    void setAnnotations(const QList<PDFAnnotation> &annotations);

private:
    struct Tile
    {
        QLabel *icon;
        QLabel *count;
        QLabel *label;
    };
    Tile addTile(const QString &objectName, const QString &iconName, QRgb color);

    Tile total_;
    Tile highlights_;
    Tile comments_;
};
