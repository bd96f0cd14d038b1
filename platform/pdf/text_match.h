// Matching of a find query against a page's text, independent of the engine.
#pragma once

#include <QString>
#include <QVector>

namespace tandrel::pdf {

struct FindOptions
{
    // Off: letters match in either case, and German ß matches "ss" (full case folding).
    bool matchCase = false;
    // The dotted and dotless i are two letters in Turkish (i/İ and ı/I). Off (any other
    // language): I, İ and i are one letter and ı a letter of its own, so "i" finds "Istanbul"
    // and "İstanbul" in a German text. On: I folds to ı and İ to i, so "i" finds i and İ only,
    // and "ı" finds ı and I.
    bool turkish = false;
};

// Finds a query in text the way a reader expects: whitespace runs (line breaks included)
// match one space, canonically equivalent spellings match (é precomposed or e + accent), and
// diacritics match as typed: "e" never finds "é", and a match never ends inside a letter.
class TextMatcher
{
public:
    TextMatcher() = default;
    TextMatcher(const QString &query, FindOptions options);

    bool isEmpty() const { return query_.isEmpty(); }
    FindOptions options() const { return options_; }

    struct Range
    {
        int start = 0; // UTF-16 index into the searched text
        int end = 0;   // one past the last unit of the match
    };
    // Every match in `text`, in order and not overlapping.
    QVector<Range> matches(const QString &text) const;

    // `text` as it is compared; `sourceIndex` (optional) receives, for every unit of the
    // result, the index of the unit of `text` that it came from.
    static QString fold(const QString &text, FindOptions options,
                        QVector<int> *sourceIndex = nullptr);

private:
    QString query_; // folded
    FindOptions options_;
};

} // namespace tandrel::pdf
