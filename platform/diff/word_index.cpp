/*
 * Numbers distinct words in order of first appearance and finds the page of a word.
 */
#include "platform/diff/word_index.h"

#include <algorithm>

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
    // With page starts 0, 5, 5, 9, word 5 is on page 2: upper_bound skips the empty page 1.
    const auto it = std::upper_bound(pageStarts.begin(), pageStarts.end(), index);
    return std::clamp(int(it - pageStarts.begin()) - 1, 0, std::max(0, pageCount() - 1));
}

void DocumentWordIndex::renumber(const std::vector<int> &map)
{
    for (int &id : ids)
        id = map[size_t(id)];
}

} // namespace tandrel::diff
