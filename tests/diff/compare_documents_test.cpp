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

// Running prose of common words with a few rare ones, as real pages have: 24 lines of 8 words.
QVector<QStringList> document(int pages)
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
                line.append(random.bounded(6) == 0
                                ? QStringLiteral("term%1").arg(random.bounded(5000))
                                : common[int(random.bounded(common.size()))]);
            lines.append(line.join(QLatin1Char(' ')));
        }
        out.append(lines);
    }
    return out;
}

QByteArray pdf(const QVector<QStringList> &pages)
{
    QVector<FixturePage> out;
    for (const QStringList &lines : pages)
        out.append(textPage(lines));
    return makePdf(out);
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
        const ComparisonResult result = compare(pdf(first), pdf(second));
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
        const ComparisonResult r = compare(pdf(base), pdf(removed));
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
        f.write(pdf(document(7)));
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

    // In the background: the result arrives on the UI thread; a cancelled or destroyed
    // comparison reports nothing; a closed document is a failure with the engine's text.
    void runsInTheBackground()
    {
        auto first = PdfDocument::open(pdf(document(3)));
        QVector<QStringList> changed = document(3);
        changed[1][0] = QStringLiteral("brand new line");
        auto second = PdfDocument::open(pdf(changed));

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
};

QTEST_GUILESS_MAIN(CompareDocumentsTest)
#include "compare_documents_test.moc"
