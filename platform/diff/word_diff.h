// The word-level alignment of two documents, on words already turned into integers (equal
// words, equal numbers), so that comparing two words is one integer comparison.
#pragma once

#include <atomic>
#include <span>
#include <vector>

namespace tandrel::diff {

// first[a0, a1) was replaced by second[b0, b1); one of the two ranges may be empty. Between two
// hunks lies at least one word that both sequences share.
struct Hunk
{
    int a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    friend bool operator==(const Hunk &, const Hunk &) = default;
};

struct DiffLimits
{
    // A stretch without shared unique words whose edit distance exceeds this is reported as
    // replaced as a whole: the exact distance costs time proportional to length × distance.
    int maxCost = 1000;
    // Length × distance budget of one such stretch; a long stretch gets a smaller cost cap.
    long long maxWork = 40'000'000;
    // Stretches shorter than this (both sides' words together) are aligned exactly: anchors
    // on words that happen to occur once in a short stretch can force a poor alignment.
    int exactBelow = 2048;
};

// Words that occur once in each sequence anchor the alignment (kept in order by a longest
// increasing subsequence); runs of equal words grow from them, and the stretches between
// are aligned the same way, down to the exact edit distance (Myers) where no unique word is
// left, and in every short stretch. Ids lie in [0, idCount). Returns the hunks in order; none when
// `cancel` turns true.
std::vector<Hunk> diffWords(std::span<const int> first, std::span<const int> second, int idCount,
                            const std::atomic<bool> *cancel = nullptr, DiffLimits limits = {});

} // namespace tandrel::diff
