// Builds small PDFs with Helvetica words at known places, for tests that need exact geometry.
#pragma once

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace tandrel::pdf::testing {

struct FixtureWord
{
    QString text;     // Latin-1 only (WinAnsi)
    QPointF baseline; // PDF user space: origin bottom-left, y up
    double fontSize = 12;
};

struct FixturePage
{
    QSizeF mediaBox{612, 792};
    QRectF cropBox; // PDF user space; empty for none
    int rotate = 0;
    QVector<FixtureWord> words;
};

QByteArray makePdf(const QVector<FixturePage> &pages);

// Where the middle of a word's first letter lands in page points (top-left origin, as
// displayed after /Rotate and CropBox).
QPointF displayedPoint(const FixturePage &page, QPointF pdfPoint);

} // namespace tandrel::pdf::testing
