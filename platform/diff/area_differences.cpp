/*
 * Turns visual regions into differences and merges them among the word differences, comparing page
 * and top edge on the first document's side alone.
 */
#include "platform/diff/area_differences.h"

#include <algorithm>

namespace tandrel::diff {

Difference areaDifference(const VisualRegion &r)
{
    Difference d;
    d.kind = DifferenceKind::ChangedArea;
    d.first.page = r.firstPage;
    d.second.page = r.secondPage;
    // An empty first side still needs a position, since withAreas sorts by it.
    d.first.at = r.first.isEmpty() ? QRectF(r.second.topLeft(), QSizeF()) : r.first;
    d.second.at = r.second.isEmpty() ? QRectF(r.first.topLeft(), QSizeF()) : r.second;
    if (!r.first.isEmpty())
        d.first.boxes.append({r.firstPage, r.first});
    if (!r.second.isEmpty())
        d.second.boxes.append({r.secondPage, r.second});
    return d;
}

QVector<Difference> withAreas(const QVector<Difference> &words, QVector<Difference> areas)
{
    const auto before = [](const Difference &x, const Difference &y) {
        return x.first.page != y.first.page ? x.first.page < y.first.page
                                            : x.first.at.top() < y.first.at.top();
    };
    std::stable_sort(areas.begin(), areas.end(), before);
    QVector<Difference> out;
    out.reserve(words.size() + areas.size());
    qsizetype next = 0;
    for (const Difference &word : words) {
        // At equal height the word goes first: areas at 50 and 200 with words at 100 and 200 give
        // area 50, word 100, word 200, area 200.
        while (next < areas.size() && before(areas[next], word))
            out.append(areas[next++]);
        out.append(word);
    }
    while (next < areas.size())
        out.append(areas[next++]);
    return out;
}

} // namespace tandrel::diff
