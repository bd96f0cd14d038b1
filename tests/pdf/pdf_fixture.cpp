/*
 * Turns page descriptions into the bytes of a PDF. The page builders give FixturePage values,
 * makePdf writes them as a list of object bodies, and assemblePdf joins that list into a file with
 * its cross-reference table. An object's number is its place in the list plus one, so references
 * written before an object is appended depend on the order of the appends. displayedPoint works
 * from the same FixturePage without reading the PDF, so a test can compute where a point should
 * appear.
 */
#include "pdf_fixture.h"

namespace tandrel::pdf::testing {

namespace {

// Letters outside Latin-1 that the fixture font shows, each on a code WinAnsi leaves unused
// (the font's /Differences names their glyphs, which text extraction maps back).
struct ExtraLetter
{
    char16_t letter;
    char code;
    const char *glyph;
};
constexpr ExtraLetter kExtraLetters[] = {
    {u'ı', '\x81', "dotlessi"},   {u'ş', '\x8d', "scedilla"}, {u'ğ', '\x8f', "gbreve"},
    {u'İ', '\x90', "Idotaccent"}, {u'Ş', '\x9d', "Scedilla"}, {u'\uFB01', '\x7f', "fi"},
};

// One byte per UTF-16 unit. Latin-1 keeps its value, and kExtraLetters overrides the '?' for its
// own letters: ş (U+015F) is past 0xff, so it starts as '?' and ends as 0x8d. Anything in neither
// set, such as the euro sign, stays '?'.
QByteArray encode(const QString &text)
{
    QByteArray out;
    for (QChar c : text) {
        char code = '?';
        if (c.unicode() < 0x100)
            code = char(c.unicode());
        for (const ExtraLetter &extra : kExtraLetters)
            if (c.unicode() == extra.letter)
                code = extra.code;
        out += code;
    }
    return out;
}

QByteArray fontObject()
{
    QByteArray differences;
    // The uchar cast matters where char is signed: 0x81 would otherwise print as -127 instead of
    // 129. The first entry comes out as "129 /dotlessi ".
    for (const ExtraLetter &extra : kExtraLetters)
        differences += QByteArray::number(uchar(extra.code)) + " /" + extra.glyph + " ";
    return "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
           "/BaseEncoding /WinAnsiEncoding /Differences [" +
           differences + "] >> >>";
}

QByteArray pdfString(const QString &text)
{
    QByteArray out = "(";
    for (char c : encode(text)) {
        // Unescaped, a parenthesis or backslash in the text could end the PDF string early or
        // change the characters after it.
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + ")";
}

// Fixed notation, because PDF numbers have no exponent form; 612 becomes "612.000".
QByteArray num(double v)
{
    return QByteArray::number(v, 'f', 3);
}

} // namespace

// Objects 1 to 3 are the catalogue, the page tree and the regular font. Page i, counted from 0,
// then takes 4 + 2i for its dictionary and 5 + 2i for its content.
QByteArray makePdf(const QVector<FixturePage> &pages)
{
    QVector<QByteArray> objects; // object i+1
    objects.append("<< /Type /Catalog /Pages 2 0 R >>");
    objects.append(QByteArray()); // the page tree, filled in below
    objects.append(fontObject());
    QByteArray kids;
    // A bold font only for documents that use it, after the pages: other fixtures keep their
    // object numbers.
    bool bold = false;
    for (const FixturePage &page : pages)
        for (const FixtureWord &w : page.words)
            bold = bold || w.bold;
    // Three objects exist here and two follow per page, so with two pages the bold font will be
    // object 3 + 4 + 1 = 8.
    const QByteArray boldFont =
        bold ? " /F2 " + QByteArray::number(objects.size() + 2 * pages.size() + 1) + " 0 R"
             : QByteArray();
    for (const FixturePage &page : pages) {
        QByteArray content;
        for (const FixtureWord &w : page.words) {
            QByteArray color;
            // Alpha is ignored, and black needs no operator because it is the initial fill colour.
            // 0xffff0000 gives "1.000 0.000 0.000 rg ".
            if ((w.color & 0xffffff) != 0)
                color = num(((w.color >> 16) & 0xff) / 255.0) + " " +
                        num(((w.color >> 8) & 0xff) / 255.0) + " " + num((w.color & 0xff) / 255.0) +
                        " rg ";
            // A colour lasts past the text object: q/Q keeps it to this word.
            content += (color.isEmpty() ? "" : "q ") + ("BT " + color) +
                       (w.bold ? "/F2 " : "/F1 ") + num(w.fontSize) + " Tf " + num(w.baseline.x()) +
                       " " + num(w.baseline.y()) + " Td " + pdfString(w.text) + " Tj ET" +
                       (color.isEmpty() ? "\n" : " Q\n");
        }
        content += page.graphics;
        // The dictionary is appended first and the content after it. With three objects in the
        // list, the page becomes 4 and its content 5.
        const int contentNumber = objects.size() + 2;
        QByteArray dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                          num(page.mediaBox.width()) + " " + num(page.mediaBox.height()) + "]";
        // In user space y grows upwards, so top(), the smaller y, is the lower edge, and this
        // order gives lower left, then upper right.
        if (!page.cropBox.isEmpty())
            dict += " /CropBox [" + num(page.cropBox.left()) + " " + num(page.cropBox.top()) + " " +
                    num(page.cropBox.right()) + " " + num(page.cropBox.bottom()) + "]";
        if (page.rotate)
            dict += " /Rotate " + QByteArray::number(page.rotate);
        dict += " /Resources << /Font << /F1 3 0 R" + boldFont + " >> >> /Contents " +
                QByteArray::number(contentNumber) + " 0 R >>";
        kids += QByteArray::number(objects.size() + 1) + " 0 R ";
        objects.append(dict);
        objects.append("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                       content + "endstream");
    }
    // The page tree can only be written now that the page numbers are known.
    objects[1] =
        "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) + " >>";
    // Has to stay the last append, since the pages already refer to it by the number worked out in
    // boldFont.
    if (bold)
        objects.append("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding "
                       "/WinAnsiEncoding >>");

    return assemblePdf(objects, "1.4");
}

QByteArray assemblePdf(const QVector<QByteArray> &objects, const char *version)
{
    // The second line is a PDF comment whose bytes above 127 mark the file as binary.
    QByteArray pdf = QByteArray("%PDF-") + version + "\n%\xe2\xe3\xcf\xd3\n";
    QVector<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Taken before the object is added, so it points at the object's own number. With version
        // "1.4" the header is 15 bytes long and object 1 starts at 15.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list, which is why the count is one more than the objects.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Readers find entries by position, so each must be exactly 20 bytes, including the space
    // before the newline. Offset 15 is written as 0000000015.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

FixturePage textPage(const QStringList &lines, QSizeF size)
{
    FixturePage page;
    page.mediaBox = size;
    double baseline = size.height() - 72 - 11;
    for (const QString &line : lines) {
        page.words.append({line, {72, baseline}, 11});
        baseline -= 14;
    }
    return page;
}

// A letter added here must be Latin-1 or in kExtraLetters, or encode writes it as '?'.
QStringList germanAndTurkishLines()
{
    return {QStringLiteral("Die Anführungszeichen und Fußnoten stehen hier."),
            QStringLiteral("Größere Änderungen öffnen Übersichten für später."),
            QStringLiteral("Belgeyi hazırlamaya başlamadan önce bir göz atın."),
            QStringLiteral("İstanbul ışığı, dağ ve Şişli aşağıda."),
            QStringLiteral("Plain closing words at the end of the page.")};
}

QPointF displayedPoint(const FixturePage &page, QPointF p)
{
    const QRectF box =
        page.cropBox.isEmpty() ? QRectF(QPointF(0, 0), page.mediaBox) : page.cropBox.normalized();
    const double x = p.x() - box.left();
    const double y = p.y() - box.top(); // distance from the box's bottom edge
    // The remainder of a negative number is negative in C++, so 360 is added: -90 becomes 270. For
    // (72, 709) on a 612 by 792 page, 0 gives (72, 83), 90 gives (709, 72), 180 gives (540, 709)
    // and 270 gives (83, 540).
    switch (((page.rotate % 360) + 360) % 360) {
    case 90:
        return {y, x};
    case 180:
        return {box.width() - x, y};
    case 270:
        return {box.height() - y, box.width() - x};
    default:
        return {x, box.height() - y};
    }
}

QVector<QStringList> numberedLinePages(int pages, int linesPerPage)
{
    QVector<QStringList> out;
    for (int p = 1; p <= pages; ++p) {
        QStringList lines;
        // arg(p) replaces the three %1 marks at once, which leaves %2 as the lowest mark for
        // arg(l).
        for (int l = 1; l <= linesPerPage; ++l)
            lines.append(QStringLiteral("p%1l%2a p%1l%2b p%1l%2c the and of").arg(p).arg(l));
        out.append(lines);
    }
    return out;
}

QByteArray textPdf(const QVector<QStringList> &pages)
{
    QVector<FixturePage> out;
    // An empty list still adds a page, a blank one, so page indexes match the entries.
    for (const QStringList &lines : pages)
        out.append(textPage(lines));
    return makePdf(out);
}

} // namespace tandrel::pdf::testing
