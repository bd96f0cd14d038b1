#include "platform/diff/compare_documents.h"

#include "platform/diff/page_runs.h"
#include "platform/pdf/pdf_document.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <future>
#include <memory>
#include <mutex>

namespace tandrel::diff {

namespace {

// A word's format as an id of the dictionary; the words of a run share one, so the last is
// kept at hand.
class FormatIds
{
public:
    int id(const pdf::TextFormat &format, WordDictionary &dictionary)
    {
        if (last_ < 0 || !(format == format_)) {
            format_ = format;
            last_ = dictionary.intern(formatKey(format));
        }
        return last_;
    }

private:
    pdf::TextFormat format_;
    int last_ = -1;
};

bool cancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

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

// What a hunk of the alignment says: words inserted, deleted or changed.
Difference differenceOf(const Hunk &h, const DocumentWordIndex &first,
                        const DocumentWordIndex &second, const WordDictionary &dictionary)
{
    return {h.a0 == h.a1   ? DifferenceKind::Inserted
            : h.b0 == h.b1 ? DifferenceKind::Deleted
                           : DifferenceKind::Changed,
            describe(first, dictionary, h.a0, h.a1), describe(second, dictionary, h.b0, h.b1)};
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

// A run of words removed (or added) next to words like its own ends can sit at several places
// that all say the same ("a b | a b" less one "a b"). Where one of those places starts or ends
// at a page's edge, move the run there, so that a removed page is reported as that page.
// `before` and `after` are the hunks around these ones, when they are part of a longer list.
void slideToPageEdges(std::vector<Hunk> &hunks, const DocumentWordIndex &first,
                      const DocumentWordIndex &second, const Hunk *before = nullptr,
                      const Hunk *after = nullptr)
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

} // namespace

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

namespace {

// One page's words as read, before they join the document's words in order.
struct PageWords
{
    std::vector<int> ids;
    std::vector<WordBox> boxes;
    std::vector<int> formats;
    std::vector<bool> fromImage;
    std::vector<std::pair<int, WordBox>> tails; // by index on the page
};

// What the two reading threads hand to the comparing one.
struct ReadState
{
    std::mutex mutex;
    std::condition_variable wake;
    // By document, then page; a page leaves when it joins its document's words in order.
    std::vector<std::unique_ptr<PageWords>> pages[2];
    std::vector<bool> read[2];
    bool finished[2] = {false, false};
    std::exception_ptr error;
    int changes = 0; // bumps with every page read, so that a waiter sees news

    // Guards the dictionary alone: the readers add words while the comparing thread spells
    // out differences.
    std::mutex wordsMutex;
    WordDictionary dictionary;
};

// The pages of one document in the order they are read: the focus first, from the page shown
// outwards, then from the start.
std::vector<int> readingOrder(int pageCount, int from, int to, int at)
{
    from = std::clamp(from, 0, pageCount);
    to = std::clamp(to, from, pageCount);
    at = at < 0 ? from : std::clamp(at, from, std::max(from, to - 1));
    std::vector<int> order;
    order.reserve(size_t(pageCount));
    for (int step = 0; step < to - from; ++step) {
        if (at + step < to)
            order.push_back(at + step);
        if (step > 0 && at - step >= from)
            order.push_back(at - step);
    }
    for (int p = 0; p < pageCount; ++p)
        if (p < from || p >= to)
            order.push_back(p);
    return order;
}

// Pages without words read from their picture, counted over both documents.
struct ScanReading
{
    const WindowOptions &options;
    const std::atomic<bool> *cancel;
    std::atomic<int> found{0};
    std::atomic<int> read{0};

    QVector<pdf::PageWord> words(ocr::PageOcr &ocr, pdf::PdfDocument *copy, int page)
    {
        const int total = found.fetch_add(1) + 1;
        if (options.scanProgress)
            options.scanProgress(read.load(), total);
        std::optional<QVector<pdf::PageWord>> words = ocr.read(page, cancel, copy);
        const int done = read.fetch_add(1) + 1;
        if (options.scanProgress)
            options.scanProgress(done, found.load());
        return words.value_or(QVector<pdf::PageWord>());
    }
    bool cancelled() const { return cancel && cancel->load(); }
};

void readPages(pdf::PdfDocument &document, int side, const std::vector<int> &order, bool fromCopy,
               int reopenEvery, ReadState &state, std::atomic<bool> &stop,
               const std::function<void()> &pageRead, ScanReading &scans)
{
    std::optional<ocr::PageOcr> ocr;
    // A copy of its own keeps the document's thread free for drawing, and closing it gives back
    // everything the engine kept parsed while reading.
    std::shared_ptr<pdf::PdfDocument> copy;
    const auto openCopy = [&] {
        copy.reset();
        if (!fromCopy)
            return;
        try {
            copy = pdf::PdfDocument::open(document.bytes());
        } catch (const pdf::PdfError &) {
            copy.reset(); // e.g. a password: the document itself reads the text
        }
    };
    openCopy();
    FormatIds formats;
    int sinceOpen = 0;
    for (const int page : order) {
        if (stop.load(std::memory_order_relaxed))
            break;
        if (copy && reopenEvery > 0 && sinceOpen == reopenEvery) {
            openCopy();
            sinceOpen = 0;
        }
        QVector<pdf::PageWord> words = (copy ? *copy : document).pageWords(page);
        // Words the document holds from an earlier reading of the page's picture count only
        // when scans are read.
        if (!scans.options.readScans && !words.isEmpty() && words.first().fromImage)
            words.clear();
        if (words.isEmpty() && scans.options.readScans) {
            if (!ocr)
                ocr.emplace(document, scans.options.scans);
            words = scans.words(*ocr, copy.get(), page);
            // The panel showing the document finds, selects and copies them too.
            if (!scans.cancelled())
                document.setImageWords(page, words);
        }
        ++sinceOpen;
        auto out = std::make_unique<PageWords>();
        out->ids.reserve(size_t(words.size()));
        out->boxes.reserve(size_t(words.size()));
        {
            std::lock_guard lock(state.wordsMutex);
            for (const pdf::PageWord &word : words) {
                if (!word.tail.isEmpty())
                    out->tails.emplace_back(int(out->ids.size()), WordBox::from(word.tail));
                out->ids.push_back(state.dictionary.intern(word.text));
                out->boxes.push_back(WordBox::from(word.box));
                out->formats.push_back(formats.id(word.format, state.dictionary));
                out->fromImage.push_back(word.fromImage);
            }
        }
        {
            std::lock_guard lock(state.mutex);
            state.pages[side][size_t(page)] = std::move(out);
            state.read[side][size_t(page)] = true;
            ++state.changes;
        }
        state.wake.notify_all();
        if (pageRead)
            pageRead();
    }
}

void appendPage(DocumentWordIndex &index, const PageWords &page)
{
    const int base = index.wordCount();
    index.ids.insert(index.ids.end(), page.ids.begin(), page.ids.end());
    index.boxes.insert(index.boxes.end(), page.boxes.begin(), page.boxes.end());
    index.formats.insert(index.formats.end(), page.formats.begin(), page.formats.end());
    // Kept word for word once a page read from its picture came in.
    if (!index.fromImage.empty() ||
        std::find(page.fromImage.begin(), page.fromImage.end(), true) != page.fromImage.end()) {
        index.fromImage.resize(size_t(base), false);
        index.fromImage.insert(index.fromImage.end(), page.fromImage.begin(), page.fromImage.end());
    }
    for (const auto &[at, box] : page.tails)
        index.tails.emplace(base + at, box);
    index.pageStarts.push_back(index.wordCount());
}

bool sameDifference(const Difference &x, const Difference &y)
{
    return x.kind == y.kind && x.first.page == y.first.page && x.first.at == y.first.at &&
           x.second.page == y.second.page && x.second.at == y.second.at;
}

// Shared words in a row that say two stretches of text are the same text: unrelated text
// shares common words too, but seldom this many in a row.
constexpr int TrustedRun = 16;

// Where a window's alignment can be trusted up to: a place inside a long stretch of shared
// words (where the other side has not run out of text, a few common words in a row match by
// chance) that ends at least `margin` words before the end of what either side holds. Returns
// the place in the window's own word numbers; (0, 0) when there is no such place yet.
struct Cut
{
    int a = 0, b = 0;
};

Cut findCut(const std::vector<Hunk> &hunks, int lengthA, int lengthB, int margin)
{
    constexpr int Guard = 64; // shared words kept after the place, for the next window
    for (size_t k = hunks.size() + 1; k-- > 0;) {
        const int sa = k > 0 ? hunks[k - 1].a1 : 0;
        const int sb = k > 0 ? hunks[k - 1].b1 : 0;
        const int shared =
            k < hunks.size() ? hunks[k].a0 - sa : std::min(lengthA - sa, lengthB - sb);
        if (k > 0 && shared < 2 * Guard)
            continue;
        const int keep = std::min(Guard, shared / 2);
        const int c = std::min({shared - keep, lengthA - margin - sa, lengthB - margin - sb});
        if (c >= 1)
            return {sa + c, sb + c};
    }
    return {};
}

// A run of compareDocumentsInWindows. Its steps run on the caller's thread, but for read(),
// which runs on the two reader threads: they hand their pages over through `state_`, and the
// run aligns them into `words_`. The readers are stopped and waited for when the run ends,
// however it ends.
class WindowedComparison
{
public:
    WindowedComparison(pdf::PdfDocument &first, pdf::PdfDocument &second,
                       const WindowOptions &options, const std::atomic<bool> *cancel,
                       const ComparisonProgress &progress, const PartialComparison &partial);
    ~WindowedComparison() { stopReaders(); }
    WindowedComparison(const WindowedComparison &) = delete;
    WindowedComparison &operator=(const WindowedComparison &) = delete;

    std::optional<ComparisonResult> run();

private:
    // Pages of each document, [from, to).
    struct FocusRange
    {
        int from[2], to[2];
    };
    enum class News { Pages, Failed, Cancelled };
    enum class Step { Waits, Aligned, Cancelled };
    // One document's focus pages [from, to) and the page shown (-1: `from`).
    struct SideFocus
    {
        int from, to, at;
    };

    void startReaders();
    void read(int side);
    void pageRead();
    void stopReaders() noexcept;
    News waitForPages();
    void planFocus();
    bool compareFocusFirst();
    void compareFocus(const FocusRange &range);
    Step alignNextWindow();
    bool joinReadPages();
    bool settle(std::vector<Hunk> hunks, Cut at);
    void handOverSettled();
    void handOver(const QVector<Difference> &differences) const;
    std::optional<ComparisonResult> alignWhole();
    int dictionarySize();
    SideFocus focus(int side) const;
    bool cancelled() const { return diff::cancelled(cancel_); }

    pdf::PdfDocument *documents_[2];
    const WindowOptions &options_;
    const std::atomic<bool> *cancel_;
    const ComparisonProgress &progress_;
    const PartialComparison &partial_;
    int pageCounts_[2];
    int total_ = 0;
    DocumentWordIndex words_[2];

    // What the readers share with the run.
    ReadState state_;
    std::atomic<bool> stop_{false};
    std::atomic<int> pagesRead_{0};
    ScanReading scans_;
    std::future<void> readers_[2];

    // The focus, compared on its own in stages before the windows reach it.
    std::vector<FocusRange> stages_;
    size_t stage_ = 0;
    QVector<Difference> focused_;

    // The windows aligned so far.
    std::vector<Hunk> settledHunks_;
    QVector<Difference> settled_;
    int cut_[2] = {0, 0};          // words of each aligned and settled
    int alignedPages_[2] = {0, 0}; // pages joined at the last window
    int window_;    // pages each document is read past the last window before the next
    int seen_ = -1; // the readers' count of changes last seen
    bool done_ = false;
};

WindowedComparison::WindowedComparison(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                       const WindowOptions &options,
                                       const std::atomic<bool> *cancel,
                                       const ComparisonProgress &progress,
                                       const PartialComparison &partial)
    : documents_{&first, &second}, options_(options), cancel_(cancel), progress_(progress),
      partial_(partial), scans_{options, cancel ? cancel : &stop_},
      window_(std::max(1, options.windowPages))
{
    for (int side : {0, 1}) {
        pageCounts_[side] = documents_[side]->pageCount();
        // Also fails at once for a document that was closed.
        for (const QSizeF &size : documents_[side]->pageSizes())
            words_[side].pageHeights.push_back(float(size.height()));
        words_[side].pageStarts.reserve(size_t(pageCounts_[side]) + 1);
        state_.pages[side].resize(size_t(pageCounts_[side]));
        state_.read[side].assign(size_t(pageCounts_[side]), false);
    }
    total_ = pageCounts_[0] + pageCounts_[1];
}

std::optional<ComparisonResult> WindowedComparison::run()
{
    startReaders();
    planFocus();
    while (!done_) {
        const News news = waitForPages();
        if (news == News::Failed)
            break;
        if (news == News::Cancelled)
            return std::nullopt;
        if (!compareFocusFirst())
            continue; // the focus waits for its pages
        if (alignNextWindow() == Step::Cancelled)
            return std::nullopt;
    }
    {
        std::lock_guard lock(state_.mutex);
        if (state_.error)
            std::rethrow_exception(state_.error);
    }
    if (cancelled())
        return std::nullopt;
    dropWhatWasRead(*documents_[0], *documents_[1]);
    return alignWhole();
}

// Both documents are read at once, each on a thread of its own, the focus pages first.
void WindowedComparison::startReaders()
{
    for (int side : {0, 1})
        readers_[side] = std::async(std::launch::async, [this, side] { read(side); });
}

void WindowedComparison::read(int side)
{
    try {
        const SideFocus f = focus(side);
        readPages(
            *documents_[side], side, readingOrder(pageCounts_[side], f.from, f.to, f.at),
            side == 0 ? options_.firstFromCopy : options_.secondFromCopy, options_.reopenEvery,
            state_, stop_, [this] { pageRead(); }, scans_);
    } catch (...) {
        std::lock_guard lock(state_.mutex);
        state_.error = std::current_exception();
        stop_ = true;
    }
    {
        std::lock_guard lock(state_.mutex);
        state_.finished[side] = true;
        ++state_.changes;
    }
    state_.wake.notify_all();
}

// On a reader's thread: the pages read of both, for the caller's progress.
void WindowedComparison::pageRead()
{
    const int done = pagesRead_.fetch_add(1) + 1;
    if (cancelled())
        stop_ = true;
    if (progress_)
        progress_(done, total_);
}

void WindowedComparison::stopReaders() noexcept
{
    stop_ = true;
    for (int side : {0, 1})
        if (readers_[side].valid())
            readers_[side].wait();
}

WindowedComparison::News WindowedComparison::waitForPages()
{
    std::unique_lock lock(state_.mutex);
    state_.wake.wait(lock, [&] { return state_.changes != seen_ || state_.error || cancelled(); });
    seen_ = state_.changes;
    if (state_.error)
        return News::Failed;
    return cancelled() ? News::Cancelled : News::Pages;
}

// The focus pages of both, aligned on their own; the differences at their edges may be
// artefacts of where the pages were cut, so only those with shared words around them count.
// First the pages shown with a page on each side, then the whole focus: where pages are read
// from their pictures, the ones on screen are known long before the rest.
void WindowedComparison::planFocus()
{
    const SideFocus sides[2] = {focus(0), focus(1)};
    if (!partial_ || sides[0].from >= sides[0].to || sides[1].from >= sides[1].to)
        return;
    FocusRange whole, near;
    for (int side : {0, 1}) {
        const SideFocus &f = sides[side];
        whole.from[side] = std::clamp(f.from, 0, pageCounts_[side]);
        whole.to[side] = std::clamp(f.to, whole.from[side], pageCounts_[side]);
        const int shown = f.at < 0 ? whole.from[side] : f.at;
        near.from[side] = std::clamp(shown - 1, whole.from[side], whole.to[side]);
        near.to[side] = std::clamp(shown + 2, near.from[side], whole.to[side]);
    }
    const bool smaller = near.to[0] - near.from[0] < whole.to[0] - whole.from[0] ||
                         near.to[1] - near.from[1] < whole.to[1] - whole.from[1];
    if (smaller && near.from[0] < near.to[0] && near.from[1] < near.to[1])
        stages_.push_back(near);
    stages_.push_back(whole);
}

// Compares the stages of the focus whose pages are read; false while one still waits.
bool WindowedComparison::compareFocusFirst()
{
    while (stage_ < stages_.size()) {
        const FocusRange &range = stages_[stage_];
        bool ready = true;
        {
            std::lock_guard lock(state_.mutex);
            for (int side : {0, 1})
                for (int p = range.from[side]; p < range.to[side] && ready; ++p)
                    ready = state_.read[side][size_t(p)];
            ready = ready || (state_.finished[0] && state_.finished[1]);
        }
        if (!ready)
            return false;
        compareFocus(stages_[stage_++]);
    }
    return true;
}

void WindowedComparison::compareFocus(const FocusRange &range)
{
    DocumentWordIndex slice[2];
    {
        std::lock_guard lock(state_.mutex);
        for (int side : {0, 1}) {
            slice[side].firstPage = range.from[side];
            for (int p = range.from[side]; p < range.to[side]; ++p) {
                if (const auto &page = state_.pages[side][size_t(p)])
                    appendPage(slice[side], *page);
                else
                    slice[side].pageStarts.push_back(slice[side].wordCount());
                slice[side].pageHeights.push_back(words_[side].pageHeights[size_t(p)]);
            }
        }
    }
    std::vector<Hunk> hunks = diffWords(slice[0].ids, slice[1].ids, dictionarySize(), cancel_);
    slideToPageEdges(hunks, slice[0], slice[1]);
    QVector<Difference> found;
    std::lock_guard lock(state_.wordsMutex);
    // Shared runs around each cluster of nearby hunks, to tell real differences from text
    // that only lines up by chance where the two focus ranges hold different pages: such
    // text makes short hunks between short shared runs that reach the edge of the range.
    // Changes a few words apart inside the range make one cluster and count.
    const auto runBefore = [&](size_t n) {
        return n == 0 ? std::min(hunks[0].a0, hunks[0].b0)
                      : std::min(hunks[n].a0 - hunks[n - 1].a1, hunks[n].b0 - hunks[n - 1].b1);
    };
    const auto runAfter = [&](size_t n) {
        return n + 1 < hunks.size() ? runBefore(n + 1)
                                    : std::min(slice[0].wordCount() - hunks[n].a1,
                                               slice[1].wordCount() - hunks[n].b1);
    };
    for (size_t first = 0; first < hunks.size();) {
        size_t last = first;
        while (last + 1 < hunks.size() && runAfter(last) < TrustedRun)
            ++last;
        if (runBefore(first) >= TrustedRun && runAfter(last) >= TrustedRun)
            for (size_t n = first; n <= last; ++n)
                found.append(differenceOf(hunks[n], slice[0], slice[1], state_.dictionary));
        first = last + 1;
    }
    // The whole focus holds everything the pages shown do; what it no longer finds there
    // was an artefact of the narrower cut.
    if (!found.isEmpty() || !focused_.isEmpty()) {
        focused_ = std::move(found);
        handOver(focused_);
    }
}

// Aligns the next window once both documents are read far enough past the last one: from where
// the last one was cut to the end of what is read, settled up to a place that the words read
// later cannot move.
WindowedComparison::Step WindowedComparison::alignNextWindow()
{
    const bool last = joinReadPages();
    for (int side : {0, 1})
        if (words_[side].pageCount() != pageCounts_[side] &&
            words_[side].pageCount() - alignedPages_[side] < window_)
            return Step::Waits;
    for (int side : {0, 1})
        alignedPages_[side] = words_[side].pageCount();

    const std::span<const int> a(words_[0].ids.data() + cut_[0],
                                 words_[0].ids.size() - size_t(cut_[0]));
    const std::span<const int> b(words_[1].ids.data() + cut_[1],
                                 words_[1].ids.size() - size_t(cut_[1]));
    const int idCount = dictionarySize();
    std::vector<Hunk> hunks = diffWords(a, b, idCount, cancel_);
    if (cancelled())
        return Step::Cancelled;
    const Cut at = last ? Cut{int(a.size()), int(b.size())}
                        : findCut(hunks, int(a.size()), int(b.size()), options_.marginWords);
    if (!last && at.a == 0) {
        window_ *= 2; // a long stretch without shared words: wait for more of it
        return Step::Waits;
    }
    window_ = std::max(1, options_.windowPages);
    if (!last) {
        // Aligned again up to the place alone: where one side holds words the other has
        // not read yet, equally good alignments tie, and the words past the place would
        // choose between them.
        hunks = diffWords(a.first(size_t(at.a)), b.first(size_t(at.b)), idCount, cancel_);
        if (cancelled())
            return Step::Cancelled;
    }
    const bool found = settle(std::move(hunks), at);
    done_ = last;
    if (partial_ && (found || done_))
        handOverSettled();
    return Step::Aligned;
}

// The pages read in order join their documents' words; true once both are whole.
bool WindowedComparison::joinReadPages()
{
    bool complete[2];
    std::lock_guard lock(state_.mutex);
    for (int side : {0, 1}) {
        auto &pages = state_.pages[side];
        for (int p = words_[side].pageCount(); p < pageCounts_[side] && pages[size_t(p)]; ++p) {
            appendPage(words_[side], *pages[size_t(p)]);
            pages[size_t(p)].reset();
        }
        complete[side] = words_[side].pageCount() == pageCounts_[side];
    }
    return complete[0] && complete[1];
}

// Takes a window's hunks, in its own word numbers up to `at`, as settled; true when it had any.
bool WindowedComparison::settle(std::vector<Hunk> hunks, Cut at)
{
    for (Hunk &h : hunks)
        h = {h.a0 + cut_[0], h.a1 + cut_[0], h.b0 + cut_[1], h.b1 + cut_[1]};
    slideToPageEdges(hunks, words_[0], words_[1],
                     settledHunks_.empty() ? nullptr : &settledHunks_.back());
    cut_[0] += at.a;
    cut_[1] += at.b;
    // A run slid down to a page's edge may pass the place: the next window starts after it.
    if (!hunks.empty() && hunks.back().a1 > cut_[0]) {
        cut_[0] = hunks.back().a1;
        cut_[1] = hunks.back().b1;
    }
    if (hunks.empty())
        return false;
    std::lock_guard lock(state_.wordsMutex);
    for (const Hunk &h : hunks)
        settled_.append(differenceOf(h, words_[0], words_[1], state_.dictionary));
    settledHunks_.insert(settledHunks_.end(), hunks.begin(), hunks.end());
    return true;
}

// What is settled, and the focus differences beyond it, which stay until the windows reach
// them.
void WindowedComparison::handOverSettled()
{
    QVector<Difference> all = settled_;
    const int frontier = done_ ? pageCounts_[0] : words_[0].pageOf(cut_[0]);
    for (const Difference &d : std::as_const(focused_))
        if (d.first.page >= frontier &&
            std::none_of(settled_.begin(), settled_.end(),
                         [&](const Difference &s) { return sameDifference(s, d); }))
            all.append(d);
    handOver(all);
}

void WindowedComparison::handOver(const QVector<Difference> &differences) const
{
    ComparisonResult result;
    result.firstPageCount = pageCounts_[0];
    result.secondPageCount = pageCounts_[1];
    result.differences = differences;
    partial_(result);
}

// The whole documents aligned at once, as compareDocuments does: the windows' differences
// are what was known on the way.
std::optional<ComparisonResult> WindowedComparison::alignWhole()
{
    std::vector<Hunk> hunks =
        diffWords(words_[0].ids, words_[1].ids, state_.dictionary.size(), cancel_);
    if (cancelled())
        return std::nullopt;
    slideToPageEdges(hunks, words_[0], words_[1]);
    return buildResult(words_[0], words_[1], state_.dictionary, hunks);
}

WindowedComparison::SideFocus WindowedComparison::focus(int side) const
{
    const PageFocus &f = options_.focus;
    return side == 0 ? SideFocus{f.firstFrom, f.firstTo, f.firstAt}
                     : SideFocus{f.secondFrom, f.secondTo, f.secondAt};
}

int WindowedComparison::dictionarySize()
{
    std::lock_guard lock(state_.wordsMutex);
    return state_.dictionary.size();
}

} // namespace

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

std::optional<ComparisonResult>
compareDocumentsInWindows(pdf::PdfDocument &first, pdf::PdfDocument &second,
                          const WindowOptions &options, const std::atomic<bool> *cancel,
                          const ComparisonProgress &progress, const PartialComparison &partial)
{
    return WindowedComparison(first, second, options, cancel, progress, partial).run();
}

} // namespace tandrel::diff
