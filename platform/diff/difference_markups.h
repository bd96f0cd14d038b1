// Turns a comparison into markups for both documents: the first document's old words struck
// out (deleted) or highlighted (changed), the second's new words highlighted (inserted or
// changed), and a note at the top of the neighbouring page for pages only one document has.
// Pure: the requests are added through the viewer's annotation path like any markup.
#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/pdf/pdf_document.h"

#include <QColor>
#include <QString>
#include <QVector>

#include <functional>

namespace tandrel::diff {

// How the markups look and what they say. The application fills in its catalogue's texts in
// the reader's language; the English ones here serve tools and benchmarks.
// "font Helvetica → Helvetica-Bold, colour #000000 → #FF0000": what differs, in English.
QString describeFormatChange(const pdf::TextFormat &was, const pdf::TextFormat &now);

struct DifferenceMarkupStyle
{
    // Apart from the colours new markups get by default (yellow, blue, red), so that the
    // comparison's markups are told from the reader's own at a glance.
    // The hues of the screen's tints for the same kinds (red, amber, green), so a reader of
    // the file meets the colours the list and the panels used; purple stays the changed
    // areas' frame.
    static constexpr QRgb DefaultDeleted = 0xFFF44336;  // red strikeout
    static constexpr QRgb DefaultChanged = 0xFFFFA000;  // amber highlight
    static constexpr QRgb DefaultInserted = 0xFF4CAF50; // green highlight
    // Longest quoted text in a markup's /Contents, in characters; longer ones end in "…".
    static constexpr int QuoteLength = 300;

    QColor deleted = QColor::fromRgba(DefaultDeleted);
    QColor changed = QColor::fromRgba(DefaultChanged);
    QColor inserted = QColor::fromRgba(DefaultInserted);
    QString author = QStringLiteral("Tandrel");

    QString deletedSubject = QStringLiteral("Deleted text");
    QString changedSubject = QStringLiteral("Changed text");
    QString insertedSubject = QStringLiteral("Inserted text");
    QString removedPagesSubject = QStringLiteral("Removed pages");
    QString insertedPagesSubject = QStringLiteral("Inserted pages");
    QString formatSubject = QStringLiteral("Changed formatting");

    // The quoted words come in shortened already.
    std::function<QString(const QString &)> deletedContents = [](const QString &old) {
        return QStringLiteral("Deleted: %1").arg(old);
    };
    std::function<QString(const QString &)> becameContents = [](const QString &now) {
        return QStringLiteral("Now: %1").arg(now);
    };
    std::function<QString(const QString &)> wasContents = [](const QString &old) {
        return QStringLiteral("Was: %1").arg(old);
    };
    std::function<QString(const QString &)> insertedContents = [](const QString &now) {
        return QStringLiteral("Inserted: %1").arg(now);
    };
    // The same words set otherwise: what changed, from how they were set to how they are.
    std::function<QString(const pdf::TextFormat &, const pdf::TextFormat &)> formatContents =
        [](const pdf::TextFormat &was, const pdf::TextFormat &now) {
            return QStringLiteral("Formatting changed: %1").arg(describeFormatChange(was, now));
        };
    // Pages from..to (1-based; equal for one page) of the first document that the second lacks,
    // said by the note in the second document, and the other way round.
    std::function<QString(int, int)> pagesRemovedContents = [](int from, int to) {
        return from == to
                   ? QStringLiteral("Page %1 of the first document was removed here").arg(from)
                   : QStringLiteral("Pages %1–%2 of the first document were removed here")
                         .arg(from)
                         .arg(to);
    };
    std::function<QString(int, int)> pagesInsertedContents = [](int from, int to) {
        return from == to
                   ? QStringLiteral("Page %1 of the second document is inserted here").arg(from)
                   : QStringLiteral("Pages %1–%2 of the second document are inserted here")
                         .arg(from)
                         .arg(to);
    };
};

struct DifferenceMarkups
{
    QVector<pdf::AnnotationRequest> first;
    QVector<pdf::AnnotationRequest> second;
    int count() const { return int(first.size() + second.size()); }
};

// One markup per difference and side (one per page where a difference's words run over a page
// break), in reading order; the page notes follow. Expects a finished comparison (the page
// maps are read for the notes).
DifferenceMarkups planDifferenceMarkups(const ComparisonResult &result,
                                        const DifferenceMarkupStyle &style = {});

// `text` shortened to `length` characters at most, ending in "…" when cut.
QString shortenedQuote(const QString &text, int length = DifferenceMarkupStyle::QuoteLength);

} // namespace tandrel::diff
