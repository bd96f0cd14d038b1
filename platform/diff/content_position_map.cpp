/*
 * Translates a place in one document into the matching place in the other. A position becomes one
 * number, page plus fraction of the page's height, is shifted or interpolated by the shared
 * points, and is split again with the other document's heights. Both directions share this code
 * with the roles swapped.
 */
#include "platform/diff/content_position_map.h"

#include <algorithm>
#include <cmath>

namespace tandrel::diff {

ContentPositionMap::ContentPositionMap(std::vector<float> firstHeights,
                                       std::vector<float> secondHeights, std::vector<Point> points)
    : firstHeights_(std::move(firstHeights)), secondHeights_(std::move(secondHeights)),
      points_(std::move(points))
{}

double ContentPositionMap::continuous(const std::vector<float> &heights, DocumentPosition p)
{
    if (heights.empty())
        return 0;
    const int page = std::clamp(p.page, 0, int(heights.size()) - 1);
    const double h = heights[size_t(page)] > 0 ? heights[size_t(page)] : 1.0;
    return page + std::clamp(p.y / h, 0.0, 1.0);
}

DocumentPosition ContentPositionMap::position(const std::vector<float> &heights, double c)
{
    if (heights.empty())
        return {};
    const int last = int(heights.size()) - 1;
    c = std::clamp(c, 0.0, double(last) + 1.0);
    // At the very end c equals the page count: with 3 pages, 3.0 becomes the bottom of page 2, as
    // there is no page 3.
    int page = std::min(int(std::floor(c)), last);
    return {page, (c - page) * heights[size_t(page)]};
}

DocumentPosition ContentPositionMap::toSecond(DocumentPosition first) const
{
    return map(first, true);
}

DocumentPosition ContentPositionMap::toFirst(DocumentPosition second) const
{
    return map(second, false);
}

DocumentPosition ContentPositionMap::map(DocumentPosition from, bool forward) const
{
    const auto &fromHeights = forward ? firstHeights_ : secondHeights_;
    const auto &toHeights = forward ? secondHeights_ : firstHeights_;
    const double c = continuous(fromHeights, from);
    if (points_.empty())
        return position(toHeights, c);
    const auto key = [forward](const Point &p) { return forward ? p.first : p.second; };
    const auto value = [forward](const Point &p) { return forward ? p.second : p.first; };
    // The first point beyond c. The search needs the points sorted by both coordinates, since
    // either may be the key.
    const auto next = std::upper_bound(points_.begin(), points_.end(), c,
                                       [&](double v, const Point &p) { return v < key(p); });
    // Before the first point its offset holds: if that is (2.0, 5.0), 1.5 maps to 4.5.
    if (next == points_.begin())
        return position(toHeights, c - key(*next) + value(*next));
    const Point &before = *(next - 1);
    if (next == points_.end())
        return position(toHeights, c - key(before) + value(before));
    const double span = key(*next) - key(before);
    const double t = span > 0 ? (c - key(before)) / span : 0.0;
    // Between (2.0, 2.0) and (3.0, 5.0), 2.5 gives t = 0.5 and so 3.5.
    return position(toHeights, value(before) + t * (value(*next) - value(before)));
}

} // namespace tandrel::diff
