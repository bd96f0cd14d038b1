// Taking over what is known of a document that the new one continues (its own incremental
// save): reading the boxes of a long document again costs a walk through its page tree.
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_document_impl.h"

#include <algorithm>

namespace tandrel::pdf {

void PdfDocument::adoptPageBoxes(const PdfDocument &earlier)
{
    if (this == &earlier || earlier.d->pageCount != d->pageCount)
        return;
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
