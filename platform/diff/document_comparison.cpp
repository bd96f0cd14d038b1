/*
 * Runs one comparison at a time on a one-thread pool and reports back through signals. Each start
 * cancels the job before it and takes a new generation number, which the job's reports carry; a
 * report whose number is out of date on delivery is dropped. The generation and the running flag
 * have no lock, so start and cancel belong on the thread where reports are delivered.
 */
#include "platform/diff/document_comparison.h"

#include "platform/common/deliver.h"
#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>
#include <QPointer>

#include <mutex>

namespace tandrel::diff {

DocumentComparison::DocumentComparison(QObject *parent) : QObject(parent)
{
    pool_.setMaxThreadCount(1);
}

DocumentComparison::~DocumentComparison()
{
    // Cancelling first lets the wait end early instead of after the whole comparison.
    cancel();
    pool_.waitForDone();
}

void DocumentComparison::cancel()
{
    if (cancel_)
        *cancel_ = true;
    // The job holds its own reference to the flag, so it can still read it after this.
    cancel_.reset();
    ++generation_;
    running_ = false;
}

void DocumentComparison::start(std::shared_ptr<pdf::PdfDocument> first,
                               std::shared_ptr<pdf::PdfDocument> second,
                               const WindowOptions &options)
{
    cancel();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    const int generation = generation_;
    const int interval = progressInterval_;
    QPointer<DocumentComparison> self(this);
    pool_.start([self, generation, interval, options, cancel = cancel_, first = std::move(first),
                 second = std::move(second)] {
        // Progress from the two reading threads, thinned out to a few reports per second.
        std::mutex mutex;
        QElapsedTimer sinceReport;
        sinceReport.start();
        const auto report = [&](int read, int total) {
            std::lock_guard lock(mutex);
            // With an interval of 100 ms, a report 40 ms after the last is dropped, but one with
            // read equal to total passes, so the end is shown.
            if (read < total && sinceReport.elapsed() < interval)
                return;
            sinceReport.restart();
            deliverTo(self, [generation, read, total](DocumentComparison *c) {
                if (c->generation_ == generation)
                    Q_EMIT c->progress(read, total);
            });
        };
        const auto known = [&](const ComparisonResult &differences) {
            // Copied, since the delivery may run after the caller's object has changed or gone.
            auto shared = std::make_shared<const ComparisonResult>(differences);
            deliverTo(self, [generation, shared](DocumentComparison *c) {
                if (c->generation_ == generation)
                    Q_EMIT c->partial(shared);
            });
        };
        try {
            std::optional<ComparisonResult> result =
                compareDocumentsInWindows(*first, *second, options, cancel.get(), report, known);
            if (!result)
                return;
            auto shared = std::make_shared<const ComparisonResult>(std::move(*result));
            deliverTo(self, [generation, shared](DocumentComparison *c) {
                if (c->generation_ != generation)
                    return;
                // Cleared before the signal, so that a slot can start the next comparison without
                // its running flag being cleared afterwards.
                c->running_ = false;
                Q_EMIT c->finished(shared);
            });
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            deliverTo(self, [generation, message](DocumentComparison *c) {
                if (c->generation_ != generation)
                    return;
                c->running_ = false;
                Q_EMIT c->failed(message);
            });
        }
    });
}

} // namespace tandrel::diff
