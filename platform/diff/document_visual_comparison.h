// Compares what two open documents look like in the background, one page pair after another
// on a thread of low priority, the pairs around the pages shown first, and hands the changed
// areas to the UI thread as they are found. Cancelling stops the page being drawn at once;
// destroying it cancels without waiting (the run holds the documents until it stops). It keeps no
// picture beyond the pair being compared.
#pragma once

#include "platform/common/background_job.h"
#include "platform/diff/comparison_result.h"
#include "platform/diff/visual_comparison.h"

#include <QObject>

#include <memory>

namespace tandrel::pdf {
class PdfDocument;
}

namespace tandrel::diff {

class DocumentVisualComparison : public QObject
{
    Q_OBJECT
public:
    explicit DocumentVisualComparison(QObject *parent = nullptr);
    ~DocumentVisualComparison() override;

    // Cancels a comparison already running and starts a new one. `words` (may be null) pairs
    // the pages and names the text already reported; the pairs whose first page lies in
    // [focusFrom, focusTo) come first; pairs in `skip` were compared before and are left out.
    void start(std::shared_ptr<pdf::PdfDocument> first, std::shared_ptr<pdf::PdfDocument> second,
               std::shared_ptr<const ComparisonResult> words, int focusFrom, int focusTo,
               const QVector<PagePair> &skip = {}, const VisualOptions &options = {});
    // Nothing is reported after this.
    void cancel();
    bool isRunning() const { return job_.isRunning(); }

Q_SIGNALS:
    // One pair compared, with the areas found on it (often none).
    void pairCompared(tandrel::diff::PagePair pair,
                      const QVector<tandrel::diff::VisualRegion> &regions);
    // Every pair compared.
    void finished();
    // The engine's text, e.g. when a document was closed meanwhile.
    void failed(const QString &message);

private:
    BackgroundJob job_;
};

} // namespace tandrel::diff
