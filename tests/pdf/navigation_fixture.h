// A small PDF with every kind of link and note a reader meets, and a three-level outline, at
// known places; and a plain one without any of them.
#pragma once

#include <QByteArray>
#include <QRectF>

namespace tandrel::pdf::testing {

// Four 612 × 792 pages. Page 1 (index 0) holds links from the top down, each 128 × 20 pt at
// x 72, over a line of text; their rects in page points (top-left origin) are linkRect(i):
//   0: explicit destination, page 3 at height 500 (y 292 from the top)
//   1: GoTo action with the named destination "chapter2" (page 2, height 400 → y 392)
//   2: URI https://example.com/docs?a=1&b=2
//   3: GoTo action with an explicit /FitH destination (page 4, height 200 → y 592)
//   4: Launch action (calc.exe), which must never run
//   5: JavaScript action, which leads nowhere
//   6: a named destination that does not exist
// Page 2 holds a note by "Alice" with text and a date, a highlight by "Bob" whose text is
// only rich text, and a note without any text. The outline:
//   Chapter 1 (page 1) > Section 1.1 ("chapter2", closed) > Detail 1.1.1 ("detail", page 3)
//   Chapter 2 (page 4, fit)
//   Website (https://example.com/)
QByteArray navigationPdf();
QRectF navigationLinkRect(int index);
// The note's and the highlight's places on page 2, in page points.
QRectF navigationNoteRect();
QRectF navigationEmptyNoteRect();
QRectF navigationHighlightRect();

} // namespace tandrel::pdf::testing
