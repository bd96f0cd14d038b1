// Comparing what two documents look like: which page of one is drawn against which of the
// other, and the areas where their pictures differ (a figure changed, a line removed, a white
// box laid over text, a character changed on a scanned page). Pages are drawn at a modest
// resolution (scans at their own, huge pages at less, within a pixel budget), both at the same
// scale and each in its own box; the differing pixels are merged into a few rectangles per
// page, and what the word comparison already reports or saw move is left out. No widgets.
#pragma once

#include "platform/diff/comparison_result.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QVector>

#include <atomic>
#include <functional>
#include <optional>

namespace tandrel::pdf {
class PdfDocument;
}

namespace tandrel::diff {

struct VisualOptions
{
    double dpi = 60;
    // Two pixels of the pictures blurred over 3 × 3 pixels differ when a channel differs by
    // more than this (0–255), and the one is not within that distance of the range of the
    // other's neighbours: a glyph drawn a fraction of a pixel further along (anti-aliasing) is
    // the same, a half-point line or a light grey area on white is not.
    int colorThreshold = 28;
    // Differing pixels a region needs to be reported.
    int minimumPixels = 8;
    // Points: changes closer than this become one region.
    double mergeDistance = 20;
    int maxRegionsPerPage = 6;
    // Threads drawing and comparing pages at once in compareVisually.
    int threads = 1;
    // Pixels of the two pages laid on each other that one pair is drawn at, at most: a huge
    // page is compared at a lower resolution, so that a pair costs at most about 10 bytes per
    // pixel of this on each thread.
    qint64 pixelBudget = 10'000'000;

    // Scanned pages (an image over most of the page) are compared at the scan's own
    // resolution up to this, aligned on each other first (a scan a pixel or two further along
    // is the same scan), unblurred.
    double maxScanDpi = 300;
    // Differing pixels of a scan count when a grey level differs by more than this and lies
    // outside the range of the other scan's neighbours widened by `scanNeighbourMargin`: JPEG
    // noise around 10 pt type at 72 dpi stays below it, a changed stroke does not.
    int scanThreshold = 40;
    int scanNeighbourMargin = 12;
    // Pixels of a scan's change within this many pixels of each other form one cluster, which
    // needs `scanMinimumPixels` to count: a changed character is dense, noise is spread thin.
    int scanClusterPixels = 2;
    int scanMinimumPixels = 3;
};

// Pixels per point to draw a pair of pages at: `pixelsPerPoint`, or less when the two pages
// laid on each other (the larger of their widths by the larger of their heights, in points)
// would take more than `pixelBudget` pixels.
double budgetedScale(QSizeF first, QSizeF second, double pixelsPerPoint, qint64 pixelBudget);

struct PagePair
{
    int first = 0; // 0-based
    int second = 0;
    friend bool operator==(const PagePair &, const PagePair &) = default;
};

// One changed area: where it is on each page, in page points from the page's top-left corner
// as displayed. The two rectangles are the same area of the two pictures laid on each other
// (top-left corners together), each clipped to its page: empty on a page too small to hold it.
struct VisualRegion
{
    int firstPage = 0;
    int secondPage = 0;
    QRectF first;
    QRectF second;
};

// How alike two pages look, from 0 (nothing alike) to 1.
using PageSimilarity = std::function<double(int firstPage, int secondPage)>;

// The pages to compare, in the first document's order. Pages the word comparison matched
// (`firstToSecond`, -1 for none; may be empty) are paired as it says; the pages between two
// matched ones (every page of a document without text) are paired in order when both sides
// hold as many, and otherwise by `similarity` (in order when it is empty). A page left alone
// on one side was inserted or removed and is not compared.
QVector<PagePair> pairPages(int firstCount, int secondCount, const QVector<int> &firstToSecond,
                            const PageSimilarity &similarity = {});

// How two pictures are compared: drawn pages (blurred, so that anti-aliasing is no change) or
// scans (aligned, then dense clusters of strongly differing pixels).
enum class PictureKind { Drawn, Scanned };

// The areas where two pictures drawn at `scale` pixels per point differ, in points of the
// pictures laid on each other at their top-left corners (outside a smaller picture counts as
// white). Changes inside `ignore` (points) are left out. `second` is moved by `shift` pixels
// first (see alignment()); the areas are in the first picture's points. Empty once *cancel
// turns true.
QVector<QRectF> changedAreas(const QImage &first, const QImage &second, double scale,
                             const QVector<QRectF> &ignore = {}, const VisualOptions &options = {},
                             PictureKind kind = PictureKind::Drawn, QPoint shift = {},
                             const std::atomic<bool> *cancel = nullptr);

// The move of `second` (at most `reach` pixels each way) that lays it best on `first`: a scan
// fed through a scanner again lands a pixel or two elsewhere.
QPoint alignment(const QImage &first, const QImage &second, int reach = 2,
                 const std::atomic<bool> *cancel = nullptr);

// Two pictures laid on each other at their top-left corners: what only the first holds in red,
// what only the second holds in blue, what both hold in grey at `sameOpacity` (0: not shown,
// 1: black as drawn).
QImage overlayPictures(const QImage &first, const QImage &second, double sameOpacity);

// A page's contents (no annotations) on white, `scale` pixels per point, or a null image once
// *cancel turns true. Throws tandrel::pdf::PdfError. Any thread.
QImage renderPageContents(pdf::PdfDocument &document, int page, double scale,
                          const std::atomic<bool> *cancel = nullptr);

// A small grey picture of a page for pairing pages by looks, and how alike two of them are.
QImage pageThumbnail(pdf::PdfDocument &document, int page,
                     const std::atomic<bool> *cancel = nullptr);
double thumbnailSimilarity(const QImage &first, const QImage &second);

// The lines of the word differences and the words a reflow moved, per page of each document,
// to leave out of the changed areas.
struct KnownTextChanges
{
    explicit KnownTextChanges(const ComparisonResult *words = nullptr);
    QVector<QRectF> on(PagePair pair) const;

private:
    QHash<int, QVector<QRectF>> first_, second_;
};

// Draws and compares one pair of pages. Throws tandrel::pdf::PdfError; empty once cancelled.
QVector<VisualRegion> comparePagePair(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                      PagePair pair, const KnownTextChanges &known,
                                      const VisualOptions &options = {},
                                      const std::atomic<bool> *cancel = nullptr);

// Pairs to compare first: those whose first page lies in [from, to), nearest its middle first,
// then the rest in order.
QVector<PagePair> focusFirst(QVector<PagePair> pairs, int from, int to);

using PairCompared = std::function<void(PagePair pair, const QVector<VisualRegion> &regions)>;

// Compares the pairs in the order given on options.threads threads (the calling one among
// them), calling `compared` (from those threads, one call at a time) after each pair. Returns
// every region, ordered by page pair; nothing once *cancel turns true. Throws PdfError.
// Drops what the engine parsed for it at the end, as the word comparison does.
std::optional<QVector<VisualRegion>>
compareVisually(pdf::PdfDocument &first, pdf::PdfDocument &second, const QVector<PagePair> &pairs,
                const KnownTextChanges &known, const VisualOptions &options = {},
                const std::atomic<bool> *cancel = nullptr, const PairCompared &compared = {});

// The pairs of two documents as the word comparison `words` (may be null) and their looks say;
// thumbnails are drawn only when page counts between matched pages differ.
QVector<PagePair> pairDocumentPages(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                    const ComparisonResult *words,
                                    const std::atomic<bool> *cancel = nullptr);

} // namespace tandrel::diff
