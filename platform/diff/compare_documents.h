// Comparing two open documents word by word, synchronously on the calling thread (the second
// document is read on a thread of its own meanwhile). DocumentComparison runs it in the
// background for the UI; benchmarks call it directly.
#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/diff/word_diff.h"
#include "platform/diff/word_index.h"

#include <atomic>
#include <functional>
#include <optional>

namespace tandrel::pdf {
class PdfDocument;
}

namespace tandrel::diff {

// Pages read so far of both documents together, and the pages of both.
using ComparisonProgress = std::function<void(int pagesRead, int pageTotal)>;

// Throws tandrel::pdf::PdfError when a document cannot be read (or was closed). Returns
// nothing once *cancel turns true. `progress` is called from the reading threads.
std::optional<ComparisonResult> compareDocuments(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                                 const std::atomic<bool> *cancel = nullptr,
                                                 const ComparisonProgress &progress = {});

// The steps on their own, for tests of what is found in given words.
DocumentWordIndex readDocumentWords(pdf::PdfDocument &document, WordDictionary &dictionary,
                                    const std::atomic<bool> *cancel,
                                    const std::function<void()> &pageRead);
ComparisonResult buildResult(const DocumentWordIndex &first, const DocumentWordIndex &second,
                             const WordDictionary &dictionary, const std::vector<Hunk> &hunks);

} // namespace tandrel::diff
