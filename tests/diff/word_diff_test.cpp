#include "platform/diff/word_diff.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using tandrel::diff::DiffLimits;
using tandrel::diff::diffWords;
using tandrel::diff::Hunk;

Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<Hunk>)

namespace {

// Words as letters: "abc" is three words.
std::vector<int> words(const char *letters)
{
    std::vector<int> out;
    for (const char *c = letters; *c; ++c)
        out.push_back(*c - 'a');
    return out;
}

// The fewest words deleted plus inserted, by dynamic programming.
int editDistance(const std::vector<int> &a, const std::vector<int> &b)
{
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            lcs[i][j] = a[i - 1] == b[j - 1] ? lcs[i - 1][j - 1] + 1
                                             : std::max(lcs[i - 1][j], lcs[i][j - 1]);
    return int(a.size() + b.size()) - 2 * lcs[a.size()][b.size()];
}

// Hunks in order, separated by equal words, that turn `a` into `b`; returns their cost.
int checkHunks(const std::vector<int> &a, const std::vector<int> &b, const std::vector<Hunk> &hunks)
{
    int i = 0, j = 0, cost = 0;
    for (const Hunk &h : hunks) {
        if (h.a0 - i != h.b0 - j || h.a0 < i || h.a0 > h.a1 || h.b0 > h.b1)
            return -1;
        if ((h.a0 == h.a1 && h.b0 == h.b1) ||
            ((i > 0 || j > 0) && h.a0 == i && h.b0 == j && &h != &hunks.front()))
            return -1; // empty, or touching the previous hunk
        for (; i < h.a0; ++i, ++j)
            if (a[size_t(i)] != b[size_t(j)])
                return -1;
        cost += (h.a1 - h.a0) + (h.b1 - h.b0);
        i = h.a1;
        j = h.b1;
    }
    if (int(a.size()) - i != int(b.size()) - j)
        return -1;
    for (; i < int(a.size()); ++i, ++j)
        if (a[size_t(i)] != b[size_t(j)])
            return -1;
    return cost;
}

} // namespace

class WordDiffTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsTheHunks_data()
    {
        QTest::addColumn<std::vector<int>>("a");
        QTest::addColumn<std::vector<int>>("b");
        QTest::addColumn<std::vector<Hunk>>("expected");
        QTest::newRow("same") << words("abcdef") << words("abcdef") << std::vector<Hunk>{};
        QTest::newRow("both empty") << words("") << words("") << std::vector<Hunk>{};
        QTest::newRow("first empty") << words("") << words("ab") << std::vector<Hunk>{{0, 0, 0, 2}};
        QTest::newRow("second empty")
            << words("ab") << words("") << std::vector<Hunk>{{0, 2, 0, 0}};
        QTest::newRow("one changed")
            << words("abcde") << words("abxde") << std::vector<Hunk>{{2, 3, 2, 3}};
        QTest::newRow("removed run")
            << words("abcdefgh") << words("abgh") << std::vector<Hunk>{{2, 6, 2, 2}};
        QTest::newRow("inserted at start")
            << words("cde") << words("abcde") << std::vector<Hunk>{{0, 0, 0, 2}};
        QTest::newRow("inserted at end")
            << words("abc") << words("abcxy") << std::vector<Hunk>{{3, 3, 3, 5}};
        // Repeated words only: no anchor, the exact alignment decides.
        QTest::newRow("repeats") << words("aabaab") << words("aaabab")
                                 << std::vector<Hunk>{{2, 3, 2, 2}, {4, 4, 3, 4}};
        // A duplicated stretch is one insertion, not a change of everything after it.
        QTest::newRow("duplicated")
            << words("pqrstu") << words("pqrsqrstu") << std::vector<Hunk>{{4, 4, 4, 7}};
        // A moved word: kept where the longest ordered run of anchors keeps it.
        QTest::newRow("moved") << words("abcdefg") << words("bcdefag")
                               << std::vector<Hunk>{{0, 1, 0, 0}, {6, 6, 5, 6}};
    }
    void findsTheHunks()
    {
        QFETCH(std::vector<int>, a);
        QFETCH(std::vector<int>, b);
        QFETCH(std::vector<Hunk>, expected);
        // Through the anchors, as long documents are aligned.
        DiffLimits anchored;
        anchored.exactBelow = 0;
        const std::vector<Hunk> hunks = diffWords(a, b, 26, nullptr, anchored);
        QCOMPARE(checkHunks(a, b, hunks), editDistance(a, b));
        QCOMPARE(hunks, expected);
    }

    // Random revisions over a small vocabulary (many repeats) and a large one (many unique
    // words): the hunks always rebuild the second sequence; aligned exactly, the cost is the
    // least possible.
    void rebuildsRandomRevisions_data()
    {
        QTest::addColumn<int>("vocabulary");
        QTest::addColumn<int>("exactBelow");
        QTest::newRow("exact, repeats") << 3 << DiffLimits{}.exactBelow;
        QTest::newRow("exact, mostly unique") << 5000 << DiffLimits{}.exactBelow;
        QTest::newRow("anchored, repeats") << 3 << 0;
        QTest::newRow("anchored, mixed") << 40 << 0;
        QTest::newRow("anchored, mostly unique") << 5000 << 0;
    }
    void rebuildsRandomRevisions()
    {
        QFETCH(int, vocabulary);
        QFETCH(int, exactBelow);
        DiffLimits limits;
        limits.exactBelow = exactBelow;
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            std::vector<int> a(size_t(random.bounded(60)));
            for (int &w : a)
                w = int(random.bounded(vocabulary));
            std::vector<int> b;
            for (int w : a) {
                const int roll = int(random.bounded(10));
                if (roll == 0)
                    continue;
                if (roll == 1)
                    b.push_back(int(random.bounded(vocabulary)));
                b.push_back(w);
            }
            const std::vector<Hunk> hunks = diffWords(a, b, vocabulary, nullptr, limits);
            const int cost = checkHunks(a, b, hunks);
            QVERIFY2(cost >= 0, qPrintable(QStringLiteral("round %1").arg(round)));
            if (exactBelow > 0)
                QCOMPARE(cost, editDistance(a, b));
        }
    }

    // Past the cost cap a stretch is one replacement instead of an exact alignment.
    void capsTheCost()
    {
        std::vector<int> a, b;
        for (int i = 0; i < 400; ++i) {
            a.push_back(i % 2);
            b.push_back(i % 3 == 0 ? 1 : 0);
        }
        const std::vector<Hunk> capped = diffWords(a, b, 2, nullptr, DiffLimits{10, 1'000'000, 0});
        QVERIFY(checkHunks(a, b, capped) > editDistance(a, b));
        QCOMPARE(capped.size(), size_t(1));
        const std::vector<Hunk> exact = diffWords(a, b, 2);
        QCOMPARE(checkHunks(a, b, exact), editDistance(a, b));
    }

    void stopsWhenCancelled()
    {
        std::atomic<bool> cancel{true};
        QVERIFY(diffWords(words("abc"), words("abd"), 26, &cancel).empty());
    }
};

QTEST_GUILESS_MAIN(WordDiffTest)
#include "word_diff_test.moc"
