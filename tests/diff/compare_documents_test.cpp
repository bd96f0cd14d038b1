#include "platform/diff/compare_documents.h"
#include "platform/diff/document_comparison.h"
#include "platform/pdf/pdf_document.h"
#include "tests/common/test_wait.h"
#include "tests/pdf/pdf_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tandrel::diff;
using namespace tandrel::pdf;
using namespace tandrel::pdf::testing;

namespace {

// Running prose of common words with rare ones (one word in `rareOneIn`), as real pages have:
// 24 lines of 8 words.
QVector<QStringList> document(int pages, int rareOneIn = 6)
{
    static const QStringList common = {"the",   "of",  "and",  "a",   "to",   "in",   "is",
                                       "that",  "for", "it",   "as",  "with", "was",  "on",
                                       "be",    "by",  "this", "are", "or",   "from", "at",
                                       "which", "an",  "not",  "page"};
    QRandomGenerator random(11);
    QVector<QStringList> out;
    for (int p = 0; p < pages; ++p) {
        QStringList lines;
        for (int l = 0; l < 24; ++l) {
            QStringList line;
            for (int w = 0; w < 8; ++w)
                line.append(random.bounded(rareOneIn) == 0
                                ? QStringLiteral("term%1").arg(random.bounded(5000))
                                : common[int(random.bounded(common.size()))]);
            lines.append(line.join(QLatin1Char(' ')));
        }
        out.append(lines);
    }
    return out;
}

// One line of 11 pt words, for setting some of them otherwise.
QVector<FixtureWord> formattedLine()
{
    QVector<FixtureWord> words;
    double x = 72;
    for (const char *word : {"the", "drawing", "valve", "with", "its", "flange"}) {
        words.append({QString::fromLatin1(word), QPointF(x, 700), 11});
        x += 9 * double(qstrlen(word)) + 6;
    }
    return words;
}

ComparisonResult compare(const QByteArray &a, const QByteArray &b)
{
    auto first = PdfDocument::open(a);
    auto second = PdfDocument::open(b);
    std::optional<ComparisonResult> result = compareDocuments(*first, *second);
    if (!result)
        qFatal("no result");
    return std::move(*result);
}

struct Expected
{
    DifferenceKind kind;
    int firstPage;
    int secondPage;
    QString firstText;
    QString secondText;
};

} // namespace

Q_DECLARE_METATYPE(QVector<QStringList>)
Q_DECLARE_METATYPE(QVector<Expected>)
Q_DECLARE_METATYPE(QVector<FixtureWord>)

class CompareDocumentsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Revisions as real ones differ: each real change is found once, at its pages in both
    // documents, and nothing where the text is the same.
    void findsTheChanges_data()
    {
        QTest::addColumn<QVector<QStringList>>("first");
        QTest::addColumn<QVector<QStringList>>("second");
        QTest::addColumn<QVector<Expected>>("expected");
        const QVector<QStringList> base = document(6);
        const QString line = QStringLiteral("unusual inserted paragraph words here");

        QTest::newRow("itself") << base << base << QVector<Expected>{};

        QVector<QStringList> changed = base;
        QStringList words = changed[2][5].split(' ');
        const QString old = words[3];
        words[3] = QStringLiteral("replacement");
        changed[2][5] = words.join(' ');
        QTest::newRow("word changed")
            << base << changed
            << QVector<Expected>{{DifferenceKind::Changed, 2, 2, old, "replacement"}};

        QVector<QStringList> removed = base;
        removed.remove(2, 2);
        QTest::newRow("pages removed")
            << base << removed
            << QVector<Expected>{
                   {DifferenceKind::Deleted, 2, 2, (base[2] + base[3]).join(' '), {}}};

        QVector<QStringList> duplicated = base;
        duplicated.insert(4, base[3]);
        QTest::newRow("page duplicated")
            << base << duplicated
            << QVector<Expected>{{DifferenceKind::Inserted, 4, 4, {}, base[3].join(' ')}};

        QVector<QStringList> inserted = base;
        inserted[1].insert(10, line);
        inserted[1].removeLast(); // the page's last line moves to nothing: a second change
        QTest::newRow("paragraph inserted")
            << base << inserted
            << QVector<Expected>{{DifferenceKind::Inserted, 1, 1, {}, line},
                                 {DifferenceKind::Deleted, 1, 2, base[1].last(), {}}};

        QVector<QStringList> blank = base;
        blank.insert(3, QStringList{});
        QTest::newRow("blank page added") << base << blank << QVector<Expected>{};

        QVector<QStringList> hyphenated = base;
        hyphenated[0][0] = QStringLiteral("Infor-");
        hyphenated[0][1] = QStringLiteral("mation ") + base[0][1];
        QVector<QStringList> joined = base;
        joined[0][0] = QStringLiteral("Information");
        QTest::newRow("hyphenated across lines") << joined << hyphenated << QVector<Expected>{};

        const QVector<QStringList> prose{germanAndTurkishLines(), base[0]};
        QVector<QStringList> prose2 = prose;
        prose2[0][1].replace(QStringLiteral("Größere"), QStringLiteral("Kleinere"));
        prose2[0][3].replace(QStringLiteral("ışığı"), QStringLiteral("ışıkları"));
        QTest::newRow("German and Turkish")
            << prose << prose2
            << QVector<Expected>{{DifferenceKind::Changed, 0, 0, "Größere", "Kleinere"},
                                 {DifferenceKind::Changed, 0, 0, "ışığı,", "ışıkları,"}};
    }
    void findsTheChanges()
    {
        QFETCH(QVector<QStringList>, first);
        QFETCH(QVector<QStringList>, second);
        QFETCH(QVector<Expected>, expected);
        const ComparisonResult result = compare(textPdf(first), textPdf(second));
        QCOMPARE(result.firstPageCount, first.size());
        QCOMPARE(result.secondPageCount, second.size());
        QCOMPARE(result.differences.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const Difference &d = result.differences[i];
            const Expected &e = expected[i];
            QCOMPARE(d.kind, e.kind);
            QCOMPARE(d.first.page, e.firstPage);
            QCOMPARE(d.second.page, e.secondPage);
            QCOMPARE(d.first.text, e.firstText);
            QCOMPARE(d.second.text, e.secondText);
            QCOMPARE(d.first.boxes.isEmpty(), e.firstText.isEmpty());
            QCOMPARE(d.second.boxes.isEmpty(), e.secondText.isEmpty());
            for (const DifferenceBox &box : d.first.boxes + d.second.boxes)
                QVERIFY(box.rect.width() > 0 && box.rect.height() > 0);
        }
    }

    // The pages follow the shared words; the position map keeps the panels on the same text
    // across removed pages and holds still over them.
    void alignsPagesAndPositions()
    {
        const QVector<QStringList> base = document(6);
        QVector<QStringList> removed = base;
        removed.remove(1, 2);
        const ComparisonResult r = compare(textPdf(base), textPdf(removed));
        QCOMPARE(r.firstToSecondPage, (QVector<int>{0, -1, -1, 1, 2, 3}));
        QCOMPARE(r.secondToFirstPage, (QVector<int>{0, 3, 4, 5}));
        // A line of page 5 of the first is the same line of page 3 of the second.
        const DocumentPosition p = r.positions.toSecond({4, 300});
        QCOMPARE(p.page, 2);
        QVERIFY2(std::abs(p.y - 300) < 15, qPrintable(QString::number(p.y)));
        const DocumentPosition back = r.positions.toFirst(p);
        QCOMPARE(back.page, 4);
        QVERIFY(std::abs(back.y - 300) < 15);
        // Across the removed pages the second stays near the end of its first page.
        const DocumentPosition held = r.positions.toSecond({2, 400});
        QVERIFY(held.page == 0 || (held.page == 1 && held.y < 100));
        // Each step down the first never moves the second up.
        DocumentPosition last{0, 0};
        for (int page = 0; page < 6; ++page)
            for (double y = 0; y < 792; y += 50) {
                const DocumentPosition q = r.positions.toSecond({page, y});
                QVERIFY(q.page > last.page || (q.page == last.page && q.y >= last.y - 1e-6));
                last = q;
            }
    }

    // Checked against an independent reader: pages taken out with qpdf are reported once, as
    // the words pdftotext reads from them.
    void removedPagesMatchAnIndependentReader()
    {
        const QString qpdf = QStandardPaths::findExecutable("qpdf");
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (qpdf.isEmpty() || pdftotext.isEmpty())
            QSKIP("qpdf or pdftotext is not installed");
        QTemporaryDir dir;
        const QString in = dir.filePath("in.pdf"), out = dir.filePath("out.pdf");
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(textPdf(document(7)));
        f.close();
        QCOMPARE(QProcess::execute(qpdf, {"--empty", "--pages", in, "1-3,6-z", "--", out}), 0);
        QProcess reader;
        reader.start(pdftotext, {"-f", "4", "-l", "5", in, "-"});
        QVERIFY(reader.waitForFinished());
        const QString expected = QString::fromUtf8(reader.readAllStandardOutput()).simplified();
        QFile o(out);
        QVERIFY(o.open(QIODevice::ReadOnly));
        QFile i(in);
        QVERIFY(i.open(QIODevice::ReadOnly));
        const ComparisonResult r = compare(i.readAll(), o.readAll());
        QCOMPARE(r.differences.size(), 1);
        QCOMPARE(r.differences[0].kind, DifferenceKind::Deleted);
        QCOMPARE(r.differences[0].first.page, 3);
        QCOMPARE(r.differences[0].first.text, expected);
    }

    // Compared window by window, with the focus pages first: the result is the whole-document
    // one; what is known on the way lies where the whole document's differences are, and the
    // last report holds them all. Where text was removed or repeated next to words it shares
    // by chance, several alignments are equally good and which one wins depends on where the
    // aligned stretch ends: there the reports may cut the same words into other pieces. Windows of
    // one and three pages, cut right at what is read and well before it, so that changes fall on
    // the windows' edges.
    void windowsAgreeWithTheWholeDocument_data()
    {
        QTest::addColumn<QVector<QStringList>>("first");
        QTest::addColumn<QVector<QStringList>>("second");
        QTest::addColumn<bool>("samePieces");
        // Text where few common words follow each other: where several alignments are equally
        // good (a page of only common words duplicated), which one wins depends on where the
        // aligned stretch ends, and the windows end elsewhere than the whole document.
        const QVector<QStringList> base = document(12, 2);
        const auto changeWord = [](QVector<QStringList> pages, int page, int line, int word) {
            if (line < 0)
                line += pages[page].size();
            QStringList words = pages[page][line].split(' ');
            words[(word + words.size()) % words.size()] = QStringLiteral("edited%1").arg(page);
            pages[page][line] = words.join(' ');
            return pages;
        };
        QTest::newRow("itself") << base << base << true;
        QTest::newRow("words changed")
            << base << changeWord(changeWord(base, 2, 5, 3), 9, 20, 1) << true;
        // The last word of one page and the first of the next: one change across the edge.
        QTest::newRow("change across pages")
            << base << changeWord(changeWord(base, 3, -1, -1), 4, 0, 0) << true;
        QVector<QStringList> edges = base;
        for (int p = 0; p < 12; ++p)
            edges = changeWord(changeWord(edges, p, 0, 0), p, -1, -1);
        QTest::newRow("every page's edges") << base << edges << true;
        QVector<QStringList> removed = base;
        removed.remove(4, 3);
        QTest::newRow("pages removed") << base << changeWord(removed, 6, 2, 2) << false;
        QTest::newRow("pages inserted") << removed << base << false;
        QVector<QStringList> duplicated = base;
        duplicated.insert(6, base[5]);
        duplicated.insert(2, base[1]);
        QTest::newRow("pages duplicated") << base << duplicated << false;
        QVector<QStringList> fresh = base;
        fresh.insert(8, document(14, 2)[13]);
        fresh[8][0] = QStringLiteral("an entirely new page begins here");
        QTest::newRow("new page and a change") << base << changeWord(fresh, 1, 1, 1) << true;
        QTest::newRow("first and last pages removed")
            << base << QVector<QStringList>(base.begin() + 1, base.end() - 1) << true;
    }
    void windowsAgreeWithTheWholeDocument()
    {
        QFETCH(QVector<QStringList>, first);
        QFETCH(QVector<QStringList>, second);
        QFETCH(bool, samePieces);
        auto a = PdfDocument::open(textPdf(first));
        auto b = PdfDocument::open(textPdf(second));
        const std::optional<ComparisonResult> whole = compareDocuments(*a, *b);
        QVERIFY(whole);
        const auto described = [](const Difference &d) {
            return QStringLiteral("%1 %2:%3 \"%4\" %5:%6 \"%7\"")
                .arg(int(d.kind))
                .arg(d.first.page)
                .arg(d.first.at.top())
                .arg(d.first.text)
                .arg(d.second.page)
                .arg(d.second.at.top())
                .arg(d.second.text);
        };
        // Two differences lie at the same place when a box (or the mark where words would go)
        // of one meets one of the other on the same page of the same document.
        const auto overlap = [](const Difference &x, const Difference &y) {
            const auto places = [](const DifferenceSide &s) {
                QVector<DifferenceBox> out = s.boxes;
                if (out.isEmpty())
                    out.append({s.page, s.at});
                return out;
            };
            for (bool first : {true, false})
                for (const DifferenceBox &p : places(first ? x.first : x.second))
                    for (const DifferenceBox &q : places(first ? y.first : y.second))
                        if (p.page == q.page &&
                            p.rect.adjusted(-2, -2, 2, 2).intersects(q.rect.adjusted(-2, -2, 2, 2)))
                            return true;
            return false;
        };
        QStringList expected;
        for (const Difference &d : whole->differences)
            expected.append(described(d));

        for (const int windowPages : {1, 3})
            for (const int margin : {150, 400}) {
                const QString where =
                    QStringLiteral("window %1, margin %2").arg(windowPages).arg(margin);
                WindowOptions options;
                options.windowPages = windowPages;
                options.marginWords = margin;
                options.focus = {5, 8, 5, 8};
                options.secondFromCopy = margin > 0;
                QVector<QStringList> reports;
                QVector<QVector<Difference>> known;
                const std::optional<ComparisonResult> r = compareDocumentsInWindows(
                    *a, *b, options, nullptr, {}, [&](const ComparisonResult &soFar) {
                        QStringList list;
                        for (const Difference &d : soFar.differences)
                            list.append(described(d));
                        reports.append(list);
                        known.append(soFar.differences);
                    });
                QVERIFY(r);
                QStringList got;
                for (const Difference &d : r->differences)
                    got.append(described(d));
                QCOMPARE(got, expected);
                QCOMPARE(r->firstToSecondPage, whole->firstToSecondPage);
                QCOMPARE(r->secondToFirstPage, whole->secondToFirstPage);
                QCOMPARE(r->positions.pointCount(), whole->positions.pointCount());
                QVERIFY2(!reports.isEmpty(), qPrintable(where));
                if (samePieces) {
                    QCOMPARE(reports.back().join('\n'), expected.join('\n'));
                    for (const QStringList &report : reports)
                        for (const QString &d : report)
                            QVERIFY2(expected.contains(d), qPrintable(where + ": " + d));
                }
                for (const QVector<Difference> &report : known)
                    for (const Difference &d : report)
                        QVERIFY2(std::any_of(whole->differences.begin(), whole->differences.end(),
                                             [&](const Difference &w) { return overlap(d, w); }),
                                 qPrintable(where + ": " + described(d)));
            }
    }

    // The focus pages are aligned before any window from the start: their difference is
    // reported first, the early one only later.
    void focusPagesComeFirst()
    {
        const QVector<QStringList> base = document(40);
        QVector<QStringList> changed = base;
        changed[30][10] = QStringLiteral("a line nobody wrote before");
        changed[2][3] = QStringLiteral("an early line nobody wrote");
        auto a = PdfDocument::open(textPdf(base));
        auto b = PdfDocument::open(textPdf(changed));
        WindowOptions options;
        options.focus = {29, 32, 29, 32};
        QVector<QVector<int>> reports; // pages of each report's differences
        const std::optional<ComparisonResult> r = compareDocumentsInWindows(
            *a, *b, options, nullptr, {}, [&](const ComparisonResult &known) {
                QVector<int> pages;
                for (const Difference &d : known.differences)
                    pages.append(d.first.page);
                reports.append(pages);
            });
        QVERIFY(r);
        QCOMPARE(r->differences.size(), 2);
        QVERIFY(reports.size() >= 2);
        QCOMPARE(reports.front(), QVector<int>{30});
        QCOMPARE(reports.back(), (QVector<int>{2, 30}));
    }

    // With the page shown named, it and its neighbours are compared before the rest of the
    // focus, and changes a few words apart there count, as they do in the whole document.
    void pagesShownComeBeforeTheFocus()
    {
        const QVector<QStringList> base = document(40);
        QVector<QStringList> changed = base;
        changed[30][10] = QStringLiteral("a line nobody wrote before");
        changed[30][11] = QStringLiteral("and another one right after");
        changed[35][5] = QStringLiteral("further on in the focus");
        auto a = PdfDocument::open(textPdf(base));
        auto b = PdfDocument::open(textPdf(changed));
        WindowOptions options;
        options.focus = {22, 43, 22, 43, 30, 30};
        QVector<QVector<int>> reports;
        const std::optional<ComparisonResult> r = compareDocumentsInWindows(
            *a, *b, options, nullptr, {}, [&](const ComparisonResult &known) {
                QVector<int> pages;
                for (const Difference &d : known.differences)
                    pages.append(d.first.page);
                reports.append(pages);
            });
        QVERIFY(r);
        QCOMPARE(r->differences.size(), 3);
        QVERIFY(reports.size() >= 2);
        QCOMPARE(reports[0], (QVector<int>{30, 30}));
        QCOMPARE(reports[1], (QVector<int>{30, 30, 35}));
    }

    // In the background: the result arrives on the UI thread; a cancelled or destroyed
    // comparison reports nothing; a closed document is a failure with the engine's text.
    void runsInTheBackground()
    {
        auto first = PdfDocument::open(textPdf(document(3)));
        QVector<QStringList> changed = document(3);
        changed[1][0] = QStringLiteral("brand new line");
        auto second = PdfDocument::open(textPdf(changed));

        DocumentComparison comparison;
        comparison.setProgressInterval(0);
        QSignalSpy finished(&comparison, &DocumentComparison::finished);
        QSignalSpy progress(&comparison, &DocumentComparison::progress);
        comparison.start(first, second);
        QVERIFY(comparison.isRunning());
        TRY_COMPARE(finished.size(), 1);
        QVERIFY(!comparison.isRunning());
        const auto result =
            finished[0][0].value<std::shared_ptr<const tandrel::diff::ComparisonResult>>();
        QCOMPARE(result->differences.size(), 1);
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.back()[0].toInt(), 6);

        // The cancelled run never reports; the next one reports once.
        comparison.start(first, second);
        comparison.cancel();
        QVERIFY(!comparison.isRunning());
        comparison.start(first, second);
        TRY_COMPARE(finished.size(), 2);
        {
            DocumentComparison destroyed;
            destroyed.start(first, second);
        }

        QSignalSpy failed(&comparison, &DocumentComparison::failed);
        second->close();
        comparison.start(first, second);
        TRY_COMPARE(failed.size(), 1);
        QVERIFY(!failed[0][0].toString().isEmpty());
        QCOMPARE(finished.size(), 2);
    }

    // A windowed run ended while both documents are still being read, by the caller or by a
    // document closed under its reader: no result, the engine's error for the closed document,
    // and the run returns only once its readers are done with its state.
    void aWindowedRunEndsWhileReading_data()
    {
        QTest::addColumn<bool>("closeDocument");
        QTest::newRow("cancelled") << false;
        QTest::newRow("document closed") << true;
    }
    void aWindowedRunEndsWhileReading()
    {
        QFETCH(bool, closeDocument);
        auto a = PdfDocument::open(textPdf(document(30)));
        auto b = PdfDocument::open(textPdf(document(30)));
        WindowOptions options;
        options.windowPages = 4;
        std::atomic<bool> cancel{false};
        const auto progress = [&](int read, int) {
            if (read != 6)
                return;
            if (closeDocument)
                b->close();
            else
                cancel = true;
        };
        bool threw = false;
        std::optional<ComparisonResult> result;
        try {
            result = compareDocumentsInWindows(*a, *b, options, &cancel, progress);
        } catch (const PdfError &) {
            threw = true;
        }
        QCOMPARE(threw, closeDocument);
        QVERIFY(!result);
    }

    // The same words set in another font, weight, size or colour: one difference of their own
    // kind per run, saying what changed, in reading order with the changed words; the word
    // comparison itself sees no change there.
    void formattingChangesAreTheirOwnKind_data()
    {
        QTest::addColumn<QVector<FixtureWord>>("second");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("weight");
        QTest::addColumn<bool>("size");
        QTest::addColumn<bool>("color");

        const QVector<FixtureWord> plain = formattedLine();
        QVector<FixtureWord> bold = plain;
        bold[2].bold = bold[3].bold = true;
        QTest::newRow("two words bold") << bold << "valve with"
                                        << "Helvetica-Bold" << true << false << false;
        QVector<FixtureWord> red = plain;
        red[4].color = qRgb(255, 0, 0);
        QTest::newRow("a word red") << red << "its" << QString() << false << false << true;
        QVector<FixtureWord> larger = plain;
        larger[1].fontSize = 14;
        QTest::newRow("a word larger")
            << larger << "drawing" << QString() << false << true << false;
        QVector<FixtureWord> same = plain;
        same[1].fontSize += 0.1; // rounding of the size the text layer gives
        QTest::newRow("unchanged") << same << QString() << QString() << false << false << false;
    }
    void formattingChangesAreTheirOwnKind()
    {
        QFETCH(QVector<FixtureWord>, second);
        QFETCH(QString, words);
        QFETCH(QString, font);
        QFETCH(bool, weight);
        QFETCH(bool, size);
        QFETCH(bool, color);

        FixturePage a, b;
        a.words = formattedLine();
        b.words = second;
        // A changed word further on: the formatting comes first, the change after it.
        a.words.append({QStringLiteral("before"), QPointF(72, 600), 11});
        b.words.append({QStringLiteral("after"), QPointF(72, 600), 11});
        const ComparisonResult result = compare(makePdf({a}), makePdf({b}));
        QCOMPARE(result.differences.size(), words.isEmpty() ? 1 : 2);
        QCOMPARE(result.differences.back().kind, DifferenceKind::Changed);
        if (words.isEmpty())
            return;
        const Difference &d = result.differences.front();
        QCOMPARE(d.kind, DifferenceKind::FormatChanged);
        QCOMPARE(d.first.text, words);
        QCOMPARE(d.second.text, words);
        QVERIFY(!d.first.boxes.isEmpty() && !d.second.boxes.isEmpty());
        const FormatAspects aspects = formatAspects(d.first.format, d.second.format);
        QCOMPARE(aspects.font, !font.isEmpty());
        if (!font.isEmpty()) {
            QCOMPARE(d.first.format.font, QStringLiteral("Helvetica"));
            QCOMPARE(d.second.format.font, font);
        }
        QCOMPARE(aspects.weight, weight);
        QCOMPARE(aspects.size, size);
        QCOMPARE(aspects.color, color);
        if (color)
            QCOMPARE(d.second.format.color & 0xffffff, QRgb(0xff0000));
    }

    // A text revision against its scan: the words read from the picture (handed to the
    // document as OCR would) compare as words, the difference says where they come from, and
    // their missing format is no change of formatting.
    void wordsReadFromAPictureCompareAsWords()
    {
        const auto text = PdfDocument::open(textPdf({{QStringLiteral("Total 1,000 units")}}));
        const auto scan = PdfDocument::open(makePdf({FixturePage{}}));
        QVector<PageWord> read = text->pageWords(0);
        read[1].text = QStringLiteral("1,900");
        for (PageWord &word : read)
            word.format = {}; // a picture tells no font
        scan->setImageWords(0, read);
        WindowOptions options;
        options.readScans = true;
        const auto result = compareDocumentsInWindows(*text, *scan, options);
        QVERIFY(result);
        QCOMPARE(result->differences.size(), 1);
        const Difference &d = result->differences.first();
        QCOMPARE(d.kind, DifferenceKind::Changed);
        QCOMPARE(d.second.text, QStringLiteral("1,900"));
        QVERIFY(!d.first.fromImage);
        QVERIFY(d.second.fromImage);
        QCOMPARE(d.second.boxes.first().rect, read[1].box);
    }

    // Two scans of one page can be read with a block in another place of the reading order:
    // words read from pictures on both sides, deleted here and inserted there on the same
    // page pair, are no difference. The same move in a text layer is one.
    void aBlockReadElsewhereInAScanIsNoChange_data()
    {
        QTest::addColumn<bool>("fromImage");
        QTest::addColumn<int>("differences");
        QTest::newRow("read from pictures") << true << 0;
        QTest::newRow("text layers") << false << 2;
    }
    void aBlockReadElsewhereInAScanIsNoChange()
    {
        QFETCH(bool, fromImage);
        QFETCH(int, differences);
        const QStringList lines{QStringLiteral("Contents of the manual page by page"),
                                QStringLiteral("1.1 1.2 1.3 1.4 1.5"),
                                QStringLiteral("and the rest of it is set here as before")};
        const QStringList moved{lines[0], lines[2], lines[1]};
        const auto a = PdfDocument::open(textPdf({lines}));
        const auto b = PdfDocument::open(textPdf({moved}));
        std::shared_ptr<PdfDocument> first = a, second = b;
        if (fromImage) {
            first = PdfDocument::open(makePdf({FixturePage{}}));
            second = PdfDocument::open(makePdf({FixturePage{}}));
            for (auto [from, to] : {std::pair{a, first}, std::pair{b, second}}) {
                QVector<PageWord> read = from->pageWords(0);
                for (PageWord &word : read)
                    word.format = {};
                to->setImageWords(0, read);
            }
        }
        WindowOptions options;
        const auto result = compareDocumentsInWindows(*first, *second, options);
        QVERIFY(result);
        QCOMPARE(result->differences.size(), differences);
    }
};

QTEST_GUILESS_MAIN(CompareDocumentsTest)
#include "compare_documents_test.moc"
