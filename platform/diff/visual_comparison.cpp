/*
 * Decides which pages of two documents belong together, draws both pages of a pair at one scale
 * and reduces their differing pixels to a few rectangles in page points. Pairs come from the word
 * comparison's page map, then from page order or thumbnails for the pages it leaves unmatched. A
 * drawn pair is blurred, its changed pixels are gathered in a coarse grid, and nearby cells and
 * boxes are merged. Worker threads take pairs from a shared counter and store results under one
 * mutex. Cancelling shows up as null images and empty results, so the flag itself must be tested
 * to tell it from "no change".
 */
#include "platform/diff/visual_comparison.h"

#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"

#include <QHash>
#include <QMutex>
#include <QThread>

#include <algorithm>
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
    // The pairs must arrive in ascending order of their first page. Second pages 2, 0, 1 leave
    // tails pointing at the pairs with 0 and 1, and those two are returned.
    QVector<int> tails; // index into pairs of the smallest tail of each length
    QVector<int> before(pairs.size(), -1);
    for (int i = 0; i < pairs.size(); ++i) {
        // The search finds the first tail that is not smaller, so an equal second page replaces a
        // tail instead of extending the run: the result increases strictly.
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), pairs[i].second,
                             [&](int index, int second) { return pairs[index].second < second; });
        // The predecessor is read before tails grows, because appending may move the storage that
        // the iterator points into.
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QVector<PagePair> out;
    // The last tail ends the longest run; following before from there yields the run backwards,
    // hence the prepending. Without pairs the walk starts at -1 and does nothing.
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[i])
        out.prepend(pairs[i]);
    return out;
}

// Pairs pages of two runs by their looks, keeping their order; a page like none is left alone.
QVector<PagePair> alignByLooks(const QVector<int> &first, const QVector<int> &second,
                               const PageSimilarity &similarity)
{
    const int n = int(first.size()), m = int(second.size());
    // Alike enough to pair: above this a pair adds to the score, below it costs.
    constexpr double kAlike = 0.5;
    // Row 0 and column 0 stand for "no pages taken yet" and stay 0, so page i of a run belongs to
    // index i + 1 here but to index i in gain.
    std::vector<double> score(size_t(n + 1) * size_t(m + 1), 0.0);
    // Gains are kept for the walk back, which spares a second call of similarity and lets the same
    // sum be formed again bit for bit.
    std::vector<double> gain(size_t(n) * size_t(m));
    const auto at = [m](int i, int j) { return size_t(i) * size_t(m + 1) + size_t(j); };
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const double g = similarity(first[i - 1], second[j - 1]) - kAlike;
            gain[size_t(i - 1) * size_t(m) + size_t(j - 1)] = g;
            // Best of leaving out a first page, leaving out a second page, or pairing the two. A
            // similarity of 0.8 adds 0.3, one of 0.4 would cost 0.1, so skipping wins there.
            score[at(i, j)] =
                std::max({score[at(i - 1, j)], score[at(i, j - 1)], score[at(i - 1, j - 1)] + g});
        }
    }
    QVector<PagePair> out;
    for (int i = n, j = m; i > 0 && j > 0;) {
        const double g = gain[size_t(i - 1) * size_t(m) + size_t(j - 1)];
        // Comparing doubles with == works here because the score is a copy of one of the three
        // candidates and this sum repeats the one made above. A gain of exactly 0 does not make a
        // pair.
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

inline int channelDistance(QRgb a, QRgb b)
{
    // The largest difference of the three channels, not their sum, so the threshold has the same
    // meaning for grey and for coloured changes.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// A picture laid on a `width` × `height` canvas at its top-left corner (white around it) and
// blurred over 3 × 3 pixels: the shape of a glyph drawn a fraction of a pixel elsewhere
// varies by a few levels then, not by the half of the scale it varies by unblurred.
class Blurred
{
public:
    Blurred(const QImage &image, int width, int height)
        : width_(width), pixels_(size_t(width) * size_t(height))
    {
        // Sums of three along the rows (channels kept in 16 bits each), three rows at a time,
        // then of those three rows.
        const auto source = [&](int x, int y) -> QRgb {
            // Pixels off the picture count as white, both for the blur at the edges and for the
            // part of the canvas a smaller picture does not cover.
            if (x < 0 || x >= image.width() || y < 0 || y >= image.height())
                return kWhite;
            // The cast reads four bytes per pixel, so the picture must be in a 32-bit RGB format,
            // as renderPageContents makes it.
            return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
        };
        const auto spread = [](QRgb p) {
            // One addition sums all three channels at once. Nine pixels reach at most 9 × 255 =
            // 2295, which fits in 16 bits, so no channel carries into the next.
            return quint64(qRed(p)) << 32 | quint64(qGreen(p)) << 16 | quint64(qBlue(p));
        };
        std::vector<quint64> rows(size_t(width) * 3);
        const auto rowSums = [&](int y) {
            // The three rows are reused in a ring: row -1 goes to slot 2, row 0 to slot 0, row 1
            // to slot 1, and row 2 overwrites row -1, which is no longer needed.
            quint64 *row = &rows[size_t((y + 3) % 3) * size_t(width)];
            for (int x = 0; x < width; ++x)
                row[x] = spread(source(x - 1, y)) + spread(source(x, y)) + spread(source(x + 1, y));
        };
        // The first pass of the loop needs the rows above and at 0 ready; after that one new row
        // per pass is enough.
        rowSums(-1);
        rowSums(0);
        for (int y = 0; y < height; ++y) {
            rowSums(y + 1);
            const quint64 *above = &rows[size_t((y + 2) % 3) * size_t(width)];
            const quint64 *here = &rows[size_t(y % 3) * size_t(width)];
            const quint64 *below = &rows[size_t((y + 1) % 3) * size_t(width)];
            QRgb *out = &pixels_[size_t(y) * size_t(width)];
            for (int x = 0; x < width; ++x) {
                const quint64 sum = above[x] + here[x] + below[x];
                out[x] = qRgb(int((sum >> 32) & 0xffff) / 9, int((sum >> 16) & 0xffff) / 9,
                              int(sum & 0xffff) / 9);
            }
        }
    }
    QRgb at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

private:
    int width_;
    std::vector<QRgb> pixels_;
};

// Whether `pixel` lies outside the range (widened by `threshold`) of the other picture's
// pixels around (x, y), in some channel.
bool unexplained(QRgb pixel, const Blurred &other, int x, int y, int width, int height,
                 int threshold)
{
    // The range starts inverted so that the first neighbour sets both ends. At the canvas edge the
    // neighbourhood is cut short, not padded.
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
        // With neighbours from 100 to 200 and a threshold of 28, values from 72 to 228 are
        // explained. One channel outside its range is enough to count as a change.
        if (v[k] < lo[k] - threshold || v[k] > hi[k] + threshold)
            return true;
    }
    return false;
}

// Used for a grid cell and for a merged group alike. The box means something only while pixels is
// above 0, so code that unites boxes tests the count first.
struct Component
{
    QRect box; // pixels
    int pixels = 0;
};

// Free pixels between two boxes, taken on the axis where they are further apart; 0 when they touch
// or overlap. QRect's right and bottom are inclusive, hence the -1: a right edge at 9 and a left
// edge at 12 leave columns 10 and 11, a gap of 2.
int gapBetween(const QRect &a, const QRect &b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

// Disjoint sets over the indexes 0 to n - 1; a root is its own parent, and two elements are in one
// set when find returns the same root.
struct UnionFind
{
    explicit UnionFind(int n) : parent(size_t(n)) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int i)
    {
        // Each step points the element at its grandparent and moves there, which shortens the path
        // for later lookups without changing the root.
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
    // A map entry outside the second document counts as unmatched, here and in the loop over loose
    // pages below; both tests must stay alike or a page is paired twice or lost.
    QVector<PagePair> matched;
    std::vector<bool> secondUsed(size_t(std::max(0, secondCount)), false);
    for (int a = 0; a < std::min(firstCount, int(firstToSecond.size())); ++a) {
        const int b = firstToSecond[a];
        if (b >= 0 && b < secondCount) {
            matched.append({a, b});
            secondUsed[size_t(b)] = true;
        }
    }
    // All matched pairs are kept, even those that cross because a page was moved. Only the ones in
    // increasing order serve as anchors, since crossing pairs would not bound a run of pages on
    // both sides.
    QVector<PagePair> out = matched;
    QVector<PagePair> anchors = increasingPairs(matched);
    // A closing anchor just past both ends lets the loop handle the pages after the last match.
    // With no matches at all it makes the whole documents one run.
    anchors.append({firstCount, secondCount});
    PagePair previous{-1, -1};
    for (const PagePair &anchor : std::as_const(anchors)) {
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
        // The limit allows 500 × 500 pages. Beyond it, or without a similarity function, pages are
        // paired in order and the surplus of the longer side stays alone.
        if (looseFirst.size() != looseSecond.size() && similarity && !looseFirst.isEmpty() &&
            !looseSecond.isEmpty() &&
            qint64(looseFirst.size()) * looseSecond.size() <= kMostLookups) {
            out += alignByLooks(looseFirst, looseSecond, similarity);
        } else {
            for (int i = 0; i < std::min(looseFirst.size(), looseSecond.size()); ++i)
                out.append({looseFirst[i], looseSecond[i]});
        }
        previous = anchor;
    }
    // Pairs were gathered as matches first and loose pages after, so the order by first page has
    // to be made here.
    std::sort(out.begin(), out.end(), [](const PagePair &x, const PagePair &y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    return out;
}

QVector<QRectF> changedAreas(const QImage &first, const QImage &second, double scale,
                             const QVector<QRectF> &ignore, const VisualOptions &options)
{
    const int width = std::max(first.width(), second.width());
    const int height = std::max(first.height(), second.height());
    if (width <= 0 || height <= 0 || scale <= 0)
        return {};
    // Identical bytes need no blurring or grid, which makes unchanged pages cheap. A mismatch here
    // proves nothing yet and leads to the full comparison.
    if (first.size() == second.size() && first.format() == second.format() &&
        std::equal(first.constBits(), first.constBits() + first.sizeInBytes(), second.constBits()))
        return {};
    const Blurred a(first, width, height), b(second, width, height);
    QVector<QRect> ignored;
    // Rounded outwards to whole pixels and widened by one more, because the blur carries a changed
    // glyph one pixel beyond its box.
    for (const QRectF &r : ignore)
        ignored.append(QRectF(r.topLeft() * scale, r.bottomRight() * scale)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1));

    // Differing pixels, gathered per cell of a coarse grid.
    constexpr int kCell = 4;
    // Rounded up so that a partial cell at the right or bottom edge exists: 10 pixels across need
    // 3 columns.
    const int columns = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    std::vector<Component> cells(size_t(columns) * size_t(rows));
    const int threshold = options.colorThreshold;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pa = a.at(x, y), pb = b.at(x, y);
            // The cheap test comes first; the neighbourhoods are searched only for pixels that
            // already differ by more than the threshold.
            if (pa == pb || channelDistance(pa, pb) <= threshold)
                continue;
            // Both directions are tested, as either one makes a change. A thin line present in one
            // picture is unexplained by the white around it in the other, while that white may
            // well be explained by the pixels beside the line.
            if (!unexplained(pa, b, x, y, width, height, threshold) &&
                !unexplained(pb, a, x, y, width, height, threshold))
                continue;
            const QPoint p(x, y);
            // Ignored pixels are dropped before they reach a cell, so they neither count towards
            // the minimum nor bridge two real changes.
            if (std::any_of(ignored.cbegin(), ignored.cend(),
                            [&](const QRect &r) { return r.contains(p); }))
                continue;
            Component &cell = cells[size_t(y / kCell) * size_t(columns) + size_t(x / kCell)];
            cell.box = cell.pixels ? cell.box.united(QRect(p, p)) : QRect(p, p);
            ++cell.pixels;
        }
    }

    // Cells closer than the merge distance join one component.
    const int reach = std::max(1, int(std::ceil(options.mergeDistance * scale / kCell)));
    // One set per cell, by cell index. Empty cells are never joined and are skipped when the sets
    // are collected.
    UnionFind sets(int(cells.size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const size_t here = size_t(r) * size_t(columns) + size_t(c);
            if (!cells[here].pixels)
                continue;
            // Looking right and down is enough, since joining is symmetric and the cells to the
            // left and above have already looked this way. At 60 dpi a distance of 20 points is
            // 16.7 pixels, or 4.2 cells, so the reach is 5.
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
    QHash<int, Component> byRoot;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].pixels)
            continue;
        // A new hash entry starts with no pixels, so the first cell of a set assigns its box and
        // later ones unite with it.
        Component &component = byRoot[sets.find(int(i))];
        component.box = component.pixels ? component.box.united(cells[i].box) : cells[i].box;
        component.pixels += cells[i].pixels;
    }
    QVector<Component> components;
    // The minimum applies to the joined set, so sparse pixels near each other can pass together
    // while an isolated speck is dropped. It comes before the boxes merge, so specks cannot
    // stretch a region.
    for (const Component &component : std::as_const(byRoot)) {
        if (component.pixels >= options.minimumPixels)
            components.append(component);
    }

    // Overlapping boxes, and then the nearest ones, merge until few enough are left.
    const int mergeGap = int(std::ceil(options.mergeDistance * scale));
    for (bool merged = true; merged;) {
        // One pair merges per round and the gaps are measured afresh, because the grown box may
        // now reach others. The list shrinks by one each time, so the loop ends.
        merged = false;
        int bestI = -1, bestJ = -1, bestGap = std::numeric_limits<int>::max();
        for (int i = 0; i < components.size(); ++i) {
            for (int j = i + 1; j < components.size(); ++j) {
                const int gap = gapBetween(components[i].box, components[j].box);
                if (gap < bestGap)
                    bestGap = gap, bestI = i, bestJ = j;
            }
        }
        // Pairs within the distance merge in any case; once none are left, the nearest still merge
        // while there are too many. A limit below 1 is taken as 1, and a single component leaves
        // bestI at -1.
        if (bestI >= 0 &&
            (bestGap <= mergeGap || components.size() > std::max(1, options.maxRegionsPerPage))) {
            components[bestI].box = components[bestI].box.united(components[bestJ].box);
            components[bestI].pixels += components[bestJ].pixels;
            // bestJ is greater than bestI, so removing it does not shift the component that was
            // just enlarged.
            components.remove(bestJ);
            merged = true;
        }
    }
    // Top to bottom, then left to right; the hash the components came from has no order of its
    // own.
    std::sort(components.begin(), components.end(), [](const Component &x, const Component &y) {
        return x.box.top() != y.box.top() ? x.box.top() < y.box.top() : x.box.left() < y.box.left();
    });
    QVector<QRectF> out;
    for (const Component &component : std::as_const(components)) {
        // The blur already widened the change by a pixel on each side.
        const QRectF pixels(component.box.topLeft(), component.box.bottomRight() + QPoint(1, 1));
        // Back from pixels to points. Pixels 10 to 19 span 10 to 20 once the inclusive edge is
        // moved, which at 60 dpi is 12 to 24 points.
        out.append(QRectF(pixels.topLeft() / scale, pixels.bottomRight() / scale));
    }
    return out;
}

QImage overlayPictures(const QImage &first, const QImage &second, double sameOpacity)
{
    const int width = std::max(first.width(), second.width());
    const int height = std::max(first.height(), second.height());
    // At least one pixel each way, so two null pictures still give a valid white image.
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    out.fill(Qt::white);
    const auto ink = [](const QImage &image, int x, int y) {
        if (x >= image.width() || y >= image.height())
            return 0;
        const QRgb p = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
        return 255 - qGray(p);
    };
    // Opacity as a fraction of 256, so that 1 becomes 256 and the shift below returns the shared
    // ink unchanged.
    const int same = int(std::lround(std::clamp(sameOpacity, 0.0, 1.0) * 256));
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = ink(first, x, y), b = ink(second, x, y);
            // With ink 200 and 50 at half opacity, 50 is shared and 150 belongs to the first
            // alone. Grey becomes 255 - 25 = 230, and green and blue lose 150: the pixel is (230,
            // 80, 80), a red.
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
    // The 0.01 keeps a rounding error from adding a pixel: a side computed as 510.0000001 stays
    // 510 instead of becoming 511. A tiny page still gets one pixel.
    const QSize pixels(std::max(1, int(std::ceil(size.width() * scale - 0.01))),
                       std::max(1, int(std::ceil(size.height() * scale - 0.01))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // A drawing stopped halfway is thrown away, as its missing parts would look like changes.
    if (!contents->render(image, QTransform::fromScale(scale, scale), cancel))
        return {};
    return image;
}

QImage pageThumbnail(pdf::PdfDocument &document, int page, const std::atomic<bool> *cancel)
{
    constexpr int kSide = 24;
    const QSizeF size = document.pageSize(page);
    const double longest = std::max(size.width(), size.height());
    if (longest <= 0)
        return {};
    // Drawn with the longest side at 96 pixels and then reduced smoothly to 24, so thin strokes
    // fade to grey instead of vanishing. Stretching to a square gives all thumbnails one size,
    // which thumbnailSimilarity requires.
    const QImage drawn = renderPageContents(document, page, kSide * 4 / longest, cancel);
    if (drawn.isNull())
        return {};
    return drawn.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Grayscale8);
}

double thumbnailSimilarity(const QImage &first, const QImage &second)
{
    // A page that could not be drawn is like no other, so looks never pair it.
    if (first.isNull() || second.isNull() || first.size() != second.size())
        return 0;
    // The difference measured against the ink on the pages, so that two mostly white pages
    // with different drawings on them do not count as alike.
    double difference = 0, ink = 0;
    for (int y = 0; y < first.height(); ++y) {
        const uchar *a = first.constScanLine(y), *b = second.constScanLine(y);
        for (int x = 0; x < first.width(); ++x) {
            difference += std::abs(int(a[x]) - int(b[x]));
            // Counts the darker of the two pixels, which is never less than their difference.
            // Greys 55 and 155 differ by 100 against ink of 200, a similarity of 0.5.
            ink += std::max(255 - a[x], 255 - b[x]);
        }
    }
    // Two blank pages have no ink to divide by and count as alike.
    if (ink < 1)
        return 1;
    return std::clamp(1.0 - difference / ink, 0.0, 1.0);
}

KnownTextChanges::KnownTextChanges(const ComparisonResult *words)
{
    if (!words)
        return;
    // The whole width of the line: the words after a changed word move along it.
    const auto line = [](const QRectF &box) {
        return QRectF(0, box.top(), kLineWidth, box.height());
    };
    // Both sides are recorded, each under its own document's page numbers, so a deletion masks its
    // line although the second page has no box for it.
    for (const Difference &d : words->differences) {
        for (const DifferenceBox &box : d.first.boxes)
            first_[box.page].append(line(box.rect));
        for (const DifferenceBox &box : d.second.boxes)
            second_[box.page].append(line(box.rect));
    }
}

QVector<QRectF> KnownTextChanges::on(PagePair pair) const
{
    // The lists are joined because the pictures are compared laid on each other: a line changed on
    // either page shows as a difference at that place. A page without text changes adds nothing.
    return first_.value(pair.first) + second_.value(pair.second);
}

QVector<VisualRegion> comparePagePair(pdf::PdfDocument &first, pdf::PdfDocument &second,
                                      PagePair pair, const KnownTextChanges &known,
                                      const VisualOptions &options, const std::atomic<bool> *cancel)
{
    // PDF points are 1/72 inch, so 60 dpi gives 0.83 pixels per point. Both pages use this scale,
    // without which their pictures could not be laid on each other.
    const double scale = options.dpi / 72.0;
    const QImage a = renderPageContents(first, pair.first, scale, cancel);
    const QImage b = a.isNull() ? QImage() : renderPageContents(second, pair.second, scale, cancel);
    if (a.isNull() || b.isNull())
        return {};
    const QRectF firstPage(QPointF(), first.pageSize(pair.first));
    const QRectF secondPage(QPointF(), second.pageSize(pair.second));
    QVector<VisualRegion> out;
    for (const QRectF &area : changedAreas(a, b, scale, known.on(pair), options)) {
        out.append(
            {pair.first, pair.second, area.intersected(firstPage), area.intersected(secondPage)});
    }
    return out;
}

QVector<PagePair> focusFirst(QVector<PagePair> pairs, int from, int to)
{
    // For pages 4 to 6, given as [4, 7), the middle is 5 and the order is 5, 4, 6. Equal distances
    // keep their input order, as the sort is stable.
    const double middle = (from + to - 1) / 2.0;
    std::stable_sort(pairs.begin(), pairs.end(), [&](const PagePair &x, const PagePair &y) {
        const bool xIn = x.first >= from && x.first < to, yIn = y.first >= from && y.first < to;
        if (xIn != yIn)
            return xIn;
        if (xIn)
            return std::abs(x.first - middle) < std::abs(y.first - middle);
        // Pairs outside the range compare as equal, which leaves them in the order they came in.
        return false;
    });
    return pairs;
}

std::optional<QVector<VisualRegion>>
compareVisually(pdf::PdfDocument &first, pdf::PdfDocument &second, const QVector<PagePair> &pairs,
                const KnownTextChanges &known, const VisualOptions &options,
                const std::atomic<bool> *cancel, const PairCompared &compared)
{
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::exception_ptr failure;
    QVector<QVector<VisualRegion>> found(pairs.size());
    const auto work = [&] {
        // Fetching and incrementing is one atomic step, so no pair is taken twice. Pairs start in
        // the given order but may finish in another.
        for (int i = next++; i < pairs.size(); i = next++) {
            if (stop || (cancel && *cancel))
                return;
            try {
                QVector<VisualRegion> regions =
                    comparePagePair(first, second, pairs[i], known, options, cancel);
                // An empty result may mean that drawing was broken off, so after cancelling it is
                // not reported as a pair without changes.
                if (cancel && *cancel)
                    return;
                std::lock_guard lock(mutex);
                // Called with the mutex held, so a slow callback holds up the other threads'
                // results. It comes before the move below, which empties regions.
                if (compared)
                    compared(pairs[i], regions);
                found[i] = std::move(regions);
            } catch (...) {
                // The lock from the try block was released while unwinding, so taking the mutex
                // again cannot deadlock. The first exception is kept: one leaving a std::thread
                // would end the program.
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                stop = true;
                return;
            }
        }
    };
    std::vector<std::thread> helpers;
    // Counting from 1 leaves a share for the calling thread: 4 threads for 2 pairs start one
    // helper, and 1 thread starts none.
    for (int t = 1; t < std::min(options.threads, int(pairs.size())); ++t)
        helpers.emplace_back(work);
    work();
    // The helpers use this function's locals by reference, so they must end before it returns or
    // throws.
    for (std::thread &helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
    if (cancel && *cancel)
        return std::nullopt;
    // Placed after the joins, when no helper is still drawing from either document.
    dropWhatWasRead(first, second);
    // Indexes are sorted rather than pairs, as found is filled by position in the given list.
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
    // Aligning asks for the same page once per candidate on the other side; the caches draw it a
    // single time.
    QHash<int, QImage> firstThumbnails, secondThumbnails;
    const auto thumbnail = [cancel](QHash<int, QImage> &cache, pdf::PdfDocument &document,
                                    int page) -> const QImage & {
        auto it = cache.find(page);
        if (it == cache.end())
            it = cache.insert(page, pageThumbnail(document, page, cancel));
        return *it;
    };
    const PageSimilarity similarity = [&](int a, int b) {
        // Once cancelled, the remaining lookups cost nothing, but the pairs returned are then no
        // real match; test *cancel before using them.
        if (cancel && *cancel)
            return 0.0;
        // Both references are alive at once. They come from separate caches, so inserting into one
        // cannot move the image held from the other.
        return thumbnailSimilarity(thumbnail(firstThumbnails, first, a),
                                   thumbnail(secondThumbnails, second, b));
    };
    return pairPages(first.pageCount(), second.pageCount(),
                     words ? words->firstToSecondPage : QVector<int>{}, similarity);
}

} // namespace tandrel::diff
