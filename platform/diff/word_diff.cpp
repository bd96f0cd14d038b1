/*
 * Turns two sequences of word ids into the hunks in which they differ. Pairs of ranges wait on a
 * stack; each one taken off is trimmed of equal words at both ends, then emitted, aligned word by
 * word, or split at words unique to both sides, with the stretches between going back on the
 * stack. Hunks collect in one shared list, and joining neighbours relies on ranges being handled
 * from left to right.
 */
#include "platform/diff/word_diff.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tandrel::diff {

namespace {

struct Range
{
    int a0, a1, b0, b1;
};

// Serves one comparison: run() moves the hunks out at the end, and the spans only borrow the
// caller's words.
class Differ
{
public:
    Differ(std::span<const int> a, std::span<const int> b, int idCount,
           const std::atomic<bool> *cancel, DiffLimits limits)
        : a_(a), b_(b), cancel_(cancel), limits_(limits), countA_(size_t(idCount), 0),
          countB_(size_t(idCount), 0), posB_(size_t(idCount), 0)
    {}

    std::vector<Hunk> run()
    {
        // Last in, first out: the stretches of one level are pushed from the last to the
        // first, so hunks come out in order.
        std::vector<Range> stack{{0, int(a_.size()), 0, int(b_.size())}};
        while (!stack.empty()) {
            if (cancel_ && cancel_->load(std::memory_order_relaxed))
                return {};
            Range r = stack.back();
            stack.pop_back();
            while (r.a0 < r.a1 && r.b0 < r.b1 && a_[size_t(r.a0)] == b_[size_t(r.b0)])
                ++r.a0, ++r.b0;
            while (r.a1 > r.a0 && r.b1 > r.b0 && a_[size_t(r.a1 - 1)] == b_[size_t(r.b1 - 1)])
                --r.a1, --r.b1;
            if (r.a0 == r.a1 || r.b0 == r.b1) {
                emit(r.a0, r.a1, r.b0, r.b1);
                continue;
            }
            if ((r.a1 - r.a0) + (r.b1 - r.b0) < limits_.exactBelow) {
                align(r);
                continue;
            }
            const std::vector<std::pair<int, int>> anchors = uniqueAnchors(r);
            // Without an anchor, the pushes below would put the same range back and the loop would
            // not end.
            if (anchors.empty()) {
                align(r);
                continue;
            }
            // Stretches after each anchor, pushed last-first.
            int nextA = r.a1, nextB = r.b1;
            // Range a [0, 10), b [0, 12) with anchors (3, 4) and (7, 8) pushes {8, 10, 9, 12}, {4,
            // 7, 5, 8} and, after the loop, {0, 3, 0, 4}, which is taken off first.
            for (auto it = anchors.rbegin(); it != anchors.rend(); ++it) {
                stack.push_back({it->first + 1, nextA, it->second + 1, nextB});
                nextA = it->first;
                nextB = it->second;
            }
            stack.push_back({r.a0, nextA, r.b0, nextB});
        }
        // align() may return early on cancel without emitting its stretch, so the flag is read
        // again before the list is handed out.
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            return {};
        return std::move(hunks_);
    }

private:
    void emit(int a0, int a1, int b0, int b1)
    {
        if (a0 == a1 && b0 == b1)
            return;
        // Hunks that touch on both sides become one: {2, 4, 2, 3} followed by {4, 4, 3, 5} gives
        // {2, 4, 2, 5}.
        if (!hunks_.empty() && hunks_.back().a1 == a0 && hunks_.back().b1 == b0) {
            hunks_.back().a1 = a1;
            hunks_.back().b1 = b1;
            return;
        }
        hunks_.push_back({a0, a1, b0, b1});
    }

    // Pairs of positions of the words found exactly once in each range, in the first's order,
    // thinned to the longest run whose positions in the second also rise.
    std::vector<std::pair<int, int>> uniqueAnchors(const Range &r)
    {
        for (int i = r.a0; i < r.a1; ++i)
            ++countA_[size_t(a_[size_t(i)])];
        for (int j = r.b0; j < r.b1; ++j) {
            const size_t id = size_t(b_[size_t(j)]);
            // Counting only ids that are unique in a means the clearing loop over a's range also
            // resets every countB_ entry that was touched.
            if (countA_[id] == 1) {
                ++countB_[id];
                posB_[id] = j;
            }
        }
        std::vector<std::pair<int, int>> pairs;
        for (int i = r.a0; i < r.a1; ++i) {
            const size_t id = size_t(a_[size_t(i)]);
            if (countA_[id] == 1 && countB_[id] == 1)
                pairs.emplace_back(i, posB_[id]);
        }
        for (int i = r.a0; i < r.a1; ++i) {
            const size_t id = size_t(a_[size_t(i)]);
            countA_[id] = 0;
            countB_[id] = 0;
        }
        return longestIncreasing(pairs);
    }

    // Patience sorting with back links: O(k log k).
    static std::vector<std::pair<int, int>>
    longestIncreasing(const std::vector<std::pair<int, int>> &pairs)
    {
        std::vector<int> tails; // index into pairs of the smallest tail of each length
        std::vector<int> previous(pairs.size(), -1);
        for (size_t i = 0; i < pairs.size(); ++i) {
            const int y = pairs[i].second;
            // The seconds of the tails rise, so a binary search works. Seconds 5, 2, 8, 3 leave
            // tails 2 and 3, and the links give the run 2, 3.
            auto at = std::lower_bound(tails.begin(), tails.end(), y,
                                       [&](int t, int v) { return pairs[size_t(t)].second < v; });
            if (at != tails.begin())
                previous[i] = *(at - 1);
            if (at == tails.end())
                tails.push_back(int(i));
            else
                *at = int(i);
        }
        std::vector<std::pair<int, int>> result;
        for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
            result.push_back(pairs[size_t(i)]);
        std::reverse(result.begin(), result.end());
        return result;
    }

    // Myers' greedy O(ND) alignment with its cost capped; past the cap, one replaced hunk.
    void align(const Range &r)
    {
        const int n = r.a1 - r.a0, m = r.b1 - r.b0;
        const long long length = n + m;
        // run() passes no empty side, so length is not zero here. With the default limits a length
        // of 100,000 gives a cap of 400, and 2,000,000 gives 64 rather than 20.
        const int maxD = int(std::min<long long>(
            {length, limits_.maxCost, std::max<long long>(64, limits_.maxWork / length)}));
        const int off = maxD + 1;
        std::vector<int> v(size_t(2 * maxD + 3), 0);
        // trace holds v[-d..d] after each round d, round d starting at d * d.
        std::vector<int> trace;
        const int *a = a_.data() + r.a0;
        const int *b = b_.data() + r.b0;
        for (int d = 0; d <= maxD; ++d) {
            for (int k = -d; k <= d; k += 2) {
                // On diagonal k = x - y, coming from k + 1 takes a word of b, and coming from k -
                // 1 takes one of a, which also wins ties. Both neighbours have the other parity,
                // so they still hold the values of round d - 1.
                int x = (k == -d || (k != d && v[size_t(k - 1 + off)] < v[size_t(k + 1 + off)]))
                            ? v[size_t(k + 1 + off)]
                            : v[size_t(k - 1 + off)] + 1;
                int y = x - k;
                while (x < n && y < m && a[x] == b[y])
                    ++x, ++y;
                v[size_t(k + off)] = x;
                if (x >= n && y >= m) {
                    for (int kk = -d; kk <= d; ++kk)
                        trace.push_back(v[size_t(kk + off)]);
                    backtrack(r, trace, d);
                    return;
                }
            }
            for (int k = -d; k <= d; ++k)
                trace.push_back(v[size_t(k + off)]);
            // Nothing is emitted here; run() sees the flag and drops the list.
            if ((d & 63) == 63 && cancel_ && cancel_->load(std::memory_order_relaxed))
                return;
        }
        emit(r.a0, r.a1, r.b0, r.b1);
    }

    void backtrack(const Range &r, const std::vector<int> &trace, int dEnd)
    {
        // The rounds before d fill d * d entries (1 + 3 for d = 2), so at(2, -1) is entry 5.
        const auto at = [&](int d, int k) { return trace[size_t(d * d + k + d)]; };
        // Runs of equal words (start in a, start in b, length), last first.
        std::vector<std::array<int, 3>> runs;
        int x = r.a1 - r.a0, y = r.b1 - r.b0;
        for (int d = dEnd; d > 0; --d) {
            const int k = x - y;
            // This must be the same choice as in align(), ties included, or the walk back leaves
            // the path that was found.
            const bool down = k == -d || (k != d && at(d - 1, k - 1) < at(d - 1, k + 1));
            const int prevK = down ? k + 1 : k - 1;
            const int prevX = at(d - 1, prevK);
            const int prevY = prevX - prevK;
            const int startX = down ? prevX : prevX + 1;
            const int startY = down ? prevY + 1 : prevY;
            if (x > startX)
                runs.push_back({startX, startY, x - startX});
            x = prevX;
            y = prevY;
        }
        if (x > 0)
            runs.push_back({0, 0, x});
        std::reverse(runs.begin(), runs.end());
        int ax = 0, by = 0;
        for (const auto &run : runs) {
            emit(r.a0 + ax, r.a0 + run[0], r.b0 + by, r.b0 + run[1]);
            ax = run[0] + run[2];
            by = run[1] + run[2];
        }
        emit(r.a0 + ax, r.a1, r.b0 + by, r.b1);
    }

    std::span<const int> a_, b_;
    const std::atomic<bool> *cancel_;
    DiffLimits limits_;
    // countA_ and countB_ are all zero between calls of uniqueAnchors(); posB_ keeps old values
    // and counts only where countB_ is 1.
    std::vector<int> countA_, countB_, posB_;
    std::vector<Hunk> hunks_;
};

} // namespace

// An empty result means equal sequences or a cancelled run, so a caller that cancels must look at
// its flag to tell them apart.
std::vector<Hunk> diffWords(std::span<const int> first, std::span<const int> second, int idCount,
                            const std::atomic<bool> *cancel, DiffLimits limits)
{
    return Differ(first, second, idCount, cancel, limits).run();
}

} // namespace tandrel::diff
