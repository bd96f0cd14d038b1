#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;

namespace tandrel::pdfviewer {

// Draws the `source` part of `image` stretched over `target` without smoothing, as
// QPainter::drawImage(QRectF(target), image, source) would, but at about the cost of a copy:
// a stand-in magnified ten times repeats each of its rows on ten screen rows, so each is
// computed once, copied to the rows that repeat it, and the rows are handed to the painter
// a strip at a time through `strip`, a buffer kept between calls. The painter must map one
// unit to one device pixel. Images that are not 32 bits per pixel go through drawImage.
void drawStretched(QPainter &painter, const QRect &target, const QImage &image,
                   const QRectF &source, QImage &strip);

} // namespace tandrel::pdfviewer
