// tandrel-bench find FILE WORD [--repeat N] [--match-case] [--turkish]
// Every hit of WORD in FILE, found the way a viewer's find does it: the document opened from
// its bytes, then the pages read in batches of eight on the document's thread and matched.
// Against `mutool draw -F txt` of the whole file (the cost of reading the text alone), in the
// same run. For a check of the count, `pdftotext` of the file and a case-insensitive count of
// WORD in its text are printed before the result.
#include "bench_commands.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/text_match.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace tandrel::bench {
namespace {

constexpr int kBatchPages = 8;

struct FindRun
{
    double milliseconds = 0;
    int hits = 0;
    int pages = 0;
    QVector<int> hitsPerPage;
};

FindRun findOnce(const QString &file, const pdf::TextMatcher &matcher)
{
    FindRun run;
    QElapsedTimer clock;
    clock.start();
    auto doc = pdf::PdfDocument::openFile(file);
    run.pages = doc->pageCount();
    run.hitsPerPage.fill(0, run.pages);
    for (int first = 0; first < run.pages; first += kBatchPages) {
        for (const pdf::FindHit &hit : doc->findText(matcher, first, kBatchPages)) {
            ++run.hits;
            ++run.hitsPerPage[hit.page];
        }
    }
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    return run;
}

// pdftotext's text of the file, pages separated by form feeds; empty when it is missing.
QString pdftotextOf(const QString &file)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int runFind(const QStringList &args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: tandrel-bench find FILE WORD [--repeat N] [--match-case] "
                             "[--turkish]\n");
        return 2;
    }
    const QString file = args[0];
    const QString word = args[1];
    int repeat = 3;
    pdf::FindOptions options;
    for (int i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--match-case"))
            options.matchCase = true;
        else if (args[i] == QLatin1String("--turkish"))
            options.turkish = true;
    }
    pdf::initEngine();
    const pdf::TextMatcher matcher(word, options);
    FindRun best;
    try {
        for (int i = 0; i < repeat; ++i) {
            const FindRun run = findOnce(file, matcher);
            if (i == 0 || run.milliseconds < best.milliseconds)
                best = run;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "find failed: %s\n", e.what());
        return 1;
    }
    std::printf("ours: %d hits on %d pages in %.1f ms\n", best.hits, best.pages, best.milliseconds);

    const QString text = pdftotextOf(file);
    if (!text.isEmpty()) {
        const QStringList pages = text.split(QLatin1Char('\f'));
        const int count = int(text.count(word, Qt::CaseInsensitive));
        std::printf("pdftotext: %d case-insensitive occurrences\n", count);
        // Pages where the two readers disagree, to explain a difference.
        int shown = 0;
        for (int p = 0; p < best.pages && p < pages.size(); ++p) {
            const int theirs = int(pages[p].count(word, Qt::CaseInsensitive));
            if (theirs != best.hitsPerPage[p] && shown++ < 20)
                std::printf("  page %d: ours %d, pdftotext %d\n", p + 1, best.hitsPerPage[p],
                            theirs);
        }
    } else {
        std::printf("pdftotext: not available\n");
    }

    const ToolRun mutool =
        runTool(QStringLiteral("mutool"),
                {QStringLiteral("draw"), QStringLiteral("-F"), QStringLiteral("txt"),
                 QStringLiteral("-o"), QStringLiteral("/dev/null"), file},
                repeat);
    if (!mutool.ran)
        std::printf("mutool: %s\n", qPrintable(mutool.error));
    else
        std::printf("mutool draw -F txt: %.1f ms\n", mutool.milliseconds);
    printResult(QStringLiteral("find: %1 ms, %2 hits (ratio %3 text extraction of the file)")
                    .arg(best.milliseconds, 0, 'f', 0)
                    .arg(best.hits)
                    .arg(ratioText(best.milliseconds, mutool, QStringLiteral("mutool"))));
    return 0;
}

const Registration registration("find", &runFind);

} // namespace
} // namespace tandrel::bench
