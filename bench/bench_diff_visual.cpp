// tandrel-bench diff A.pdf B.pdf|--generate square|strips|userunit --visual [--list] [--dpi D]
// [--threads N] [--ours-only]: the
// visual comparison as the workspace runs it (the word comparison for pairing pages and for
// the text it already reports, then every page pair drawn and compared), against mutool
// drawing both documents at the same resolution. With --list, one line per changed area. The
// last line's time is that of the pictures (pairing, drawing, comparing), after the word
// comparison the workspace runs first anyway; the time with it is printed before.
// --generate writes a pair of huge pages into a temporary folder instead: two 14,400 pt
// squares of text, the second with a box added (square); a 14,400 × 12 pt strip against a
// 12 × 14,400 pt one (strips); the squares at /UserUnit 10 (userunit).
#include "bench_commands.h"

#include "platform/diff/compare_documents.h"
#include "platform/diff/visual_comparison.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace tandrel::bench {

namespace {

QString shellQuoted(const QString &path)
{
    QString out = path;
    out.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString box(const QRectF &r)
{
    return QStringLiteral("[%1 %2 %3 %4]")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// A one-page PDF of `width` × `height` points with lines of text every 40 pt (none on a page
// thinner than a line) and `extra` drawn over them.
QByteArray hugePage(int width, int height, const QByteArray &extra = {}, double userUnit = 0)
{
    QByteArray content;
    for (int y = height - 20; y > 10 && width > 200; y -= 40) {
        for (int x = 4; x + 200 < width; x += 480)
            content += QStringLiteral("BT /F1 10 Tf %1 %2 Td (Row at %2 pt, column %1: the quick "
                                      "brown fox) Tj ET\n")
                           .arg(x)
                           .arg(y)
                           .toLatin1();
    }
    content += "0 0 0 rg 0 0 m " + QByteArray::number(width) + " " + QByteArray::number(height) +
               " l S\n" + extra;
    const QByteArray unit =
        userUnit > 0 ? " /UserUnit " + QByteArray::number(userUnit, 'f', 1) : QByteArray();
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Resources << /Font "
                       "<< /F1 4 0 R >> >> /Contents 5 0 R")
                .arg(width)
                .arg(height)
                .toLatin1() +
            unit + " >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
    };
    QByteArray pdf = "%PDF-1.6\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Writes the pair `kind` names into `dir`; returns the two paths, none for an unknown kind.
QStringList writeHugePair(const QString &kind, const QTemporaryDir &dir)
{
    const QByteArray box = "0.2 0.4 0.8 rg 7000 7000 400 400 re f\n";
    QByteArray a, b;
    if (kind == QLatin1String("square")) {
        a = hugePage(14400, 14400);
        b = hugePage(14400, 14400, box);
    } else if (kind == QLatin1String("strips")) {
        a = hugePage(14400, 12);
        b = hugePage(12, 14400);
    } else if (kind == QLatin1String("userunit")) {
        a = hugePage(14400, 14400, {}, 10);
        b = hugePage(14400, 14400, box, 10);
    } else {
        return {};
    }
    QStringList paths;
    for (const QByteArray *bytes : {&a, &b}) {
        const QString path =
            dir.filePath(QStringLiteral("%1-%2.pdf").arg(kind).arg(paths.size() + 1));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) < 0 || !out.flush())
            return {};
        paths.append(path);
    }
    return paths;
}

} // namespace

int runVisualDiff(const QStringList &args)
{
    QStringList files;
    QString generate;
    bool listing = false, oursOnly = false;
    diff::VisualOptions options;
    options.threads = std::max(1, QThread::idealThreadCount());
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--visual"))
            continue;
        if (arg == QLatin1String("--list"))
            listing = true;
        else if (arg == QLatin1String("--ours-only"))
            oursOnly = true;
        else if (arg == QLatin1String("--dpi") && i + 1 < args.size())
            options.dpi = std::clamp(args[++i].toDouble(), 10.0, 300.0);
        else if (arg == QLatin1String("--threads") && i + 1 < args.size())
            options.threads = std::max(1, args[++i].toInt());
        else if (arg == QLatin1String("--generate") && i + 1 < args.size())
            generate = args[++i];
        else
            files.append(arg);
    }
    QTemporaryDir generated;
    if (!generate.isEmpty()) {
        files = writeHugePair(generate, generated);
        if (files.isEmpty()) {
            printResult(QStringLiteral("visual: cannot generate %1").arg(generate));
            return 1;
        }
    }
    if (files.size() != 2) {
        std::fprintf(stderr,
                     "usage: tandrel-bench diff A.pdf B.pdf|--generate square|strips|userunit "
                     "--visual [--list] [--dpi D] [--threads N] [--ours-only]\n");
        return 2;
    }

    const double rssBefore = currentRssMiB();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = processCpuMilliseconds();
    std::optional<QVector<diff::VisualRegion>> regions;
    int firstPages = 0, secondPages = 0, pairs = 0;
    double rssOpen = 0, rssWords = 0, peakWords = 0, wordsMs = 0;
    try {
        const auto first = pdf::PdfDocument::openFile(files[0]);
        const auto second = pdf::PdfDocument::openFile(files[1]);
        firstPages = first->pageCount();
        secondPages = second->pageCount();
        rssOpen = currentRssMiB();
        const std::optional<diff::ComparisonResult> words =
            diff::compareDocumentsInWindows(*first, *second, {});
        wordsMs = double(timer.nsecsElapsed()) / 1e6;
        rssWords = currentRssMiB();
        peakWords = peakRssMiB();
        const QVector<diff::PagePair> pagePairs =
            diff::pairDocumentPages(*first, *second, words ? &*words : nullptr);
        pairs = int(pagePairs.size());
        regions = diff::compareVisually(*first, *second, pagePairs,
                                        diff::KnownTextChanges(words ? &*words : nullptr), options);
    } catch (const std::exception &e) {
        printResult(QStringLiteral("visual: failed (%1)").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const double cpu = processCpuMilliseconds() - cpuBefore;
    const double peak = peakRssMiB();
    if (listing) {
        for (const diff::VisualRegion &r : *regions)
            std::printf("region a:%d %s b:%d %s\n", r.firstPage + 1, qPrintable(box(r.first)),
                        r.secondPage + 1, qPrintable(box(r.second)));
        std::fflush(stdout);
    }

    const QString dpi = QString::number(options.dpi);
    const ToolRun mutool =
        oursOnly
            ? ToolRun{}
            : runTool(QStringLiteral("bash"),
                      {"-c", QStringLiteral("mutool draw -q -r %1 %2 && mutool draw -q -r %1 %3")
                                 .arg(dpi, shellQuoted(files[0]), shellQuoted(files[1]))},
                      1);
    std::fprintf(stderr,
                 "ours %.0f ms (%.0f ms CPU, %d threads; words %.0f ms), %d page pairs at %s dpi; "
                 "mutool draw %.0f ms (%.0f ms CPU)%s\n",
                 ms, cpu, options.threads, wordsMs, pairs, qPrintable(dpi), mutool.milliseconds,
                 mutool.cpuMilliseconds,
                 mutool.ran ? "" : qPrintable(QStringLiteral(" (") + mutool.error + ")"));
    std::fprintf(stderr,
                 "memory: %.0f MiB before, %.0f MiB with both documents open, %.0f MiB after the "
                 "words (peak %.0f), peak %.0f MiB: +%.0f MiB over the documents open, +%.0f MiB "
                 "for the pictures over the words' result\n",
                 rssBefore, rssOpen, rssWords, peakWords, peak, peak - rssOpen,
                 std::max(0.0, peak - std::max(rssWords, peakWords)));
    const auto ratio = [&](double ours) {
        return mutool.ran && mutool.milliseconds > 0
                   ? QString::number(ours / mutool.milliseconds, 'f', 2)
                   : QStringLiteral("n/a");
    };
    // The workspace compares the pictures once the words are compared (it shows those
    // first): the figure is the pictures' own; with the words it is on the line before.
    const double visualMs = ms - wordsMs;
    std::fprintf(stderr, "with the word comparison: %.0f ms (ratio %s)\n", ms,
                 qPrintable(ratio(ms)));
    printResult(QStringLiteral("visual: %1 ms for %2 + %3 pages, %4 regions, peak RSS %6 MiB "
                               "(ratio %5 vs mutool draw of both documents at the same resolution)")
                    .arg(visualMs, 0, 'f', 0)
                    .arg(firstPages)
                    .arg(secondPages)
                    .arg(regions->size())
                    .arg(ratio(visualMs))
                    .arg(peak, 0, 'f', 0));
    return 0;
}

} // namespace tandrel::bench
