// Taking over what is known of a document that the new one continues (its own incremental
// save): reading the boxes of a long document again costs a walk through its page tree.
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_document_impl.h"

#include <algorithm>

namespace tandrel::pdf {

void PdfDocument::adoptReadPages(const PdfDocument &earlier)
{
    if (this == &earlier || earlier.d->pageCount != d->pageCount)
        return;
    // The same pages read the same from their pictures. Copied on the earlier document's
    // thread, then handed to this one's: the two executors never wait on each other.
    std::map<int, QVector<PageWord>> read;
    try {
        read = earlier.d->executor.call([&] { return earlier.d->imageWords; });
    } catch (const PdfError &) {
        // Closed already: its pictures are read again when asked for.
    }
    if (!read.empty())
        d->executor.call([&] {
            for (auto &[page, words] : read) {
                if (d->imageWords.try_emplace(page, std::move(words)).second)
                    d->texts.remove_if(
                        [page = page](const auto &entry) { return entry.first == page; });
            }
        });
    // Entries below knownBoxes are final, so they can be copied from any thread.
    const int known = earlier.d->knownBoxes.load(std::memory_order_acquire);
    d->executor.call([&] {
        const int mine = d->knownBoxes.load(std::memory_order_relaxed);
        if (known <= mine)
            return;
        std::copy_n(earlier.d->sizes.begin(), known, d->sizes.begin());
        std::copy_n(earlier.d->origins.begin(), known, d->origins.begin());
        d->knownBoxes.store(known, std::memory_order_release);
    });
}

} // namespace tandrel::pdf
