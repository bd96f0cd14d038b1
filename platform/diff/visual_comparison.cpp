/*
 * Decides which pages of two documents belong together, draws each pair at one common scale and
 * reduces the differing pixels to a few rectangles in page points. Pairing keeps the matches it is
 * given and fills the gaps between them in order or by a score of likeness. Each pair then passes
 * through a digest check, drawing, a move for scans, a pixel test against neighbouring pixels,
 * clustering on a grid of cells and merging of boxes. Threads share one counter of pairs and one
 * mutex for results. Cancelling shows as null pictures and empty lists, so callers look at the
 * flag again before they believe an empty result.
 */
#include "platform/diff/visual_comparison.h"

#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"

#include <QHash>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <numeric>
#include <thread>

namespace tandrel::diff {

namespace {

// --- Pairing pages -------------------------------------------------------------------------

// The longest run of pairs whose second pages increase with the first (patience sorting).
QVector<PagePair> increasingPairs(const QVector<PagePair> &pairs)
{
    // A new pair replaces the first tail whose second page is not smaller, so the run is strictly
    // increasing and a second page occurs in it once. For second pages 2, 0, 1 the tails go {0},
    // {1}, {1, 2} and the run is 0, 1. The input must already be sorted by first page.
    QVector<int> tails; // index into pairs of the smallest tail of each length
    // Index of the pair that precedes each pair in its run, -1 at the start. It is kept because
    // entries of tails are overwritten later.
    QVector<int> before(pairs.size(), -1);
    for (int i = 0; i < pairs.size(); ++i) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), pairs[i].second,
                             [&](int index, int second) { return pairs[index].second < second; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QVector<PagePair> out;
    // The last tail ends the longest run; its predecessors lead back to the start, hence the
    // prepending.
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[i])
        out.prepend(pairs[i]);
    return out;
}

// Pairs pages of two runs by their looks, keeping their order; a page like none is left alone.
QVector<PagePair> alignByLooks(const QVector<int> &first, const QVector<int> &second,
                               const PageSimilarity &similarity)
{
    // score[at(i, j)] is the best total for the first i pages against the first j, with row and
    // column 0 left at zero. With likenesses 0.9 and 0.6 for one page against two, the gains are
    // 0.4 and 0.1, the total is 0.4 and the first of the two is paired.
    const int n = int(first.size()), m = int(second.size());
    // Alike enough to pair: above this a pair adds to the score, below it costs.
    constexpr double kAlike = 0.5;
    std::vector<double> score(size_t(n + 1) * size_t(m + 1), 0.0);
    // Gains are stored so that the way back neither asks for a likeness again nor sees another
    // value than the one summed.
    std::vector<double> gain(size_t(n) * size_t(m));
    const auto at = [m](int i, int j) { return size_t(i) * size_t(m + 1) + size_t(j); };
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const double g = similarity(first[i - 1], second[j - 1]) - kAlike;
            gain[size_t(i - 1) * size_t(m) + size_t(j - 1)] = g;
            score[at(i, j)] =
                std::max({score[at(i - 1, j)], score[at(i, j - 1)], score[at(i - 1, j - 1)] + g});
        }
    }
    QVector<PagePair> out;
    for (int i = n, j = m; i > 0 && j > 0;) {
        const double g = gain[size_t(i - 1) * size_t(m) + size_t(j - 1)];
        // Comparing doubles for equality works here because the same two numbers are added again.
        // Requiring g > 0 leaves out a pair with a likeness of exactly 0.5, which adds nothing.
        if (g > 0 && score[at(i, j)] == score[at(i - 1, j - 1)] + g) {
            out.prepend({first[i - 1], second[j - 1]});
            --i, --j;
        } else if (score[at(i, j)] == score[at(i - 1, j)]) {
            --i;
        } else {
            --j;
        }
    }
    return out;
}

// --- Comparing pixels ----------------------------------------------------------------------

constexpr QRgb kWhite = 0xffffffff;
// Wider than any page, in points.
constexpr double kLineWidth = 20000;

// The largest difference of the three colour channels, 0 to 255; alpha is not looked at.
inline int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The rows of a picture laid on a canvas at its top-left corner (white around it), moved by
// `shift`, kept a few rows at a time so that a huge page costs no second copy of itself.
// Blurred over 3 × 3 pixels for drawn pages: the shape of a glyph drawn a fraction of a pixel
// elsewhere varies by a few levels then, not by the half of the scale it varies by unblurred.
class RowWindow
{
public:
    RowWindow(const QImage &image, int width, QPoint shift, bool blur)
        : image_(image), width_(width), shift_(shift), blur_(blur), rows_(size_t(width) * kRows),
          sums_(blur ? size_t(width) * kRows : 0)
    {
        // No row has this number, so every slot starts as not loaded. With tags of 0, row 0 would
        // pass for loaded while its slot still holds zeros.
        rowTags_.fill(std::numeric_limits<int>::min());
        sumTags_.fill(std::numeric_limits<int>::min());
    }

    // Rows y - 1 to y + 1 can be read after this.
    void advanceTo(int y)
    {
        // Moving down by one row computes just row y + 1 and, when blurring, the sums of row y +
        // 2; the others are still in their slots.
        for (int r = y - 1; r <= y + 1; ++r)
            row(r);
    }
    // Nothing is checked here: y must be one of the three rows of the last advanceTo() and x must
    // lie within the canvas width.
    QRgb at(int x, int y) const { return rows_[slot(y) * size_t(width_) + size_t(x)]; }

private:
    // At least three slots are needed, for three consecutive rows to be held at once.
    static constexpr int kRows = 4;
    // The remainder of a negative number is negative in C++, and row -1 is asked for at the top
    // edge: -1 % 4 is -1, which becomes slot 3.
    static size_t slot(int y) { return size_t((y % kRows + kRows) % kRows); }

    // The picture's row on the canvas, or null where the canvas is white.
    const QRgb *sourceRow(int y) const
    {
        // A positive shift moves the picture down and right, so canvas row y shows the picture's
        // row y - shift.y().
        const int sy = y - shift_.y();
        if (sy < 0 || sy >= image_.height())
            return nullptr;
        // Pixels are read as 32-bit values, so the picture must have such a format, as those of
        // drawContents() do.
        return reinterpret_cast<const QRgb *>(image_.constScanLine(sy));
    }
    QRgb source(const QRgb *line, int x) const
    {
        const int sx = x - shift_.x();
        return line && sx >= 0 && sx < image_.width() ? line[sx] : kWhite;
    }
    static quint64 spread(QRgb p)
    {
        // Nine pixels add up to at most 9 × 255 = 2295 per channel, far below 65536, so one
        // addition sums all three channels without a carry from one into the next.
        return quint64(qRed(p)) << 32 | quint64(qGreen(p)) << 16 | quint64(qBlue(p));
    }
    // Sums of three along a row, channels kept in 16 bits each.
    const quint64 *sums(int y)
    {
        // The pointer stays good while the sums of the two following rows are made, as these go to
        // other slots.
        quint64 *out = &sums_[slot(y) * size_t(width_)];
        if (sumTags_[slot(y)] == y)
            return out;
        sumTags_[slot(y)] = y;
        const QRgb *line = sourceRow(y);
        for (int x = 0; x < width_; ++x)
            out[x] =
                spread(source(line, x - 1)) + spread(source(line, x)) + spread(source(line, x + 1));
        return out;
    }
    void row(int y)
    {
        if (rowTags_[slot(y)] == y)
            return;
        rowTags_[slot(y)] = y;
        QRgb *out = &rows_[slot(y) * size_t(width_)];
        if (!blur_) {
            const QRgb *line = sourceRow(y);
            for (int x = 0; x < width_; ++x)
                out[x] = source(line, x);
            return;
        }
        // Three consecutive rows fall into three different slots of four, so no call overwrites
        // what an earlier one returned. White around the picture counts in the sums: 2295 / 9
        // gives 255 again, and an even white area stays white.
        const quint64 *above = sums(y - 1), *here = sums(y), *below = sums(y + 1);
        for (int x = 0; x < width_; ++x) {
            const quint64 sum = above[x] + here[x] + below[x];
            out[x] = qRgb(int((sum >> 32) & 0xffff) / 9, int((sum >> 16) & 0xffff) / 9,
                          int(sum & 0xffff) / 9);
        }
    }

    // Held by reference: the picture must outlive the window.
    const QImage &image_;
    int width_;
    QPoint shift_;
    bool blur_;
    std::vector<QRgb> rows_;
    std::vector<quint64> sums_;
    // The canvas row that each slot holds at present, for the finished rows and for their sums.
    std::array<int, kRows> rowTags_{}, sumTags_{};
};

// Whether `pixel` lies outside the range (widened by `threshold`) of the other picture's
// pixels around (x, y), in some channel.
bool unexplained(QRgb pixel, const RowWindow &other, int x, int y, int width, int height,
                 int threshold)
{
    // The range starts inverted, so the first neighbour sets both ends. Neighbours are cut off at
    // the canvas edge, and `other` must have been advanced to y. With red values of 100 to 140
    // around the point and a threshold of 28, a red of 72 to 168 is explained and 171 is not.
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int dy = std::max(0, y - 1); dy <= std::min(height - 1, y + 1); ++dy) {
        for (int dx = std::max(0, x - 1); dx <= std::min(width - 1, x + 1); ++dx) {
            const QRgb p = other.at(dx, dy);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
        }
    }
    const int v[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int k = 0; k < 3; ++k) {
        if (v[k] < lo[k] - threshold || v[k] > hi[k] + threshold)
            return true;
    }
    return false;
}

// A null flag means the work can't be cancelled. Relaxed order is enough, as the flag announces no
// other data.
bool isCancelled(const std::atomic<bool> *cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// A page's contents on white, `scale` pixels per point; null once *cancel turns true.
QImage drawContents(const pdf::DisplayList &contents, QSizeF size, double scale,
                    const std::atomic<bool> *cancel)
{
    // Taking off 0.01 before rounding up keeps a rounding error from adding a column: 595.000001
    // gives 595 pixels, while 595.3 gives 596. A page of no size still gets one pixel.
    const QSize pixels(std::max(1, int(std::ceil(size.width() * scale - 0.01))),
                       std::max(1, int(std::ceil(size.height() * scale - 0.01))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A picture too large to allocate comes back null, and callers then see the same result as for
    // a cancelled drawing.
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    if (!contents.render(image, QTransform::fromScale(scale, scale), cancel))
        return {};
    return image;
}

// Serves both for a single cell of the grid and for a group of joined cells. While pixels is 0 the
// box means nothing.
struct Component
{
    QRect box; // pixels
    int pixels = 0;
};

// Empty pixels between two boxes, the larger of the horizontal and vertical gap; 0 when they touch
// or overlap. QRect's right and bottom are the last pixels inside, hence the - 1: a box ending at
// 10 and one starting at 14 have 3 pixels between them.
int gapBetween(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

// Disjoint sets over the numbers 0 to n - 1; a number that is its own parent stands for its set.
struct UnionFind
{
    explicit UnionFind(int n) : parent(size_t(n)) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int i)
    {
        // Each step also links i to its grandparent, which shortens the path for later lookups.
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    }
    void join(int a, int b) { parent[size_t(find(a))] = find(b); }
    std::vector<int> parent;
};

} // namespace

QVector<PagePair> pairPages(int firstCount, int secondCount, const QVector<int> &firstToSecond,
                            const PageSimilarity &similarity)
{
    // A second page named by two first pages is kept in both pairs.
    QVector<PagePair> matched;
    std::vector<bool> secondUsed(size_t(std::max(0, secondCount)), false);
    // The list may be shorter or longer than the document; first pages beyond its end count as
    // unmatched.
    for (int a = 0; a < std::min(firstCount, int(firstToSecond.size())); ++a) {
        const int b = firstToSecond[a];
        if (b >= 0 && b < secondCount) {
            matched.append({a, b});
            secondUsed[size_t(b)] = true;
        }
    }
    QVector<PagePair> out = matched;
    // Matched pairs that cross, as when pages were moved, all stay in the result, but only an
    // increasing run of them can divide the documents into ranges that follow each other.
    QVector<PagePair> anchors = increasingPairs(matched);
    // An end mark just past both last pages, so that the pages after the last match go through the
    // same loop. Without any match it makes one range of both whole documents.
    anchors.append({firstCount, secondCount});
    PagePair previous{-1, -1};
    for (const PagePair &anchor : std::as_const(anchors)) {
        // Unmatched pages strictly between two anchors. With 4 and 5 pages and matches 0-0 and
        // 3-4, these are 1, 2 on one side and 1, 2, 3 on the other, so looks decide which of the
        // three stays alone.
        QVector<int> looseFirst, looseSecond;
        for (int a = previous.first + 1; a < anchor.first; ++a) {
            if (a >= firstToSecond.size() || firstToSecond[a] < 0 ||
                firstToSecond[a] >= secondCount)
                looseFirst.append(a);
        }
        for (int b = previous.second + 1; b < anchor.second; ++b) {
            if (!secondUsed[size_t(b)])
                looseSecond.append(b);
        }
        // Looks decide only where the counts differ, and only within a bounded effort.
        constexpr qint64 kMostLookups = 250'000;
        // The product is what alignByLooks() will ask for, such as 500 × 500 pages at the limit.
        // It is taken in 64 bits so that long documents can't overflow it.
        if (looseFirst.size() != looseSecond.size() && similarity && !looseFirst.isEmpty() &&
            !looseSecond.isEmpty() &&
            qint64(looseFirst.size()) * looseSecond.size() <= kMostLookups) {
            out += alignByLooks(looseFirst, looseSecond, similarity);
        } else {
            // With unequal counts the surplus pages at the end of the longer side stay unpaired.
            for (int i = 0; i < std::min(looseFirst.size(), looseSecond.size()); ++i)
                out.append({looseFirst[i], looseSecond[i]});
        }
        previous = anchor;
    }
    // Matched pairs came first and the filled gaps after them, so the order by first page has to
    // be made here.
    std::sort(out.begin(), out.end(), [](const PagePair &x, const PagePair &y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return out;
}

double budgetedScale(QSizeF first, QSizeF second, double pixelsPerPoint, qint64 pixelBudget)
{
    const double width = std::max(first.width(), second.width());
    const double height = std::max(first.height(), second.height());
    // Without a usable page size or budget there is nothing to solve, and the wish is returned as
    // it is.
    if (pixelsPerPoint <= 0 || width <= 0 || height <= 0 || pixelBudget <= 0)
        return pixelsPerPoint;
    // Each side of the canvas is rounded up and may grow by the alignment's move: at most
    // `extra` pixels more. The largest scale s with (width·s + extra)(height·s + extra) within
    // the budget is the positive root of that quadratic.
    constexpr double extra = 3;
    // Multiplied out: a·s² + b·s + c = 0. For two pages of 1000 × 1000 points and a budget of
    // 10,000,000, s is about 3.159: a wish of 4.167 is lowered to that, one of 0.833 stays.
    const double a = width * height, b = extra * (width + height),
                 c = extra * extra - double(pixelBudget);
    // A budget of 9 pixels or fewer is used up by the extra pixels alone, and there is no positive
    // root. The tiny scale stays above zero because callers divide by it.
    if (c >= 0)
        return std::min(pixelsPerPoint, 1e-6);
    const double fits = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
    return std::min(pixelsPerPoint, fits);
}

QPoint alignment(const QImage &first, const QImage &second, int reach,
                 const std::atomic<bool> *cancel)
{
    // No move is the answer for a missing picture too.
    if (first.isNull() || second.isNull() || reach <= 0)
        return {};
    const auto grey = [](const QImage &image) {
        std::vector<uchar> out(size_t(image.width()) * size_t(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out[size_t(y) * size_t(image.width()) + size_t(x)] = uchar(qGray(line[x]));
        }
        return out;
    };
    const std::vector<uchar> a = grey(first), b = grey(second);
    const int width = first.width(), height = first.height();
    const int otherWidth = second.width(), otherHeight = second.height();
    // Every second pixel each way is enough to find a move of whole pixels.
    const auto cost = [&](int dx, int dy) {
        // Sum of the grey differences over the sampled pixels of the first picture. Where the
        // moved second picture does not reach, it counts as white, so moving ink off the edge has
        // its price.
        qint64 sum = 0;
        for (int y = 0; y < height; y += 2) {
            const uchar *row = &a[size_t(y) * size_t(width)];
            const int sy = y - dy;
            const uchar *other =
                sy >= 0 && sy < otherHeight ? &b[size_t(sy) * size_t(otherWidth)] : nullptr;
            for (int x = 0; x < width; x += 2) {
                const int sx = x - dx;
                const int v = other && sx >= 0 && sx < otherWidth ? other[sx] : 255;
                sum += std::abs(int(row[x]) - v);
            }
        }
        return sum;
    };
    // Staying in place is tried first and a move must be strictly better, so blank or equal
    // pictures are not moved. A cost of 0 can't be beaten and ends the search after the current
    // row of moves.
    QPoint best;
    qint64 bestCost = cost(0, 0);
    for (int dy = -reach; dy <= reach && bestCost > 0; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            // Once cancelled, the remaining moves are skipped and the best so far is returned; the
            // caller has to check the flag.
            if ((dx == 0 && dy == 0) || isCancelled(cancel))
                continue;
            const qint64 c = cost(dx, dy);
            if (c < bestCost)
                bestCost = c, best = QPoint(dx, dy);
        }
    }
    return best;
}

QVector<QRectF> changedAreas(const QImage &first, const QImage &second, double scale,
                             const QVector<QRectF> &ignore, const VisualOptions &options,
                             PictureKind kind, QPoint shift, const std::atomic<bool> *cancel)
{
    // The canvas must hold the second picture where the move puts it; a move up or left needs no
    // more room.
    const int width = std::max(first.width(), second.width() + std::max(0, shift.x()));
    const int height = std::max(first.height(), second.height() + std::max(0, shift.y()));
    if (width <= 0 || height <= 0 || scale <= 0)
        return {};
    // Comparing bytes makes sense only with the same size, the same format and no move. It spares
    // equal pictures the whole pixel loop.
    if (shift.isNull() && first.size() == second.size() && first.format() == second.format() &&
        std::equal(first.constBits(), first.constBits() + first.sizeInBytes(), second.constBits()))
        return {};
    const bool scanned = kind == PictureKind::Scanned;
    RowWindow a(first, width, QPoint(), !scanned), b(second, width, shift, !scanned);
    // Text boxes of either page, widened by the blur's pixel and the move.
    const int pad = 1 + std::max(std::abs(shift.x()), std::abs(shift.y()));
    QVector<QRect> ignored;
    for (const QRectF &r : ignore)
        ignored.append(QRectF(r.topLeft() * scale, r.bottomRight() * scale)
                           .toAlignedRect()
                           .adjusted(-pad, -pad, pad, pad));

    // Differing pixels, gathered per cell of a coarse grid.
    constexpr int kCell = 4;
    // Rounded up so that the last pixels have a cell as well: a width of 10 gives 3 columns.
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<Component> cells(size_t(columns) * size_t(rows));
    const int threshold = scanned ? options.scanThreshold : options.colorThreshold;
    const int margin = scanned ? options.scanNeighbourMargin : options.colorThreshold;
    for (int y = 0; y < height; ++y) {
        if (isCancelled(cancel))
            return {};
        // Both windows must stand at row y before at() and unexplained() read rows y - 1 to y + 1.
        a.advanceTo(y);
        b.advanceTo(y);
        for (int x = 0; x < width; ++x) {
            const QRgb pa = a.at(x, y), pb = b.at(x, y);
            // The cheap test comes first, as most of the remaining work is needed only for pixels
            // that fail it.
            if (pa == pb || channelDistance(pa, pb) <= threshold)
                continue;
            // Both directions are needed: a thin line present in one picture is unexplained by the
            // other, whichever of the two holds it. With the drawn defaults, plain grey 220
            // against white differs by 35, and 255 lies outside 192 to 248, so it counts; grey 230
            // differs by only 25 and was skipped above.
            if (!unexplained(pa, b, x, y, width, height, margin) &&
                !unexplained(pb, a, x, y, width, height, margin))
                continue;
            const QPoint p(x, y);
            if (std::any_of(ignored.cbegin(), ignored.cend(),
                            [&](const QRect &r) { return r.contains(p); }))
                continue;
            Component &cell = cells[size_t(y / kCell) * size_t(columns) + size_t(x / kCell)];
            // The first pixel starts the box, a rectangle of one pixel; later ones widen it.
            cell.box = cell.pixels ? cell.box.united(QRect(p, p)) : QRect(p, p);
            ++cell.pixels;
        }
    }

    // Cells closer than the merge distance join one component; on a scan only neighbouring
    // cells do, so that noise spread over a page never adds up to a change.
    const int reach = scanned ? std::max(1, (options.scanClusterPixels + kCell - 1) / kCell)
                              : std::max(1, int(std::ceil(options.mergeDistance * scale / kCell)));
    // Every cell is its own set at first, empty ones too, so that a cell's index is its number. By
    // default a drawn page at 60 dpi joins cells up to 5 apart (20 × 0.833 / 4, rounded up), a
    // scan up to 1.
    UnionFind sets(int(cells.size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t here = size_t(r) * size_t(columns) + size_t(c);
            if (!cells[here].pixels)
                continue;
            // Looks only to the right in the same row and at the rows below, so each pair of cells
            // is met once.
            for (int dr = 0; dr <= reach && r + dr < rows; ++dr) {
                for (int dc = -reach; dc <= reach; ++dc) {
                    if ((dr == 0 && dc <= 0) || c + dc < 0 || c + dc >= columns)
                        continue;
                    const size_t there = size_t(r + dr) * size_t(columns) + size_t(c + dc);
                    if (cells[there].pixels)
                        sets.join(int(here), int(there));
                }
            }
        }
    }
    if (isCancelled(cancel))
        return {};
    // Keyed by the root of the set. A new entry starts with 0 pixels, which the box below relies
    // on.
    QHash<int, Component> byRoot;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].pixels)
            continue;
        Component &component = byRoot[sets.find(int(i))];
        component.box = component.pixels ? component.box.united(cells[i].box) : cells[i].box;
        component.pixels += cells[i].pixels;
    }
    QVector<Component> components;
    for (const Component &component : std::as_const(byRoot)) {
        // The minimum is applied before boxes merge, so specks too small to count can't make up a
        // region together.
        if (component.pixels >= (scanned ? options.scanMinimumPixels : options.minimumPixels))
            components.append(component);
    }

    // Overlapping boxes, and then the nearest ones, merge until few enough are left.
    const int mergeGap = int(std::ceil(options.mergeDistance * scale));
    // Each pass joins the nearest two boxes. The joined box is larger and may come near others, so
    // all gaps are measured again. It ends when the nearest two are further apart than mergeGap
    // and the count is within the limit; 8 distant boxes with a limit of 6 need at least two
    // passes.
    for (bool merged = true; merged;) {
        merged = false;
        int bestI = -1, bestJ = -1, bestGap = std::numeric_limits<int>::max();
        for (int i = 0; i < components.size(); ++i) {
            for (int j = i + 1; j < components.size(); ++j) {
                const int gap = gapBetween(components[i].box, components[j].box);
                if (gap < bestGap)
                    bestGap = gap, bestI = i, bestJ = j;
            }
        }
        // bestI stays -1 with fewer than two boxes left.
        if (bestI >= 0 &&
            (bestGap <= mergeGap || components.size() > std::max(1, options.maxRegionsPerPage))) {
            components[bestI].box = components[bestI].box.united(components[bestJ].box);
            components[bestI].pixels += components[bestJ].pixels;
            // bestJ is always the larger index, so removing it does not move the box at bestI.
            components.remove(bestJ);
            merged = true;
        }
    }
    // The hash gave the components in no dependable order; this one is from top to bottom, then
    // left to right.
    std::sort(components.begin(), components.end(), [](const Component &x, const Component &y) {
        return x.box.top() != y.box.top() ? x.box.top() < y.box.top() : x.box.left() < y.box.left();
    });
    QVector<QRectF> out;
    for (const Component &component : std::as_const(components)) {
        // The blur already widened a drawn page's change by a pixel on each side.
        const QRect box = scanned ? component.box.adjusted(-1, -1, 1, 1) : component.box;
        // The last pixel inside becomes the outer edge: pixels 10 to 13 cover 10 to 14, a width of
        // 4. Without it each area would lose a pixel on the right and at the bottom.
        const QRectF pixels(box.topLeft(), box.bottomRight() + QPoint(1, 1));
        out.append(QRectF(pixels.topLeft() / scale, pixels.bottomRight() / scale));
    }
    return out;
}

QImage overlayPictures(const QImage &first, const QImage &second, double sameOpacity)
{
    const int width = std::max(first.width(), second.width());
    const int height = std::max(first.height(), second.height());
    // Two null pictures still give a white picture of one pixel.
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    out.fill(Qt::white);
    const auto ink = [](const QImage &image, int x, int y) {
        // Outside a picture there is no ink, the same as white.
        if (x >= image.width() || y >= image.height())
            return 0;
        const QRgb p = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
        return 255 - qGray(p);
    };
    // Opacity in 256ths, so that the loop needs only integers: 0.3 becomes 77.
    const int same = int(std::lround(std::clamp(sameOpacity, 0.0, 1.0) * 256));
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = ink(first, x, y), b = ink(second, x, y);
            // Ink in both pictures darkens all channels, the excess of one only those that leave
            // its colour. Ink of 255 in the first alone gives (255, 0, 0), in the second alone (0,
            // 0, 255); 255 in both at opacity 0.3 gives grey 179.
            const int both = std::min(a, b), onlyFirst = a - both, onlySecond = b - both;
            const int grey = 255 - (both * same >> 8);
            row[x] =
                qRgb(std::max(0, grey - onlySecond), std::max(0, grey - onlyFirst - onlySecond),
                     std::max(0, grey - onlyFirst));
        }
    }
    return out;
}

QImage renderPageContents(pdf::PdfDocument &document, int page, double scale,
                          const std::atomic<bool> *cancel)
{
    const QSizeF size = document.pageSize(page);
    const auto contents = document.contentsList(page, cancel);
    if (!contents || (cancel && *cancel))
        return {};
    return drawContents(*contents, size, scale, cancel);
}

QImage pageThumbnail(pdf::PdfDocument &document, int page, const std::atomic<bool> *cancel)
{
    constexpr int kSide = 24;
    const QSizeF size = document.pageSize(page);
    const double longest = std::max(size.width(), size.height());
    // A page without a size has no scale to draw at; its null thumbnail is then like no other.
    if (longest <= 0)
        return {};
    // Drawn with its longer side at 96 pixels and then smoothed down, so that thin strokes leave
    // some grey. A page of 600 × 800 points is drawn at 0.12, as 72 × 96 pixels.
    const QImage drawn = renderPageContents(document, page, kSide * 4 / longest, cancel);
    if (drawn.isNull())
        return {};
    // Every thumbnail becomes a square of the same size, which thumbnailSimilarity() requires;
    // page proportions therefore play no part in the likeness.
    return drawn.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

double thumbnailSimilarity(const QImage &first, const QImage &second)
{
    // A thumbnail that could not be drawn scores 0, which is below what a pair needs.
    if (first.isNull() || second.isNull() || first.size() != second.size())
        return 0;
    // The difference measured against the ink on the pages, so that two mostly white pages
    // with different drawings on them do not count as alike.
    double difference = 0, ink = 0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar *a = first.constScanLine(y), *b = second.constScanLine(y);
        for (int x = 0; x < first.width(); ++x) {
            difference += std::abs(int(a[x]) - int(b[x]));
            // Per pixel the darker of the two counts as ink. If one page holds 10 black pixels and
            // the other 5 of the same, the result is 1 - 5 / 10 = 0.5; strokes that nowhere meet
            // give 0.
            ink += std::max(255 - a[x], 255 - b[x]);
        }
    }
    // Two blank pages are alike, and the division below would be by zero.
    if (ink < 1)
        return 1;
    return std::clamp(1.0 - difference / ink, 0.0, 1.0);
}

KnownTextChanges::KnownTextChanges(const ComparisonResult *words)
{
    // Without a word comparison both lists stay empty and nothing is left out.
    if (!words)
        return;
    // The whole width of the line: the words after a changed word move along it.
    const auto line = [](const QRectF &box) {
        return QRectF(0, box.top(), kLineWidth, box.height());
    };
    for (const Difference &d : words->differences) {
        for (const DifferenceBox &box : d.first.boxes)
            first_[box.page].append(line(box.rect));
        for (const DifferenceBox &box : d.second.boxes)
            second_[box.page].append(line(box.rect));
    }
    // Words a reflow moved: the same text elsewhere, no change of its own.
    for (const DifferenceBox &box : words->firstMoved)
        first_[box.page].append(box.rect);
    for (const DifferenceBox &box : words->secondMoved)
        second_[box.page].append(box.rect);
}

QVector<QRectF> KnownTextChanges::on(PagePair pair) const
{
    // Boxes of both pages apply to the pair, since the pictures are laid on each other: a line
    // changed on one page hides the same strip of the other. A page without entries gives an empty
    // list.
    return first_.value(pair.first) + second_.value(pair.second);
}

static bool sameContents(pdf::PdfDocument &first, pdf::PdfDocument &second, PagePair pair,
                         const std::atomic<bool> *cancel)
{
    const QByteArray a = first.contentsDigest(pair.first, cancel);
    // An empty digest proves nothing, so such pages are drawn and compared, even if both are
    // empty.
    return !a.isEmpty() && a == second.contentsDigest(pair.second, cancel);
}

QVector<VisualRegion> comparePagePair(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                      PagePair pair, const KnownTextChanges &known,
                                      const VisualOptions &options, const std::atomic<bool> *cancel)
{
    const QSizeF firstSize = first.pageSize(pair.first), secondSize = second.pageSize(pair.second);
    // Pages made of the same contents and resources draw the same: nothing to draw (most pages
    // of an edited copy are their original's).
    if (sameContents(first, second, pair, cancel) || isCancelled(cancel))
        return {};
    const auto firstList = first.contentsList(pair.first, cancel);
    const auto secondList = firstList ? second.contentsList(pair.second, cancel) : nullptr;
    if (!firstList || !secondList || isCancelled(cancel))
        return {};
    // A scan shows what changed only at its own resolution: one changed character is a few
    // pixels there, and less than one at the resolution drawn pages are compared at.
    const double firstScan = firstList->scanPixelsPerPoint(firstSize.width() * firstSize.height());
    const double secondScan =
        secondList->scanPixelsPerPoint(secondSize.width() * secondSize.height());
    const PictureKind kind =
        firstScan > 0 || secondScan > 0 ? PictureKind::Scanned : PictureKind::Drawn;
    double wanted = options.dpi / 72.0;
    // The finer scan sets the resolution, between options.dpi and maxScanDpi. By default 200 dpi
    // is kept, 600 is lowered to 300 and 50 raised to 60. The inner max keeps the upper bound from
    // falling below the lower, which std::clamp does not allow.
    if (kind == PictureKind::Scanned)
        wanted = std::clamp(std::max(firstScan, secondScan), wanted,
                            std::max(wanted, options.maxScanDpi / 72.0));
    const double scale = budgetedScale(firstSize, secondSize, wanted, options.pixelBudget);
    const QImage a = drawContents(*firstList, firstSize, scale, cancel);
    // If the first drawing failed or was cancelled, the second is not begun.
    const QImage b = a.isNull() ? QImage() : drawContents(*secondList, secondSize, scale, cancel);
    if (a.isNull() || b.isNull())
        return {};
    // The reach of 2, with a pixel for rounding up, stays within the extra pixels that
    // budgetedScale() reckons with.
    const QPoint shift = kind == PictureKind::Scanned ? alignment(a, b, 2, cancel) : QPoint();
    const QPointF moved = QPointF(shift) / scale;
    const QRectF firstPage(QPointF(), firstSize);
    const QRectF secondPage(QPointF(), secondSize);
    QVector<VisualRegion> out;
    for (const QRectF &area :
         changedAreas(a, b, scale, known.on(pair), options, kind, shift, cancel)) {
        // Areas are in points of the first page. The second picture was moved by `shift`, so the
        // move is taken back to find the place on its own page: 2 pixels at a scale of 2 are 1
        // point.
        out.append({pair.first, pair.second, area.intersected(firstPage),
                    area.translated(-moved).intersected(secondPage)});
    }
    // Cancelling during the comparison may leave the list empty or the move unfinished, so nothing
    // is returned.
    if (isCancelled(cancel))
        return {};
    return out;
}

QVector<PagePair> focusFirst(QVector<PagePair> pairs, int from, int to)
{
    // The mean of the first and last page inside: for [4, 8) it is 5.5, and pages come as 5, 6, 4,
    // 7.
    const double middle = (from + to - 1) / 2.0;
    std::stable_sort(pairs.begin(), pairs.end(), [&](const PagePair &x, const PagePair &y) {
        const bool xIn = x.first >= from && x.first < to, yIn = y.first >= from && y.first < to;
        if (xIn != yIn)
            return xIn;
        if (xIn)
            return std::abs(x.first - middle) < std::abs(y.first - middle);
        // Pairs outside the range count as equal, and the stable sort leaves them in the order
        // they came in.
        return false;
    });
    return pairs;
}

std::optional<QVector<VisualRegion>>
compareVisually(pdf::PdfDocument &first, pdf::PdfDocument &second, const QVector<PagePair> &pairs,
                const KnownTextChanges &known, const VisualOptions &options,
                const std::atomic<bool> *cancel, const PairCompared &compared)
{
    // Taking a number and raising the counter is one atomic step, so no two threads get the same
    // pair, and pairs start in the order given.
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::exception_ptr failure;
    // One place per pair, so the order in which threads finish does not matter.
    QVector<QVector<VisualRegion>> found(pairs.size());
    const auto work = [&] {
        for (int i = next++; i < pairs.size(); i = next++) {
            if (stop || (cancel && *cancel))
                return;
            try {
                QVector<VisualRegion> regions =
                    comparePagePair(first, second, pairs[i], known, options, cancel);
                // A cancelled comparison returns an empty list that looks like a pair without
                // changes, so it must not be reported.
                if (cancel && *cancel)
                    return;
                // Held during the callback as well, which keeps calls from overlapping; a slow
                // callback holds up the other threads.
                std::lock_guard lock(mutex);
                if (compared)
                    compared(pairs[i], regions);
                found[i] = std::move(regions);
            } catch (...) {
                // An exception that left a helper thread would end the program, so it is kept for
                // the calling thread. The lock taken inside the try block is released by now, even
                // if `compared` threw, so locking again can't deadlock.
                std::lock_guard lock(mutex);
                // Only the first failure is kept; the others stop at their next pair.
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: one thread or a single pair starts no
    // helper.
    for (int t = 1; t < std::min(options.threads, int(pairs.size())); ++t)
        helpers.emplace_back(work);
    work();
    // Helpers use the local variables by reference, so all must have ended before the results are
    // read or the function returns.
    for (std::thread &helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
    if (cancel && *cancel)
        return std::nullopt;
    dropWhatWasRead(first, second);
    // Sorts indices rather than pairs, since found[i] belongs to pairs[i] and the pairs may come
    // in another order, such as that of focusFirst().
    QVector<int> order(pairs.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return pairs[x].first != pairs[y].first ? pairs[x].first < pairs[y].first
                                                : pairs[x].second < pairs[y].second;
    });
    QVector<VisualRegion> out;
    for (int i : order)
        out += found[i];
    return out;
}

QVector<PagePair> pairDocumentPages(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                    const ComparisonResult *words, const std::atomic<bool> *cancel)
{
    // Alignment asks for each page against many others; kept here, a page is drawn once. There is
    // one cache per document because a returned reference may not survive an insertion into the
    // same hash, and the comparison below holds one from each.
    QHash<int, QImage> firstThumbnails, secondThumbnails;
    const auto thumbnail = [cancel](QHash<int, QImage> &cache, pdf::PdfDocument &document,
                                    int page) -> const QImage & {
        auto it = cache.find(page);
        if (it == cache.end())
            it = cache.insert(page, pageThumbnail(document, page, cancel));
        return *it;
    };
    const PageSimilarity similarity = [&](int a, int b) {
        // After cancelling, the remaining questions cost nothing. The pairs are then not
        // meaningful, and the caller has to check the flag.
        if (cancel && *cancel)
            return 0.0;
        // Equal contents settle the matter without drawing either page.
        if (sameContents(first, second, {a, b}, cancel))
            return 1.0;
        return thumbnailSimilarity(thumbnail(firstThumbnails, first, a),
                                   thumbnail(secondThumbnails, second, b));
    };
    // Without words no page is matched, and the two documents form a single range.
    return pairPages(first.pageCount(), second.pageCount(),
                     words ? words->firstToSecondPage : QVector<int>{}, similarity);
}

} // namespace tandrel::diff
