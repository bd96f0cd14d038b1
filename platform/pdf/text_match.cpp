#include "platform/pdf/text_match.h"

namespace tandrel::pdf {

namespace {

constexpr char32_t kCombiningDotAbove = 0x0307;

bool isMark(QChar c)
{
    const QChar::Category cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining ||
           cat == QChar::Mark_Enclosing;
}

bool isSpace(char32_t c)
{
    return QChar::isSpace(c) || c == 0x200B; // zero-width space separates words too
}

} // namespace

TextMatcher::TextMatcher(const QString &query, FindOptions options)
    : query_(fold(query, options)), options_(options)
{
    if (query_.trimmed().isEmpty())
        query_.clear();
}

QString TextMatcher::fold(const QString &text, FindOptions options, QVector<int> *sourceIndex)
{
    QString out;
    out.reserve(text.size());
    if (sourceIndex) {
        sourceIndex->clear();
        sourceIndex->reserve(text.size());
    }
    auto put = [&](const QString &piece, int from) {
        out.append(piece);
        if (sourceIndex)
            for (qsizetype k = 0; k < piece.size(); ++k)
                sourceIndex->append(from);
    };
    auto putChar = [&](QChar c, int from) {
        out.append(c);
        if (sourceIndex)
            sourceIndex->append(from);
    };
    bool lastWasCapitalI = false; // I or İ, so that a decomposed İ (I + dot above) folds whole
    for (int i = 0; i < text.size();) {
        const int from = i;
        char32_t c = text.at(i).unicode();
        // Most text is ASCII: folded here without the Unicode tables.
        if (c < 0x80 && c != U'I' && !isSpace(c)) {
            ++i;
            if (!options.matchCase && c >= U'A' && c <= U'Z')
                c += 0x20;
            putChar(QChar(c), from);
            lastWasCapitalI = false;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            ++i;
        }
        const bool capitalI = (c == U'I' || c == 0x0130);
        if (isSpace(c)) {
            if (!out.endsWith(QLatin1Char(' ')))
                putChar(QLatin1Char(' '), from);
        } else if (c == 0x00AD) {
            // A soft hyphen is invisible unless a line breaks there.
        } else if (c >= 0xFB00 && c <= 0xFB06) {
            // Ligatures as their letters: "ﬁ" is "fi" to every reader.
            QString letters = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
            put(options.matchCase ? letters : letters.toCaseFolded(), from);
        } else if (options.matchCase) {
            put(QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D), from);
        } else if (c == kCombiningDotAbove && lastWasCapitalI) {
            // The dot of a decomposed İ: the letter before it already folded to i.
        } else if (c == 0x0130) {
            put(QStringLiteral("i"), from);
        } else if (c == U'I') {
            putChar(options.matchCase ? QChar(u'I')
                    : options.turkish ? QChar(0x0131)
                                      : QChar(u'i'),
                    from);
        } else if (c == 0x00DF || c == 0x1E9E) {
            put(QStringLiteral("ss"), from);
        } else {
            put(QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toCaseFolded(),
                from);
        }
        lastWasCapitalI = capitalI && !options.matchCase;
    }
    // Turkish decomposed İ (I + dot above) in a Turkish text must fold to i, not ı: fixed up
    // here, because the I was folded before the dot was seen.
    if (options.turkish && !options.matchCase) {
        for (int k = 1; k < text.size(); ++k) {
            if (text.at(k).unicode() == kCombiningDotAbove && text.at(k - 1) == QLatin1Char('I')) {
                const int at = sourceIndex ? int(sourceIndex->indexOf(k - 1)) : -1;
                if (at >= 0)
                    out[at] = QLatin1Char('i');
            }
        }
    }
    return out;
}

QVector<TextMatcher::Range> TextMatcher::matches(const QString &text) const
{
    QVector<Range> result;
    if (query_.isEmpty() || text.isEmpty())
        return result;
    QVector<int> source;
    const QString folded = fold(text, options_, &source);
    const qsizetype n = folded.size();
    const qsizetype length = query_.size();
    qsizetype at = folded.indexOf(query_, 0, Qt::CaseSensitive);
    while (at >= 0) {
        const qsizetype end = at + length;
        // A match starts and ends on whole letters of the text: "s" does not find half of
        // "ß", and "e" finds neither "é" nor "e" followed by a combining accent.
        const bool wholeStart = at == 0 || source[at - 1] != source[at];
        const bool wholeEnd = end == n || (source[end] != source[end - 1] && !isMark(folded[end]));
        if (wholeStart && wholeEnd) {
            const int last = source[end - 1];
            int stop = end < n ? source[end] : int(text.size());
            // Trailing units of the last letter (a surrogate pair) belong to the match.
            stop = std::max(stop, last + 1);
            result.append({source[at], stop});
            at = folded.indexOf(query_, end, Qt::CaseSensitive);
        } else {
            at = folded.indexOf(query_, at + 1, Qt::CaseSensitive);
        }
    }
    return result;
}

} // namespace tandrel::pdf
