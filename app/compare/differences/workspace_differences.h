#pragma once

#include "platform/diff/comparison_result.h"
#include "platform/pdfviewer/page_tint.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class PdfViewer;
class PdfViewerController;
class PreferencesStore;
class QTimer;
class WorkspaceSync;

namespace tandrel::diff {
class DocumentComparison;
class DocumentVisualComparison;
struct PagePair;
struct VisualRegion;
} // namespace tandrel::diff

// The workspace's differences: compares the two documents in the background once asked to
// (or once both have loaded, if asked earlier), the pages on screen first, tints the differing
// words in both panels while switched on (those known so far while the rest is compared), and
// steps from one difference to the next with both panels following.
// The tints live in the views only. Destroying it cancels a comparison in progress.
class WorkspaceDifferences : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *TintLayer = "differences";
    static constexpr const char *FocusLayer = "differenceFocus";
    // The current difference, framed for as long as it is the current one (drawn after the tints).
    static constexpr const char *CurrentLayer = "differencesCurrent";
    // The current difference blinks this many times, this long each phase.
    static constexpr int FlashPhases = 6;
    static constexpr int DefaultFlashMilliseconds = 150;
    // Translucent, so that the text shows through on light and dark pages alike.
    static constexpr QRgb DeletedTint = 0x66F44336;
    static constexpr QRgb InsertedTint = 0x664CAF50;
    static constexpr QRgb ChangedTint = 0x66FFA000;
    static constexpr QRgb FocusTint = 0x802196F3;
    static constexpr QRgb CurrentOutline = 0xFF1565C0;
    // The frame around a changed area: opaque, in a hue none of the word tints has.
    static constexpr QRgb AreaOutline = 0xFF9C27B0;

    // Which differences are shown and stepped through: the words', the changed areas', or
    // both (the default); remembered per user.
    enum class Shown { Words, Areas, Both };
    static constexpr const char *ShownKey = "differences/shown";

    struct State
    {
        bool enabled = false;
        bool comparing = false;
        int pagesRead = 0;
        int pageTotal = 0;
        // Pages without text read from their picture so far, of those found so far.
        int scansRead = 0;
        int scansFound = 0;
        int current = -1; // index of the difference shown last; -1 before the first step
        // The pictures of the pages are compared after the words, while switched on.
        bool comparingAreas = false;
        // Page pairs whose pictures were compared, of those there are (the first document's
        // pages), while the areas are compared.
        int areasRead = 0;
        int areaTotal = 0;
        Shown shown = Shown::Both;
        std::optional<QString> error;
    };

    // Which kinds are shown is kept in `preferences`, when given.
    WorkspaceDifferences(PdfViewer *first, PdfViewer *second, WorkspaceSync *sync,
                         std::shared_ptr<PreferencesStore> preferences, QObject *parent = nullptr);
    ~WorkspaceDifferences() override;

    const State &state() const { return state_; }
    // Null until a comparison finished.
    std::shared_ptr<const tandrel::diff::ComparisonResult> result() const { return result_; }
    // The result, or what is known so far while comparing, with the differences as shown
    // (the changed areas among them); null before anything is known.
    std::shared_ptr<const tandrel::diff::ComparisonResult> known() const
    {
        if (merged_)
            return merged_;
        return result_ ? result_ : known_;
    }
    // The differences of the result, or those known so far while comparing, with the changed
    // areas found so far among them (by page and height on the first document's page).
    const QVector<tandrel::diff::Difference> &differences() const;
    int count() const { return int(differences().size()); }
    // Every kind shown is compared to the end: the count is final.
    bool settled() const
    {
        return result_ && !state_.comparing && !state_.comparingAreas &&
               (state_.shown == Shown::Words || areasComplete_);
    }
    // How far the comparison of what is shown got, 0..100 (words first, then areas).
    int percentDone() const;
    // Stepping works on what is known so far, too.
    bool canStep() const { return state_.enabled && count() > 0; }

    // The page of the second document shown against `firstPage` (0-based): the one the words
    // or the pictures paired with it, else the same number (within `secondCount`).
    int pairedPage(int firstPage, int secondCount) const;

    // Switches the tints on or off; the first switch on starts the comparison.
    void setEnabled(bool on);
    // Only the areas are compared while areas are shown; the words are always compared (they
    // pair the pages).
    void setShown(Shown shown);
    void toggle() { setEnabled(!state_.enabled); }
    // Starts the comparison (when not done or running yet) without showing the tints.
    void ensureCompared();
    // Bring both panels to the next or previous difference (wrapping) and flash it.
    void next();
    void previous();
    void goTo(int index);

    void setFlashInterval(int milliseconds) { flashMilliseconds_ = milliseconds; }
    // The tints of one panel for a result's differences, by kind (tests read them).
    static QVector<PageTint> tintsFor(const QVector<tandrel::diff::Difference> &differences,
                                      bool first);
    static QVector<PageTint> tintsFor(const tandrel::diff::ComparisonResult &result, bool first)
    {
        return tintsFor(result.differences, first);
    }

Q_SIGNALS:
    // A field of the state or the result changed: rebuild.
    void changed();
    // A comparison finished (the map for following by content is there).
    void compared();
    // Every kind shown is compared to the end (settled() turned true).
    void settledChanged();
    // The comparison failed with the engine's text.
    void failed(const QString &message);

private:
    void startIfReady();
    // Takes a newer list of differences, keeping the current one current.
    void takeDifferences(std::shared_ptr<const tandrel::diff::ComparisonResult> result, bool final);
    void applyTints();
    void applyCurrent();
    void flashStep();
    void reveal(PdfViewerController *controller, int page, const QRectF &rect) const;
    void startAreas();
    void takeAreas(tandrel::diff::PagePair pair,
                   const QVector<tandrel::diff::VisualRegion> &regions);
    void mergeAreas();

    QPointer<PdfViewer> first_;
    QPointer<PdfViewer> second_;
    QPointer<WorkspaceSync> sync_;
    std::shared_ptr<PreferencesStore> preferences_;
    std::unique_ptr<tandrel::diff::DocumentComparison> comparison_;
    std::shared_ptr<const tandrel::diff::ComparisonResult> result_;
    std::shared_ptr<const tandrel::diff::ComparisonResult> known_; // while comparing
    std::unique_ptr<tandrel::diff::DocumentVisualComparison> visual_;
    QVector<tandrel::diff::Difference> areas_;   // changed areas, in the order found
    QVector<tandrel::diff::PagePair> areasDone_; // page pairs compared by their pictures
    bool areasComplete_ = false;
    // The words' result (or what is known of it) with the differences shown: areas_ among
    // the words' in page order, or one kind alone; null while that is the words' result.
    std::shared_ptr<tandrel::diff::ComparisonResult> merged_;
    State state_;
    bool wanted_ = false; // compare once both documents are there
    QTimer *flash_ = nullptr;
    int flashPhase_ = 0;
    int flashMilliseconds_ = DefaultFlashMilliseconds;
};
