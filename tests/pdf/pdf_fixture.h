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
    QString text; // Latin-1, the Turkish ı ş ğ İ Ş and the ligature ﬁ (WinAnsi and a few glyphs)
    QPointF baseline; // PDF user space: origin bottom-left, y up
    double fontSize = 12;
    bool bold = false;          // Helvetica-Bold
    quint32 color = 0xff000000; // 0xAARRGGBB
};

struct FixturePage
{
    QSizeF mediaBox{612, 792};
    QRectF cropBox; // PDF user space; empty for none
    int rotate = 0;
    QVector<FixtureWord> words;
    // Content-stream operators drawn after the words, in PDF user space (shapes, inline images).
    QByteArray graphics;
};

QByteArray makePdf(const QVector<FixturePage> &pages);

// A whole PDF file of `objects` (object n is objects[n - 1], object 1 the catalogue) with its
// cross-reference table and trailer.
QByteArray assemblePdf(const QVector<QByteArray> &objects, const char *version = "1.6");

// A page of running text: `lines` from the top down, 72 pt from the left and top edges,
// 11 pt type on 14 pt line spacing.
FixturePage textPage(const QStringList &lines, QSizeF size = {612, 792});
// Pages of numbered lines whose words are each their own ("p3l7a p3l7b p3l7c the and of"):
// changing one word in a copy makes exactly one difference.
QVector<QStringList> numberedLinePages(int pages, int linesPerPage = 40);
// A PDF of one textPage() per entry.
QByteArray textPdf(const QVector<QStringList> &pages);
// A few lines of German and Turkish prose (every letter ä ö ü ß ı ş ğ İ among them).
QStringList germanAndTurkishLines();

// Where the middle of a word's first letter lands in page points (top-left origin, as
// displayed after /Rotate and CropBox).
QPointF displayedPoint(const FixturePage &page, QPointF pdfPoint);

} // namespace tandrel::pdf::testing
