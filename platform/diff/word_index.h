// The words of a document as integers: one dictionary maps each distinct word to a number, so
// that a long document costs a few bytes per word and two words compare as two integers.
#pragma once

#include <QHash>
#include <QRectF>
#include <QString>

#include "platform/pdf/text_format.h"

#include <unordered_map>
#include <vector>

namespace tandrel::diff {

class WordDictionary
{
public:
    int intern(const QString &word);
    const QString &text(int id) const { return texts_[size_t(id)]; }
    int size() const { return int(texts_.size()); }

private:
    QHash<QString, int> ids_;
    std::vector<QString> texts_;
};

// Page points as displayed (top-left origin, y down), kept as floats.
struct WordBox
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QRectF rect() const { return QRectF(QPointF(x0, y0), QPointF(x1, y1)); }
    static WordBox from(const QRectF &r)
    {
        return {float(r.left()), float(r.top()), float(r.right()), float(r.bottom())};
    }
};

// A word's format as a key of the word dictionary (it never equals a word), and back.
QString formatKey(const pdf::TextFormat &format);
pdf::TextFormat formatFromKey(const QString &key);
// Whether two formats look alike: the same font, weight and colour, sizes within a quarter
// point.
bool sameFormat(const pdf::TextFormat &a, const pdf::TextFormat &b);

struct DocumentWordIndex
{
    std::vector<int> ids;
    std::vector<WordBox> boxes;
    // How each word is set, as an id of the same dictionary (see formatKey()); may be empty
    // when words were given without it.
    std::vector<int> formats;
    // Per word: read from its page's picture (OCR); may be empty when none was.
    std::vector<bool> fromImage;
    // The second box of a word joined over a line break, by word index.
    std::unordered_map<int, WordBox> tails;
    // pageStarts[p] is the index of page p's first word; one more entry than pages.
    std::vector<int> pageStarts{0};
    std::vector<float> pageHeights;
    // The document's page number of page 0 here, when this holds a stretch of its pages.
    int firstPage = 0;

    int pageCount() const { return int(pageStarts.size()) - 1; }
    int wordCount() const { return int(ids.size()); }
    // The 0-based page that holds word `index`.
    int pageOf(int index) const;
    // Renumbers the ids through `map` (an id of this index to one of another dictionary).
    void renumber(const std::vector<int> &map);
};

} // namespace tandrel::diff
