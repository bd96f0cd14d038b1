/*
 * Renders a fixture page through PdfDocument, flattens it to 8-bit grey and writes the samples as
 * hex into the content stream of a new page of the same size.
 */
#include "tests/ocr/scan_fixture.h"

#include "platform/pdf/pdf_document.h"

#include <QImage>

#include <cmath>

namespace tandrel::pdf::testing {

namespace {
QByteArray num(double v)
{
    return QByteArray::number(v, 'f', 2);
}
} // namespace

FixturePage scannedPage(const FixturePage &text, int dpi)
{
    const QSizeF size = text.mediaBox;
    const auto document = PdfDocument::open(makePdf({text}));
    const double scale = dpi / 72.0;
    // Rounding up keeps a partly covered last row or column: 595 pt at 100 dpi is 826.4, so the
    // picture is 827 pixels wide.
    QImage drawn(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    document->contentsList(0)->render(drawn, QTransform::fromScale(scale, scale));
    const QImage grey = drawn.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    // Copied row by row because QImage pads its scan lines to four bytes, while the inline image
    // needs exactly /W bytes per row.
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
    FixturePage page;
    page.mediaBox = size;
    page.graphics = "q " + num(size.width()) + " 0 0 " + num(size.height()) + " 0 0 cm BI /W " +
                    QByteArray::number(grey.width()) + " /H " + QByteArray::number(grey.height()) +
                    " /CS /G /BPC 8 /F /AHx ID " + pixels.toHex() + "> EI Q\n";
    return page;
}

} // namespace tandrel::pdf::testing
