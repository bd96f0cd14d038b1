// Compares two open documents in the background and hands the result to the UI thread.
// Progress arrives a few times per second at most; destroying it cancels the work without
// waiting for it (the run holds the documents until it notices).
#pragma once

#include "platform/common/background_job.h"
#include "platform/diff/compare_documents.h"
#include "platform/diff/comparison_result.h"

#include <QObject>

#include <memory>

namespace tandrel::pdf {
class PdfDocument;
}

namespace tandrel::diff {

class DocumentComparison : public QObject
{
    Q_OBJECT
public:
    explicit DocumentComparison(QObject *parent = nullptr);
    ~DocumentComparison() override;

    // Cancels a comparison already running and starts a new one: the focus pages first, then
    // the rest in windows (see compareDocumentsInWindows).
    void start(std::shared_ptr<pdf::PdfDocument> first, std::shared_ptr<pdf::PdfDocument> second,
               const WindowOptions &options = {});
    // No result or failure is reported after this.
    void cancel();
    bool isRunning() const { return job_.isRunning(); }
    // Minimum time between two progress reports (tests set 0).
    void setProgressInterval(int milliseconds) { progressInterval_ = milliseconds; }

Q_SIGNALS:
    void progress(int pagesRead, int pageTotal);
    // Pages without text read from their picture so far, of those found so far.
    void scansRead(int read, int found);
    // The differences known so far, in reading order (only the differences and page counts are
    // filled); each report holds all of them.
    void partial(std::shared_ptr<const tandrel::diff::ComparisonResult> known);
    void finished(std::shared_ptr<const tandrel::diff::ComparisonResult> result);
    // The engine's text, e.g. when a document was closed meanwhile.
    void failed(const QString &message);

private:
    BackgroundJob job_;
    int progressInterval_ = 100;
};

} // namespace tandrel::diff
