/*
 * Pairs the pages of both documents, drops the pairs to skip, moves the focus pairs to the front
 * and compares the rest within one background job. Each compared pair is delivered as its own
 * signal, so results already reported stand even if the run later stops or fails.
 */
#include "platform/diff/document_visual_comparison.h"

#include "platform/pdf/pdf_document.h"

namespace tandrel::diff {

// Background priority: drawing pages for comparison must not take the cores the panels draw on.
DocumentVisualComparison::DocumentVisualComparison(QObject *parent)
    : QObject(parent), job_(JobPriority::Background)
{}

DocumentVisualComparison::~DocumentVisualComparison() = default;

void DocumentVisualComparison::cancel()
{
    job_.cancel();
}

void DocumentVisualComparison::start(std::shared_ptr<pdf::PdfDocument> first,
                                     std::shared_ptr<pdf::PdfDocument> second,
                                     std::shared_ptr<const ComparisonResult> words, int focusFrom,
                                     int focusTo, const QVector<PagePair> &skip,
                                     const VisualOptions &options)
{
    job_.start([this, first = std::move(first), second = std::move(second),
                words = std::move(words), focusFrom, focusTo, skip, options](JobRun &run) {
        try {
            QVector<PagePair> pairs;
            for (const PagePair &pair :
                 pairDocumentPages(*first, *second, words.get(), run.cancelFlag())) {
                if (!skip.contains(pair))
                    pairs.append(pair);
            }
            pairs = focusFirst(pairs, focusFrom, focusTo);
            VisualOptions one = options;
            // Overrides the thread count in the caller's options.
            one.threads = 1;
            const auto compared = [&](PagePair pair, const QVector<VisualRegion> &regions) {
                // Pair and regions are captured by value: the closure may run after the comparison
                // has moved on to the next pair.
                run.deliver([this, pair, regions] { Q_EMIT pairCompared(pair, regions); });
            };
            // The raw pointer, possibly null, stays valid because the job's closure owns `words`.
            // A false return ends the run without finished or failed.
            if (!compareVisually(*first, *second, pairs, KnownTextChanges(words.get()), one,
                                 run.cancelFlag(), compared))
                return;
            run.finish([this] { Q_EMIT finished(); });
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            run.finish([this, message] { Q_EMIT failed(message); });
        }
    });
}

} // namespace tandrel::diff
