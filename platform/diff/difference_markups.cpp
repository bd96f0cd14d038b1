#include "platform/diff/difference_markups.h"

#include "platform/diff/page_runs.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace tandrel::diff {

namespace {

// Where the notes go on a page: a row along its top edge, one icon apart.
constexpr double NoteMargin = 4;
constexpr double NoteStep = 24;

pdf::Quad quadOf(const QRectF &r)
{
    return {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()};
}

// One request per page the side's words lie on, in the order of their first box.
// `contents` gives a page's text from the words on that page.
void addMarkups(QVector<pdf::AnnotationRequest> &out, const DifferenceSide &side,
                pdf::MarkupKind kind, const QColor &color,
                const std::function<QString(int page)> &contents, const QString &subject,
                const QString &author)
{
    const qsizetype start = out.size();
    for (const DifferenceBox &box : side.boxes) {
        if (box.rect.isEmpty())
            continue;
        auto it = std::find_if(out.begin() + start, out.end(),
                               [&](const pdf::AnnotationRequest &r) { return r.page == box.page; });
        if (it == out.end()) {
            pdf::AnnotationRequest request;
            request.page = box.page;
            request.kind = kind;
            request.color = color;
            request.contents = contents(box.page);
            request.subject = subject;
            request.author = author;
            out.append(request);
            it = out.end() - 1;
        }
        it->quads.append(quadOf(box.rect));
    }
}

struct PageRun
{
    int from = 0, to = 0; // 0-based, inclusive, in the document that has the pages
    int neighbour = -1;   // page of the other document the note goes on
};

// Runs of pages without a counterpart, each with the page of the other document next to where
// they would be: the counterpart of the page after the run, or of the page before it at the end.
QVector<PageRun> unmatchedRuns(const QVector<int> &toOther)
{
    QVector<PageRun> runs;
    for (int page = 0; page < toOther.size();) {
        if (toOther[page] >= 0) {
            ++page;
            continue;
        }
        PageRun run{page, page, -1};
        while (run.to + 1 < toOther.size() && toOther[run.to + 1] < 0)
            ++run.to;
        for (int after = run.to + 1; after < toOther.size() && run.neighbour < 0; ++after)
            run.neighbour = toOther[after];
        for (int before = run.from - 1; before >= 0 && run.neighbour < 0; --before)
            run.neighbour = toOther[before];
        // With no page in common there is nothing to stand beside: the words say it all.
        if (run.neighbour >= 0)
            runs.append(run);
        page = run.to + 1;
    }
    return runs;
}

void addPageNotes(QVector<pdf::AnnotationRequest> &out, const QVector<int> &toOther,
                  const std::function<QString(int, int)> &contents, const QString &subject,
                  const QColor &color, const QString &author)
{
    QHash<int, int> notesOnPage;
    for (const PageRun &run : unmatchedRuns(toOther)) {
        pdf::AnnotationRequest note;
        note.note = true;
        note.page = run.neighbour;
        note.at = QPointF(NoteMargin + NoteStep * notesOnPage[run.neighbour]++, NoteMargin);
        note.color = color;
        note.contents = contents(run.from + 1, run.to + 1);
        note.subject = subject;
        note.author = author;
        out.append(note);
    }
}

} // namespace

QString describeFormatChange(const pdf::TextFormat &was, const pdf::TextFormat &now)
{
    const FormatAspects aspects = formatAspects(was, now);
    const auto weight = [](bool bold) {
        return bold ? QStringLiteral("bold") : QStringLiteral("regular");
    };
    QStringList parts;
    if (aspects.font)
        parts.append(QStringLiteral("font %1 → %2").arg(was.font, now.font));
    if (aspects.weight)
        parts.append(QStringLiteral("weight %1 → %2").arg(weight(was.bold), weight(now.bold)));
    if (aspects.size)
        parts.append(QStringLiteral("size %1 pt → %2 pt")
                         .arg(QString::number(was.size), QString::number(now.size)));
    if (aspects.color)
        parts.append(
            QStringLiteral("colour %1 → %2")
                .arg(QColor(was.color).name().toUpper(), QColor(now.color).name().toUpper()));
    return parts.join(QStringLiteral(", "));
}

QString shortenedQuote(const QString &text, int length)
{
    if (text.size() <= length)
        return text;
    QString cut = text.left(std::max(0, length - 1));
    // Not between the two halves of a surrogate pair.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut + QChar(0x2026);
}

DifferenceMarkups planDifferenceMarkups(const ComparisonResult &result,
                                        const DifferenceMarkupStyle &style)
{
    DifferenceMarkups markups;
    for (const Difference &d : result.differences) {
        const QString was = shortenedQuote(d.first.text);
        const QString now = shortenedQuote(d.second.text);
        // Words removed or inserted over several pages are quoted page by page: each
        // page's markup names what went from that page.
        const auto ownWords = [](const DifferenceSide &side,
                                 const std::function<QString(const QString &)> &text) {
            return [&side, &text](int page) { return text(shortenedQuote(pageText(side, page))); };
        };
        const auto same = [](const QString &text) { return [text](int) { return text; }; };
        switch (d.kind) {
        case DifferenceKind::Deleted:
            addMarkups(markups.first, d.first, pdf::MarkupKind::StrikeOut, style.deleted,
                       ownWords(d.first, style.deletedContents), style.deletedSubject,
                       style.author);
            break;
        case DifferenceKind::Changed:
            addMarkups(markups.first, d.first, pdf::MarkupKind::Highlight, style.changed,
                       same(style.becameContents(now)), style.changedSubject, style.author);
            addMarkups(markups.second, d.second, pdf::MarkupKind::Highlight, style.changed,
                       same(style.wasContents(was)), style.changedSubject, style.author);
            break;
        case DifferenceKind::Inserted:
            addMarkups(markups.second, d.second, pdf::MarkupKind::Highlight, style.inserted,
                       ownWords(d.second, style.insertedContents), style.insertedSubject,
                       style.author);
            break;
        case DifferenceKind::ChangedArea:
            break; // a picture's difference has no words to mark; it is framed on screen
        case DifferenceKind::FormatChanged: {
            const QString contents = style.formatContents(d.first.format, d.second.format);
            addMarkups(markups.first, d.first, pdf::MarkupKind::Highlight, style.changed,
                       same(contents), style.formatSubject, style.author);
            addMarkups(markups.second, d.second, pdf::MarkupKind::Highlight, style.changed,
                       same(contents), style.formatSubject, style.author);
            break;
        }
        }
    }
    addPageNotes(markups.second, result.firstToSecondPage, style.pagesRemovedContents,
                 style.removedPagesSubject, style.deleted, style.author);
    addPageNotes(markups.first, result.secondToFirstPage, style.pagesInsertedContents,
                 style.insertedPagesSubject, style.inserted, style.author);
    return markups;
}

} // namespace tandrel::diff
