// The steps of a comparison that the whole-document one (compare_documents.cpp) and the
// windowed one (windowed_comparison.cpp) share: a word's format as a dictionary id, a hunk of
// the alignment as a difference, and runs of removed or added words moved to page edges. For
// platform/diff alone; compare_documents.h is the interface.
#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/diff/word_diff.h"
#include "platform/diff/word_index.h"
#include "platform/pdf/text_format.h"

#include <atomic>
#include <vector>

namespace tandrel::diff::steps {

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

inline bool cancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// What a hunk of the alignment says: words inserted, deleted or changed.
Difference differenceOf(const Hunk &h, const DocumentWordIndex &first,
                        const DocumentWordIndex &second, const WordDictionary &dictionary);

// A run of words removed (or added) next to words like its own ends can sit at several places
// that all say the same ("a b | a b" less one "a b"). Where one of those places starts or ends
// at a page's edge, move the run there, so that a removed page is reported as that page.
// `before` and `after` are the hunks around these ones, when they are part of a longer list.
void slideToPageEdges(std::vector<Hunk> &hunks, const DocumentWordIndex &first,
                      const DocumentWordIndex &second, const Hunk *before = nullptr,
                      const Hunk *after = nullptr);

} // namespace tandrel::diff::steps
