/*
 * Builds a four-page PDF in memory as a list of object bodies, then hands the list to assemblePdf.
 * An object's number is its index plus one: the catalog, page tree, font, pages and contents take
 * fixed slots 1 to 11, while links, notes and outline entries are appended and numbered as they
 * come. Annotations and outline are made first because the page dictionaries and the catalog quote
 * their numbers. The QRectF functions give the same places with y counted down from the page top,
 * so both sets of numbers must change together.
 */
#include "navigation_fixture.h"
#include "pdf_fixture.h"

#include <QVector>

namespace tandrel::pdf::testing {

namespace {

// Must equal the MediaBox height written for each page, since the flip between PDF space and page
// points uses it.
constexpr double kPageHeight = 792;
constexpr int kPages = 4;
constexpr double kLinkTop = 720; // PDF space, first link's top
constexpr double kLinkStep = 50;

// An indirect reference with generation 0: ref(8) gives "8 0 R".
QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// Pages are objects 4, 6, 8, 10 (with their contents after each).
QByteArray page(int index)
{
    return ref(4 + 2 * index);
}

// PDF order: lower-left corner, then upper-right, with y growing upwards.
QByteArray rect(double x0, double y0, double x1, double y1)
{
    return "[" + QByteArray::number(x0) + " " + QByteArray::number(y0) + " " +
           QByteArray::number(x1) + " " + QByteArray::number(y1) + "]";
}

// Link i as written into the file. Link 2 has its top at 720 - 2 * 50 = 620, which gives [72 600
// 200 620]; navigationLinkRect(2) must then start at y 172.
QByteArray linkPdfRect(int i)
{
    const double top = kLinkTop - i * kLinkStep;
    return rect(72, top - 20, 200, top);
}

} // namespace

QRectF navigationLinkRect(int i)
{
    // Repeats the sum in linkPdfRect; the top edge in PDF space becomes y, so link 0 lies at 792 -
    // 720 = 72.
    const double top = kLinkTop - i * kLinkStep;
    return QRectF(72, kPageHeight - top, 128, 20);
}

QRectF navigationNoteRect()
{
    return QRectF(300, kPageHeight - 720, 20, 20);
}

QRectF navigationEmptyNoteRect()
{
    return QRectF(300, kPageHeight - 620, 20, 20);
}

QRectF navigationHighlightRect()
{
    // The annotation spans 620 to 640 in PDF space; its upper edge, 640, becomes y 152.
    return QRectF(72, kPageHeight - 640, 128, 20);
}

QByteArray navigationPdf()
{
    QVector<QByteArray> objects(11); // 1..11 fixed, the rest appended
    // Returns the new object's number, which equals the size after appending: the first call gives
    // 12.
    auto add = [&objects](const QByteArray &body) {
        objects.append(body);
        return int(objects.size());
    };

    // Page 1's links.
    const QByteArray actions[] = {
        "/Dest [" + page(2) + " /XYZ 0 500 null]",
        "/A << /S /GoTo /D (chapter2) >>",
        "/A << /S /URI /URI (https://example.com/docs?a=1&b=2) >>",
        "/A << /S /GoTo /D [" + page(3) + " /FitH 200] >>",
        "/A << /S /Launch /F (calc.exe) >>",
        "/A << /S /JavaScript /JS (app.alert\\(1\\)) >>",
        "/Dest (nowhere)",
    };
    QByteArray firstAnnots;
    // The order here fixes the index taken by navigationLinkRect, and linkTexts below has to
    // follow it.
    for (int i = 0; i < int(std::size(actions)); ++i)
        firstAnnots += ref(add("<< /Type /Annot /Subtype /Link /Rect " + linkPdfRect(i) +
                               " /Border [0 0 0] " + actions[i] + " >>")) +
                       " ";

    // Page 2's notes.
    QByteArray secondAnnots;
    secondAnnots += ref(add("<< /Type /Annot /Subtype /Text /Rect " + rect(300, 700, 320, 720) +
                            " /Name /Comment /C [1 0.8 0] /Contents (Check the figure) /T (Alice)"
                            " /M (D:20240131142500+01'00') >>")) +
                    " ";
    // The text sits only in /RC, with no /Contents beside it, so a reader has to take it out of
    // the markup. The quad runs upper left, upper right, lower left, lower right.
    secondAnnots += ref(add("<< /Type /Annot /Subtype /Highlight /Rect " + rect(72, 620, 200, 640) +
                            " /QuadPoints [72 640 200 640 72 620 200 620] /C [1 1 0] /T (Bob)"
                            " /RC (<?xml version=\"1.0\"?><body "
                            "xmlns=\"http://www.w3.org/1999/xhtml\"><p>Rich &amp; "
                            "<b>bold</b></p><p>second line</p></body>) >>")) +
                    " ";
    secondAnnots += ref(add("<< /Type /Annot /Subtype /Text /Rect " + rect(300, 600, 320, 620) +
                            " /Name /Note /C [0 0 1] >>")) +
                    " ";

    // The outline: objects reserved first so that they can name each other.
    const int root = add({});
    const int chapter1 = add({});
    const int section = add({});
    const int detail = add({});
    const int chapter2 = add({});
    const int website = add({});
    objects[root - 1] =
        "<< /Type /Outlines /First " + ref(chapter1) + " /Last " + ref(website) + " /Count 3 >>";
    objects[chapter1 - 1] = "<< /Title (Chapter 1) /Parent " + ref(root) + " /Next " +
                            ref(chapter2) + " /First " + ref(section) + " /Last " + ref(section) +
                            " /Count 1 /Dest [" + page(0) + " /XYZ 0 792 null] >>";
    // The negative count marks this entry as closed.
    objects[section - 1] = "<< /Title (Section 1.1) /Parent " + ref(chapter1) + " /First " +
                           ref(detail) + " /Last " + ref(detail) +
                           " /Count -1 /A << /S /GoTo /D (chapter2) >> >>";
    objects[detail - 1] = "<< /Title (Detail 1.1.1) /Parent " + ref(section) + " /Dest (detail) >>";
    objects[chapter2 - 1] = "<< /Title (Chapter 2) /Parent " + ref(root) + " /Prev " +
                            ref(chapter1) + " /Next " + ref(website) + " /Dest [" + page(3) +
                            " /Fit] >>";
    objects[website - 1] = "<< /Title (Website) /Parent " + ref(root) + " /Prev " + ref(chapter2) +
                           " /A << /S /URI /URI (https://example.com/) >> >>";

    // The keys of a name tree must be sorted, so "chapter2" stands before "detail". The name
    // "nowhere" used by the last link is left out on purpose of that test case.
    objects[0] = "<< /Type /Catalog /Pages 2 0 R /Outlines " + ref(root) +
                 " /Names << /Dests << /Names [(chapter2) [" + page(1) +
                 " /XYZ 0 400 null] (detail) [" + page(2) + " /XYZ 0 300 null]] >> >> >>";
    objects[1] = "<< /Type /Pages /Kids [" + page(0) + " " + page(1) + " " + page(2) + " " +
                 page(3) + "] /Count " + QByteArray::number(kPages) + " >>";
    objects[2] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    const char *linkTexts[] = {"Jump to page three",
                               "Chapter two",
                               "Website",
                               "Old destination",
                               "Launch",
                               "Script",
                               "Broken"};
    for (int i = 0; i < kPages; ++i) {
        QByteArray content =
            "BT /F1 14 Tf 400 740 Td (Page " + QByteArray::number(i + 1) + ") Tj ET\n";
        if (i == 0) {
            // The baseline is 15 below the link's top, thus 5 above its bottom edge, so each label
            // falls inside its link: label 0 at 705 within 700 to 720.
            for (int l = 0; l < int(std::size(linkTexts)); ++l)
                content += "BT /F1 11 Tf 76 " + QByteArray::number(kLinkTop - l * kLinkStep - 15) +
                           " Td (" + linkTexts[l] + ") Tj ET\n";
        }
        // Baseline 625 lies within the highlight's 620 to 640, so there are words under the mark.
        if (i == 1)
            content += "BT /F1 11 Tf 76 625 Td (Marked words here) Tj ET\n";
        QByteArray dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]"
                          " /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                          ref(5 + 2 * i);
        if (i == 0)
            dict += " /Annots [" + firstAnnots + "]";
        if (i == 1)
            dict += " /Annots [" + secondAnnots + "]";
        // Object 4 + 2 * i is at index 3 + 2 * i, with its contents right after it: page index 1
        // is object 6, its stream object 7.
        objects[3 + 2 * i] = dict + " >>";
        objects[4 + 2 * i] = "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" +
                             content + "endstream";
    }

    return assemblePdf(objects);
}

} // namespace tandrel::pdf::testing
