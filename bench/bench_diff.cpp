// tandrel-bench diff A.pdf B.pdf [--list] [--whole] [--window N] [--copies] [--reopen N]
// [--ours-only]: the comparison engine the workspace uses, from the files to the list of
// differences, against pdftotext + GNU diff (one word per line) and against mutool reading the
// text of both files (the cost of reading alone). It compares in windows as the workspace does
// (of N pages with --window N); --whole reads everything and aligns once, --copies reads the
// text from read-only copies of the documents (reopened every N pages with --reopen N);
// --ours-only leaves out the other tools. With --visual, the visual comparison instead (see
// bench_diff_visual.cpp).
#include "bench_commands.h"

#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace tandrel::bench {

namespace {

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString shellQuoted(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

void list(const diff::ComparisonResult &result)
{
    for (const diff::Difference &d : result.differences) {
        const QString a = QStringLiteral("a:%1").arg(d.first.page + 1);
        const QString b = QStringLiteral("b:%1").arg(d.second.page + 1);
        QString line;
        switch (d.kind) {
        case diff::DifferenceKind::Deleted:
            line = QStringLiteral("deleted %1 %2").arg(a, quoted(d.first.text));
            break;
        case diff::DifferenceKind::Inserted:
            line = QStringLiteral("inserted %1 %2").arg(b, quoted(d.second.text));
            break;
        case diff::DifferenceKind::Changed:
            line = QStringLiteral("changed %1 %2 -> %3 %4")
                       .arg(a, quoted(d.first.text), b, quoted(d.second.text));
            break;
        case diff::DifferenceKind::ChangedArea: // the visual comparison's; see --visual
            continue;
        }
        std::printf("%s\n", line.toUtf8().constData());
    }
    std::fflush(stdout);
}

} // namespace

int runVisualDiff(const QStringList &args); // bench_diff_visual.cpp

static int runDiff(const QStringList &args)
{
    if (args.contains(QLatin1String("--visual")))
        return runVisualDiff(args);
    QStringList files;
    bool listing = false, whole = false, oursOnly = false;
    diff::WindowOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--list"))
            listing = true;
        else if (arg == QLatin1String("--whole"))
            whole = true;
        else if (arg == QLatin1String("--ours-only"))
            oursOnly = true;
        else if (arg == QLatin1String("--copies"))
            options.firstFromCopy = options.secondFromCopy = true;
        else if (arg == QLatin1String("--window") && i + 1 < args.size())
            options.windowPages = std::max(1, args[++i].toInt());
        else if (arg == QLatin1String("--reopen") && i + 1 < args.size())
            options.reopenEvery = std::max(0, args[++i].toInt());
        else
            files.append(arg);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tandrel-bench diff A.pdf B.pdf [--list] [--whole] "
                             "[--window N] [--copies] [--reopen N] [--ours-only]\n");
        return 2;
    }

    const double rssBefore = currentRssMiB();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = processCpuMilliseconds();
    std::optional<diff::ComparisonResult> result;
    double rssOpen = 0, rssAfter = 0;
    try {
        const auto first = pdf::PdfDocument::openFile(files[0]);
        const auto second = pdf::PdfDocument::openFile(files[1]);
        rssOpen = currentRssMiB();
        result = whole ? diff::compareDocuments(*first, *second)
                       : diff::compareDocumentsInWindows(*first, *second, options);
        rssAfter = currentRssMiB();
    } catch (const std::exception &e) {
        printResult(QStringLiteral("diff: failed (%1)").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpu = processCpuMilliseconds() - cpuBefore;
    const double peak = peakRssMiB();
    if (listing)
        list(*result);

    const QString a = shellQuoted(files[0]), b = shellQuoted(files[1]);
    // GNU diff exits with 1 when the files differ.
    const QString words = QStringLiteral("tr -s '[:space:]' '\\n'");
    const ToolRun poppler = oursOnly ? ToolRun{} : runTool(
        QStringLiteral("bash"),
        {"-c", QStringLiteral("set -o pipefail; t=$(mktemp -d) && pdftotext %1 - | %3 > $t/a && "
                              "pdftotext %2 - | %3 > $t/b && { diff $t/a $t/b > /dev/null; "
                              "s=$?; rm -r $t; [ $s -le 1 ]; }")
                   .arg(a, b, words)},
        1);
    const ToolRun mutool = oursOnly ? ToolRun{} : runTool(QStringLiteral("bash"),
                                   {"-c", QStringLiteral("mutool draw -q -F txt -o /dev/null %1 && "
                                                         "mutool draw -q -F txt -o /dev/null %2")
                                              .arg(a, b)},
                                   1);

    std::fprintf(stderr,
                 "ours %.0f ms (%.0f ms CPU), %d + %d words; pdftotext+diff %.0f ms (%.0f ms "
                 "CPU)%s; mutool text %.0f ms (%.0f ms CPU)%s\n",
                 ms, cpu, result->firstWordCount, result->secondWordCount, poppler.milliseconds,
                 poppler.cpuMilliseconds,
                 poppler.ran ? "" : qPrintable(QStringLiteral(" (") + poppler.error + ")"),
                 mutool.milliseconds, mutool.cpuMilliseconds,
                 mutool.ran ? "" : qPrintable(QStringLiteral(" (") + mutool.error + ")"));
    std::fprintf(stderr,
                 "memory: %.0f MiB before, %.0f MiB with both documents open, peak %.0f MiB "
                 "(+%.0f MiB for the comparison), %.0f MiB with its result\n",
                 rssBefore, rssOpen, peak, peak - rssOpen, rssAfter);
    const auto ratio = [](double ours, const ToolRun &theirs) {
        return theirs.ran && theirs.milliseconds > 0
                   ? QString::number(ours / theirs.milliseconds, 'f', 2)
                   : QStringLiteral("n/a");
    };
    printResult(QStringLiteral("diff: %1 ms for %2 + %3 pages, %4 differences (ratio %5 vs "
                               "pdftotext+diff, %6 vs mutool text)")
                    .arg(ms, 0, 'f', 0)
                    .arg(result->firstPageCount)
                    .arg(result->secondPageCount)
                    .arg(result->differences.size())
                    .arg(ratio(ms, poppler), ratio(ms, mutool)));
    return 0;
}

static const Registration registration("diff", &runDiff);

} // namespace tandrel::bench
