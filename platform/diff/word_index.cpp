/*
 * Interns strings to dense ids, finds the page of a word by binary search over page starts, and
 * packs a text format into a string that can be interned like a word. Both word ids and format ids
 * therefore go through one map when renumbered.
 */
#include "platform/diff/word_index.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tandrel::diff {

int WordDictionary::intern(const QString &word)
{
    if (const auto it = ids_.constFind(word); it != ids_.constEnd())
        return it.value();
    const int id = int(texts_.size());
    ids_.insert(word, id);
    texts_.push_back(word);
    return id;
}

int DocumentWordIndex::pageOf(int index) const
{
    // The last page starting at or before the index wins, which skips empty pages: with starts {0,
    // 3, 3, 7}, index 3 gives page 2. Index 7, past the end, is clamped to page 2.
    const auto it = std::upper_bound(pageStarts.begin(), pageStarts.end(), index);
    return std::clamp(int(it - pageStarts.begin()) - 1, 0, std::max(0, pageCount() - 1));
}

void DocumentWordIndex::renumber(const std::vector<int> &map)
{
    for (int &id : ids)
        id = map[size_t(id)];
    for (int &id : formats)
        id = map[size_t(id)];
}

namespace {
// Words never hold this control character, so no key equals a word.
constexpr QChar kKeySeparator(0x1f);
} // namespace

QString formatKey(const pdf::TextFormat &format)
{
    return kKeySeparator + format.font + kKeySeparator + (format.bold ? u'b' : u'r') +
           kKeySeparator + QString::number(format.size, 'f', 1) + kKeySeparator +
           QString::number(format.color, 16);
}

pdf::TextFormat formatFromKey(const QString &key)
{
    const QStringList parts = key.split(kKeySeparator);
    pdf::TextFormat format;
    // The leading separator makes an empty first part before the four fields; any other count
    // yields the default format.
    if (parts.size() != 5)
        return format;
    format.font = parts[1];
    format.bold = parts[2] == QLatin1String("b");
    format.size = parts[3].toDouble();
    format.color = QRgb(parts[4].toUInt(nullptr, 16));
    return format;
}

bool sameFormat(const pdf::TextFormat &a, const pdf::TextFormat &b)
{
    return a.font == b.font && a.bold == b.bold && a.color == b.color &&
           std::abs(a.size - b.size) < 0.25;
}

} // namespace tandrel::diff
