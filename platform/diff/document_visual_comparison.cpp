/*
 * Compares the pictures of two documents' pages on a single background thread. A job pairs the
 * pages, leaves out the pairs to skip, reorders the rest by the focus pages and compares them,
 * with a signal for each pair reported and one at the end. The cancel flag tells the job to stop;
 * the generation number keeps reports already on their way from being emitted after a cancel or a
 * new start.
 */
#include "platform/diff/document_visual_comparison.h"

#include "platform/common/deliver.h"
#include "platform/pdf/pdf_document.h"

#include <QPointer>
#include <QThread>

namespace tandrel::diff {

DocumentVisualComparison::DocumentVisualComparison(QObject *parent) : QObject(parent)
{
    // One thread: drawing pages for comparison must not take the cores the panels draw on.
    pool_.setMaxThreadCount(1);
}

DocumentVisualComparison::~DocumentVisualComparison()
{
    // Without the flag set first, the wait could last until the remaining pairs are compared.
    cancel();
    pool_.waitForDone();
}

void DocumentVisualComparison::cancel()
{
    if (cancel_)
        *cancel_ = true;
    cancel_.reset();
    ++generation_;
    running_ = false;
}

void DocumentVisualComparison::start(std::shared_ptr<pdf::PdfDocument> first,
                                     std::shared_ptr<pdf::PdfDocument> second,
                                     std::shared_ptr<const ComparisonResult> words, int focusFrom,
                                     int focusTo, const QVector<PagePair> &skip,
                                     const VisualOptions &options)
{
    cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    // Taken after cancel() has raised it, so this job's reports match until the next cancel or
    // start.
    const int generation = generation_;
    QPointer<DocumentVisualComparison> self(this);
    pool_.start([self, generation, cancel = cancel_, first = std::move(first),
                 second = std::move(second), words = std::move(words), focusFrom, focusTo, skip,
                 options] {
        // Behind everything the user waits for; the pool's thread gets its priority back after.
        struct Lowered
        {
            Lowered() { QThread::currentThread()->setPriority(QThread::LowestPriority); }
            // As a destructor this also runs on the early return and after a caught exception.
            ~Lowered() { QThread::currentThread()->setPriority(QThread::NormalPriority); }
        } lowered;
        try {
            QVector<PagePair> pairs;
            for (const PagePair &pair :
                 pairDocumentPages(*first, *second, words.get(), cancel.get())) {
                if (!skip.contains(pair))
                    pairs.append(pair);
            }
            pairs = focusFirst(pairs, focusFrom, focusTo);
            VisualOptions one = options;
            // Overrides the caller's thread count, so that the comparison is not asked to spread
            // beyond the pool's one thread.
            one.threads = 1;
            const auto compared = [&](PagePair pair, const QVector<VisualRegion> &regions) {
                // The regions are captured by value, because the reference is only good for the
                // length of this call.
                deliverTo(self, [generation, pair, regions](DocumentVisualComparison *c) {
                    if (c->generation_ == generation)
                        Q_EMIT c->pairCompared(pair, regions);
                });
            };
            // When this returns false, neither finished nor failed is emitted; after a cancel,
            // running_ is already clear.
            if (!compareVisually(*first, *second, pairs, KnownTextChanges(words.get()), one,
                                 cancel.get(), compared))
                return;
            deliverTo(self, [generation](DocumentVisualComparison *c) {
                if (c->generation_ != generation)
                    return;
                c->running_ = false;
                Q_EMIT c->finished();
            });
        } catch (const std::exception &e) {
            // The text is copied here, because e may be gone by the time the report is delivered.
            const QString message = QString::fromUtf8(e.what());
            deliverTo(self, [generation, message](DocumentVisualComparison *c) {
                if (c->generation_ != generation)
                    return;
                c->running_ = false;
                Q_EMIT c->failed(message);
            });
        }
    });
}

} // namespace tandrel::diff
