// Comparing two documents whole: each document's words read, and what the alignment of the two
// says (the differences, the page each page matches, the position map), for the comparison that
// reads both documents and aligns them in one go. The windowed comparison the workspace runs
// is in windowed_comparison.cpp; the steps both take are in comparison_steps.h.
#include "platform/diff/compare_documents.h"

#include "platform/diff/comparison_steps.h"
#include "platform/diff/page_runs.h"
#include "platform/pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <future>

namespace tandrel::diff {

using steps::cancelled;
using steps::differenceOf;
using steps::FormatIds;
using steps::slideToPageEdges;

namespace {

// Adds a word's box to the side's boxes, widening the last one while the words run on along
// the same line.
void addBox(QVector<DifferenceBox> &boxes, int page, const QRectF &r, int textFrom)
{
    if (!boxes.isEmpty() && boxes.back().page == page) {
        QRectF &last = boxes.back().rect;
        const double overlap = std::min(last.bottom(), r.bottom()) - std::max(last.top(), r.top());
        const double height = std::min(last.height(), r.height());
        const double gap = r.left() - last.right();
        if (height > 0 && overlap >= 0.5 * height && gap >= -0.5 * height && gap <= 2 * height) {
            last = last.united(r);
            return;
        }
    }
    boxes.append({page, r, textFrom});
}

DifferenceSide describe(const DocumentWordIndex &doc, const WordDictionary &dictionary, int from,
                        int to)
{
    DifferenceSide side;
    if (from < to) {
        for (int i = from; i < to; ++i) {
            if (i > from)
                side.text += QLatin1Char(' ');
            const int textFrom = int(side.text.size());
            side.text += dictionary.text(doc.ids[size_t(i)]);
            const int page = doc.firstPage + doc.pageOf(i);
            if (size_t(i) < doc.fromImage.size() && doc.fromImage[size_t(i)])
                side.fromImage = true;
            addBox(side.boxes, page, doc.boxes[size_t(i)].rect(), textFrom);
            if (const auto tail = doc.tails.find(i); tail != doc.tails.end())
                addBox(side.boxes, page, tail->second.rect(), textFrom);
        }
        side.page = side.boxes.front().page;
        side.at = side.boxes.front().rect;
        return side;
    }
    // No words on this side: a thin mark before the word after at a page's start, else after
    // the word before.
    const bool pageStart = from < doc.wordCount() && doc.pageOf(from) != doc.pageOf(from - 1);
    if (from > 0 && !pageStart) {
        const QRectF r = doc.boxes[size_t(from - 1)].rect();
        side.page = doc.firstPage + doc.pageOf(from - 1);
        side.at = QRectF(r.right(), r.top(), 1, r.height());
    } else if (from < doc.wordCount()) {
        const QRectF r = doc.boxes[size_t(from)].rect();
        side.page = doc.firstPage + doc.pageOf(from);
        side.at = QRectF(r.left() - 1, r.top(), 1, r.height());
    }
    return side;
}

// The page of the other document that holds most of one page's shared words, gathered while
// the shared words are walked in order (so each page's partners come one after the other).
class PageVotes
{
public:
    explicit PageVotes(int pageCount) : best_(pageCount, -1) {}
    void vote(int page, int other)
    {
        if (page != page_) {
            settle();
            page_ = page;
        }
        if (other != other_) {
            settleOther();
            other_ = other;
            run_ = 0;
        }
        ++run_;
    }
    QVector<int> result()
    {
        settle();
        return best_;
    }

private:
    void settleOther()
    {
        if (other_ >= 0 && run_ > bestCount_) {
            bestCount_ = run_;
            bestOther_ = other_;
        }
    }
    void settle()
    {
        settleOther();
        if (page_ >= 0)
            best_[page_] = bestOther_;
        other_ = bestOther_ = -1;
        run_ = bestCount_ = 0;
    }

    QVector<int> best_;
    int page_ = -1, other_ = -1, run_ = 0, bestOther_ = -1, bestCount_ = 0;
};

double continuous(const DocumentWordIndex &doc, int page, const WordBox &box)
{
    const float h = doc.pageHeights.empty() ? 0.f : doc.pageHeights[size_t(page)];
    const double y = 0.5 * (box.y0 + box.y1);
    return page + (h > 0 ? std::clamp(y / h, 0.0, 1.0) : 0.0);
}

bool isPageStart(const DocumentWordIndex &doc, int index)
{
    return std::binary_search(doc.pageStarts.begin(), doc.pageStarts.end(), index);
}

} // namespace

Difference steps::differenceOf(const Hunk &h, const DocumentWordIndex &first,
                               const DocumentWordIndex &second, const WordDictionary &dictionary)
{
    return {h.a0 == h.a1   ? DifferenceKind::Inserted
            : h.b0 == h.b1 ? DifferenceKind::Deleted
                           : DifferenceKind::Changed,
            describe(first, dictionary, h.a0, h.a1), describe(second, dictionary, h.b0, h.b1)};
}

void steps::slideToPageEdges(std::vector<Hunk> &hunks, const DocumentWordIndex &first,
                             const DocumentWordIndex &second, const Hunk *before, const Hunk *after)
{
    for (size_t n = 0; n < hunks.size(); ++n) {
        Hunk &h = hunks[n];
        const bool deletion = h.b0 == h.b1;
        if (!deletion && h.a0 != h.a1)
            continue;
        const DocumentWordIndex &doc = deletion ? first : second;
        int &lo = deletion ? h.a0 : h.b0;
        int &hi = deletion ? h.a1 : h.b1;
        // Keep at least one shared word between neighbouring hunks.
        const Hunk *previous = n > 0 ? &hunks[n - 1] : before;
        const Hunk *next = n + 1 < hunks.size() ? &hunks[n + 1] : after;
        const int floor = previous ? (deletion ? previous->a1 : previous->b1) + 1 : 0;
        const int ceiling = next ? (deletion ? next->a0 : next->b0) - 1 : doc.wordCount();
        const auto &ids = doc.ids;
        int up = 0, down = 0;
        while (lo - up - 1 >= floor && ids[size_t(lo - up - 1)] == ids[size_t(hi - up - 1)])
            ++up;
        while (hi + down < ceiling && ids[size_t(lo + down)] == ids[size_t(hi + down)])
            ++down;
        if (up == 0 && down == 0)
            continue;
        int best = 0, bestScore = 0;
        for (int shift = -up; shift <= down; ++shift) {
            const int score = int(isPageStart(doc, lo + shift)) + int(isPageStart(doc, hi + shift));
            if (score > 0 && score >= bestScore) { // the latest of equal places
                best = shift;
                bestScore = score;
            }
        }
        lo += best;
        hi += best;
        if (deletion)
            h.b0 = h.b1 = h.b0 + best;
        else
            h.a0 = h.a1 = h.a0 + best;
    }
}

DocumentWordIndex readDocumentWords(pdf::PdfDocument &document, WordDictionary &dictionary,
                                    const std::atomic<bool> *cancel,
                                    const std::function<void()> &pageRead)
{
    DocumentWordIndex index;
    FormatIds formats;
    const int pages = document.pageCount();
    index.pageStarts.reserve(size_t(pages) + 1);
    index.pageHeights.reserve(size_t(pages));
    for (const QSizeF &size : document.pageSizes())
        index.pageHeights.push_back(float(size.height()));
    for (int page = 0; page < pages && !cancelled(cancel); ++page) {
        const QVector<pdf::PageWord> words = document.pageWords(page);
        for (const pdf::PageWord &word : words) {
            if (!word.tail.isEmpty())
                index.tails.emplace(index.wordCount(), WordBox::from(word.tail));
            index.ids.push_back(dictionary.intern(word.text));
            index.boxes.push_back(WordBox::from(word.box));
            index.formats.push_back(formats.id(word.format, dictionary));
            index.fromImage.push_back(word.fromImage);
        }
        index.pageStarts.push_back(index.wordCount());
        if (pageRead)
            pageRead();
    }
    return index;
}

// Words read from a picture come in the order the reader found them, and two scans of one
// page can give a block of it (a column of numbers, a table's cells) at another place in that
// order. The same words deleted at one place and inserted at another of the same page pair,
// read from pictures on both sides, are such a block, not a change of the text.
void dropReadingOrderMoves(QVector<Difference> &differences)
{
    std::vector<bool> drop(size_t(differences.size()), false);
    for (qsizetype i = 0; i < differences.size(); ++i) {
        const Difference &a = differences[i];
        if (drop[size_t(i)] || a.kind != DifferenceKind::Deleted || !a.first.fromImage)
            continue;
        for (qsizetype j = 0; j < differences.size(); ++j) {
            const Difference &b = differences[j];
            if (drop[size_t(j)] || b.kind != DifferenceKind::Inserted || !b.second.fromImage ||
                b.second.text != a.first.text || b.first.page != a.first.page ||
                b.second.page != a.second.page)
                continue;
            drop[size_t(i)] = drop[size_t(j)] = true;
            break;
        }
    }
    qsizetype kept = 0;
    for (qsizetype i = 0; i < differences.size(); ++i)
        if (!drop[size_t(i)])
            differences[kept++] = differences[i];
    differences.resize(kept);
}

ComparisonResult buildResult(const DocumentWordIndex &first, const DocumentWordIndex &second,
                             const WordDictionary &dictionary, const std::vector<Hunk> &hunks)
{
    ComparisonResult result;
    result.firstPageCount = first.pageCount();
    result.secondPageCount = second.pageCount();
    result.firstWordCount = first.wordCount();
    result.secondWordCount = second.wordCount();
    result.differences.reserve(qsizetype(hunks.size()));
    // Shared words set otherwise on the other side, a run of them with the same two formats
    // at a time, before the hunk that follows them.
    const bool formatted =
        first.formats.size() == first.ids.size() && second.formats.size() == second.ids.size();
    const auto formatOf = [&](const DocumentWordIndex &doc, int index) {
        return formatFromKey(dictionary.text(doc.formats[size_t(index)]));
    };
    const auto formatChanges = [&](int a, int b, int aEnd) {
        while (formatted && a < aEnd) {
            const int ka = first.formats[size_t(a)], kb = second.formats[size_t(b)];
            // A word read from a picture has no format to compare.
            const pdf::TextFormat fa = formatOf(first, a), fb = formatOf(second, b);
            if (ka == kb || sameFormat(fa, fb) || fa.size <= 0 || fb.size <= 0) {
                ++a, ++b;
                continue;
            }
            int a1 = a + 1, b1 = b + 1;
            while (a1 < aEnd && first.formats[size_t(a1)] == ka && second.formats[size_t(b1)] == kb)
                ++a1, ++b1;
            Difference d;
            d.kind = DifferenceKind::FormatChanged;
            d.first = describe(first, dictionary, a, a1);
            d.second = describe(second, dictionary, b, b1);
            d.first.format = formatOf(first, a);
            d.second.format = formatOf(second, b);
            result.differences.append(std::move(d));
            a = a1, b = b1;
        }
    };
    {
        int a = 0, b = 0;
        for (const Hunk &h : hunks) {
            formatChanges(a, b, h.a0);
            result.differences.append(differenceOf(h, first, second, dictionary));
            a = h.a1;
            b = h.b1;
        }
        formatChanges(a, b, first.wordCount());
    }

    // Walk the shared words between the hunks.
    PageVotes firstVotes(first.pageCount()), secondVotes(second.pageCount());
    std::vector<ContentPositionMap::Point> points;
    int lastPageA = -1;
    float lastTopA = 0;
    const auto shared = [&](int i, int j) {
        const int pa = first.pageOf(i), pb = second.pageOf(j);
        firstVotes.vote(pa, pb);
        const WordBox &ba = first.boxes[size_t(i)];
        // One point per line of the first document, kept only while both sides move on.
        if (pa == lastPageA && std::abs(ba.y0 - lastTopA) < 2.f)
            return;
        const ContentPositionMap::Point p{continuous(first, pa, ba),
                                          continuous(second, pb, second.boxes[size_t(j)])};
        if (points.empty() || (p.first > points.back().first && p.second > points.back().second)) {
            points.push_back(p);
            lastPageA = pa;
            lastTopA = ba.y0;
        }
    };
    int i = 0, j = 0;
    for (const Hunk &h : hunks) {
        for (; i < h.a0; ++i, ++j)
            shared(i, j);
        i = h.a1;
        j = h.b1;
    }
    for (; i < first.wordCount(); ++i, ++j)
        shared(i, j);
    result.firstToSecondPage = firstVotes.result();

    // The same from the second's side.
    i = j = 0;
    const auto sharedBack = [&](int a, int b) {
        secondVotes.vote(second.pageOf(b), first.pageOf(a));
    };
    for (const Hunk &h : hunks) {
        for (; i < h.a0; ++i, ++j)
            sharedBack(i, j);
        i = h.a1;
        j = h.b1;
    }
    for (; i < first.wordCount(); ++i, ++j)
        sharedBack(i, j);
    result.secondToFirstPage = secondVotes.result();

    // Shared words moved along by a reflow (a few tenths of a point are the same place).
    constexpr float kSamePlace = 0.5f;
    const auto movedWord = [&](int a, int b) {
        const int pa = first.pageOf(a), pb = second.pageOf(b);
        const WordBox &ba = first.boxes[size_t(a)], &bb = second.boxes[size_t(b)];
        if (result.firstToSecondPage.value(pa, -1) == pb && std::abs(ba.x0 - bb.x0) < kSamePlace &&
            std::abs(ba.y0 - bb.y0) < kSamePlace)
            return;
        addBox(result.firstMoved, first.firstPage + pa, ba.rect(), 0);
        addBox(result.secondMoved, second.firstPage + pb, bb.rect(), 0);
    };
    i = j = 0;
    for (const Hunk &h : hunks) {
        for (; i < h.a0; ++i, ++j)
            movedWord(i, j);
        i = h.a1;
        j = h.b1;
    }
    for (; i < first.wordCount(); ++i, ++j)
        movedWord(i, j);

    result.positions = ContentPositionMap(first.pageHeights, second.pageHeights, std::move(points));
    dropReadingOrderMoves(result.differences);
    joinPageRuns(result);
    return result;
}

std::optional<ComparisonResult> compareDocuments(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                                 const std::atomic<bool> *cancel,
                                                 const ComparisonProgress &progress)
{
    const int total = first.pageCount() + second.pageCount();
    // One flag stops both readers: set when the caller cancels or one of them fails.
    std::atomic<bool> stop{false};
    std::atomic<int> read{0};
    const auto pageRead = [&] {
        const int done = read.fetch_add(1) + 1;
        if (cancelled(cancel))
            stop = true;
        if (progress)
            progress(done, total);
    };
    // Each document has a thread of its own in the engine: reading both at once overlaps them.
    WordDictionary firstWords, secondWords;
    auto secondRead = std::async(std::launch::async, [&] {
        try {
            return readDocumentWords(second, secondWords, &stop, pageRead);
        } catch (...) {
            stop = true;
            throw;
        }
    });
    DocumentWordIndex a;
    try {
        a = readDocumentWords(first, firstWords, &stop, pageRead);
    } catch (...) {
        stop = true;
        throw; // the future waits for the second reader on its way out
    }
    DocumentWordIndex b = secondRead.get(); // rethrows the second reader's failure
    if (cancelled(cancel))
        return std::nullopt;

    std::vector<int> map(size_t(secondWords.size()));
    for (int id = 0; id < secondWords.size(); ++id)
        map[size_t(id)] = firstWords.intern(secondWords.text(id));
    b.renumber(map);
    std::vector<Hunk> hunks = diffWords(a.ids, b.ids, firstWords.size(), cancel);
    if (cancelled(cancel))
        return std::nullopt;
    slideToPageEdges(hunks, a, b);
    return buildResult(a, b, firstWords, hunks);
}

void dropWhatWasRead(pdf::PdfDocument &first, pdf::PdfDocument &second) noexcept
{
    for (pdf::PdfDocument *document : {&first, &second}) {
        try {
            document->dropParsedObjects();
        } catch (const std::exception &) {
            // closed meanwhile: it holds nothing any more
        }
    }
}

} // namespace tandrel::diff
