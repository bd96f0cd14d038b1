// Comparing two open documents word by word, synchronously on the calling thread (the second
// document is read on a thread of its own meanwhile). DocumentComparison runs it in the
// background for the UI; benchmarks call it directly.
#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/diff/word_diff.h"
#include "platform/diff/word_index.h"
#include "platform/ocr/page_ocr.h"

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

// Pages of each document to compare before the rest, [from, to): those on screen and their
// neighbours.
struct PageFocus
{
    int firstFrom = 0, firstTo = 0;
    int secondFrom = 0, secondTo = 0;
    // The page each panel shows, read first and compared with its neighbours before the rest
    // of the focus (a scanned page takes a second to read); -1: the focus's first page.
    int firstAt = -1, secondAt = -1;
};

struct WindowOptions
{
    PageFocus focus;
    // The documents are aligned a window of pages at a time, once both are read that far.
    int windowPages = 48;
    // Words at the end of what is read that a window leaves to the next: an alignment near the
    // edge of what is known may change once the words after it are read.
    int marginWords = 2048;
    // Read a document's text from a read-only engine instance of its own, opened from the same
    // bytes and closed afterwards (for a document without unsaved changes), reopened every
    // `reopenEvery` pages (0: never) so that what the engine keeps parsed stays small.
    bool firstFromCopy = false;
    bool secondFromCopy = false;
    int reopenEvery = 0;
    // Pages without words of their own (scans) are read from their picture when set; clear it
    // to compare the text layers alone.
    bool readScans = true;
    // The languages, resolution and disk cache for reading them.
    ocr::OcrOptions scans;
    // Scanned pages read so far, of those found so far, called from the reading threads.
    std::function<void(int read, int found)> scanProgress;
};

// After reading every page of both documents: what the engine parsed for it (about 100 MiB
// for a 1,600-page book) goes again, except from a document with edits, which keeps all.
void dropWhatWasRead(pdf::PdfDocument &first, pdf::PdfDocument &second) noexcept;

// The differences known so far (only `differences` and the page counts are filled), in reading
// order: those settled from the start of both documents up to where both are read and aligned,
// then those found among the focus pages further on.
using PartialComparison = std::function<void(const ComparisonResult &known)>;

// The same result as compareDocuments (the whole documents aligned at the end), with the pages
// in `options.focus` read and compared first and the differences found on the way reported
// through `partial` (called on the calling thread). Both documents are read in parallel; once
// every page is read, a document without edits drops what the engine parsed for it.
std::optional<ComparisonResult> compareDocumentsInWindows(pdf::PdfDocument &first,
                                                          pdf::PdfDocument &second,
                                                          const WindowOptions &options,
                                                          const std::atomic<bool> *cancel = nullptr,
                                                          const ComparisonProgress &progress = {},
                                                          const PartialComparison &partial = {});

// The steps on their own, for tests of what is found in given words.
DocumentWordIndex readDocumentWords(pdf::PdfDocument &document, WordDictionary &dictionary,
                                    const std::atomic<bool> *cancel,
                                    const std::function<void()> &pageRead);
ComparisonResult buildResult(const DocumentWordIndex &first, const DocumentWordIndex &second,
                             const WordDictionary &dictionary, const std::vector<Hunk> &hunks);

} // namespace tandrel::diff
