/*
 * Runs compareDocumentsInWindows inside a background job and turns its callbacks into this
 * object's signals. Interim reports (progress, scans, partial results) go out through run.deliver,
 * and the one closing report, finished or failed, through run.finish. A run that comes back
 * without a result ends silently with neither.
 */
#include "platform/diff/document_comparison.h"

#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>

#include <mutex>

namespace tandrel::diff {

DocumentComparison::DocumentComparison(QObject *parent)
    : QObject(parent), job_(JobPriority::Background)
{}

DocumentComparison::~DocumentComparison() = default;

void DocumentComparison::cancel()
{
    job_.cancel();
}

void DocumentComparison::start(std::shared_ptr<pdf::PdfDocument> first,
                               std::shared_ptr<pdf::PdfDocument> second,
                               const WindowOptions &options)
{
    // Read here, before the job starts, so the worker never touches the member; a new interval
    // counts from the next start().
    const int interval = progressInterval_;
    job_.start([this, interval, options, first = std::move(first),
                second = std::move(second)](JobRun &run) {
        // Progress from the two reading threads, thinned out to a few reports per second.
        std::mutex mutex;
        QElapsedTimer sinceReport;
        sinceReport.start();
        const auto report = [&](int read, int total) {
            std::lock_guard lock(mutex);
            // The last report passes whatever the time, so a listener sees the total reached. With
            // 100 ms, a report 40 ms after the previous one is dropped unless read equals total.
            if (read < total && sinceReport.elapsed() < interval)
                return;
            sinceReport.restart();
            run.deliver([this, read, total] { Q_EMIT progress(read, total); });
        };
        const auto known = [&](const ComparisonResult &differences) {
            // Copied, since the engine's reference need not outlive this call while the delivered
            // closure may run later.
            auto shared = std::make_shared<const ComparisonResult>(differences);
            run.deliver([this, shared] { Q_EMIT partial(shared); });
        };
        WindowOptions withScans = options;
        // Replaces a scanProgress the caller put in the options. It shares the mutex with the
        // progress reports but is not thinned out.
        withScans.scanProgress = [&](int read, int found) {
            std::lock_guard lock(mutex);
            run.deliver([this, read, found] { Q_EMIT scansRead(read, found); });
        };
        try {
            std::optional<ComparisonResult> result = compareDocumentsInWindows(
                *first, *second, withScans, run.cancelFlag(), report, known);
            if (!result)
                return;
            auto shared = std::make_shared<const ComparisonResult>(std::move(*result));
            run.finish([this, shared] { Q_EMIT finished(shared); });
        } catch (const std::exception &e) {
            // The text is copied out because the exception is gone by the time the closure may
            // run.
            const QString message = QString::fromUtf8(e.what());
            run.finish([this, message] { Q_EMIT failed(message); });
        }
    });
}

} // namespace tandrel::diff
