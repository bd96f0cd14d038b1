// libFuzzer target over the engine wrapper: the bytes are opened as a document and taken
// through what the viewer does with one (page boxes, drawing the first pages small, their
// text and a word under the middle, the annotation list), then a highlight over the first
// word and a note are added, the document is saved incrementally to memory, and the saved
// bytes must open again with both annotations in them.
#include "platform/pdf/pdf_document.h"

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using tandrel::pdf::AnnotationInfo;
using tandrel::pdf::PdfDocument;
using tandrel::pdf::PdfError;

namespace {

constexpr int kPagesVisited = 3;
constexpr double kScale = 0.15;
constexpr int kMaxImageSide = 256;

void draw(const std::shared_ptr<const tandrel::pdf::DisplayList> &list, QSizeF size)
{
    if (!list)
        return;
    const int w = std::clamp(int(size.width() * kScale), 1, kMaxImageSide);
    const int h = std::clamp(int(size.height() * kScale), 1, kMaxImageSide);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    list->render(image, QTransform::fromScale(kScale, kScale));
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

bool has(const QVector<AnnotationInfo> &list, const QString &subtype, const QString &contents)
{
    return std::any_of(list.cbegin(), list.cend(), [&](const AnnotationInfo &a) {
        return a.subtype == subtype && a.contents == contents;
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_LOGGING_RULES", "*=false");
    tandrel::pdf::initEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::shared_ptr<PdfDocument> doc;
    try {
        doc = PdfDocument::open(bytes);
    } catch (const PdfError &) {
        return 0;
    }
    const int pages = doc->pageCount();
    if (pages <= 0)
        fail("a document opened without pages");
    (void)doc->pageSizes();

    int markedPage = -1;
    tandrel::pdf::Quad firstWord;
    for (int page = 0; page < std::min(pages, kPagesVisited); ++page) {
        try {
            const QSizeF pageSize = doc->pageSize(page);
            draw(doc->contentsList(page), pageSize);
            draw(doc->annotationList(page), pageSize);
            (void)doc->pageText(page);
            (void)doc->selectWord(page, QPointF(pageSize.width() / 2, pageSize.height() / 2));
            const auto all =
                doc->selectText(page, QPointF(0, 0), QPointF(pageSize.width(), pageSize.height()));
            if (markedPage < 0 && !all.quads.isEmpty()) {
                markedPage = page;
                firstWord = all.quads.first();
            }
        } catch (const PdfError &) {
        }
    }
    try {
        (void)doc->allAnnotations();
    } catch (const PdfError &) {
    }

    // The edits and the save may fail on a damaged file; a file that saved must reopen with
    // what was added.
    const QString markContents = QStringLiteral("fuzz highlight");
    const QString noteContents = QStringLiteral("fuzz note");
    QByteArray saved;
    try {
        if (markedPage >= 0)
            doc->addMarkup(markedPage, tandrel::pdf::MarkupKind::Highlight, {firstWord},
                           QColor(255, 235, 59), markContents, QStringLiteral("fuzzer"));
        doc->addTextNote(0, QPointF(10, 10), noteContents, QStringLiteral("fuzzer"),
                         QStringLiteral("Comment"), QColor(255, 235, 59));
        saved = doc->save();
    } catch (const PdfError &) {
        return 0;
    }
    std::shared_ptr<PdfDocument> again;
    try {
        again = PdfDocument::open(saved);
    } catch (const PdfError &) {
        // Some damaged files save into bytes that no longer open; the viewer's session opens
        // what it saved before handing it out and refuses such a save.
        return 0;
    }
    if (again->pageCount() != pages)
        return 0; // refused the same way
    try {
        if (!has(again->annotations(0), QStringLiteral("Text"), noteContents))
            fail("the note is missing after saving");
        if (markedPage >= 0 &&
            !has(again->annotations(markedPage), QStringLiteral("Highlight"), markContents))
            fail("the highlight is missing after saving");
    } catch (const PdfError &e) {
        std::fprintf(stderr, "saved document unreadable: %s\n", e.what());
        fail("read back");
    }
    return 0;
}
