// Where content of the first document sits in the second: a monotone map built from the words
// both share, so that a panel can follow the other to the same text across inserted and
// removed pages.
#pragma once

#include <utility>
#include <vector>

namespace tandrel::diff {

struct DocumentPosition
{
    int page = 0; // 0-based
    double y = 0; // page points from the page's top
};

class ContentPositionMap
{
public:
    // A point pairs positions given as page + fraction of the page's height; both coordinates
    // rise from one point to the next.
    struct Point
    {
        double first = 0, second = 0;
    };

    ContentPositionMap() = default;
    ContentPositionMap(std::vector<float> firstHeights, std::vector<float> secondHeights,
                       std::vector<Point> points);

    bool isEmpty() const { return points_.empty(); }
    int pointCount() const { return int(points_.size()); }
    // Between two shared places, interpolated; across a removed page it holds still, across an
    // inserted one it steps over it. Without shared words, the same page and height.
    DocumentPosition toSecond(DocumentPosition first) const;
    DocumentPosition toFirst(DocumentPosition second) const;

private:
    static double continuous(const std::vector<float> &heights, DocumentPosition p);
    static DocumentPosition position(const std::vector<float> &heights, double c);
    DocumentPosition map(DocumentPosition from, bool forward) const;

    std::vector<float> firstHeights_, secondHeights_;
    std::vector<Point> points_;
};

} // namespace tandrel::diff
