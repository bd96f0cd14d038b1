// The windowed comparison behind compareDocumentsInWindows: two reader threads read the
// documents' words, the focus pages first, and hand them over a page at a time; the run
// compares the focus on its own, aligns the documents a window of pages at a time as they come
// in, and at the end aligns them whole, as compareDocuments does.
#include "platform/diff/compare_documents.h"

#include "platform/diff/comparison_steps.h"
#include "platform/pdf/pdf_document.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <span>

namespace tandrel::diff {

using steps::differenceOf;
using steps::FormatIds;
using steps::slideToPageEdges;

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
    bool cancelled() const { return steps::cancelled(cancel_); }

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

std::optional<ComparisonResult>
compareDocumentsInWindows(pdf::PdfDocument &first, pdf::PdfDocument &second,
                          const WindowOptions &options, const std::atomic<bool> *cancel,
                          const ComparisonProgress &progress, const PartialComparison &partial)
{
    return WindowedComparison(first, second, options, cancel, progress, partial).run();
}

} // namespace tandrel::diff
