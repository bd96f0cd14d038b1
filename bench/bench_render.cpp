// tandrel-bench render FILE [--pages A-B] [--dpi N] [--repeat N]
// Our path (display list, then rasterising into an ARGB32 premultiplied QImage) against
// `mutool draw` and `pdftoppm` on the same pages at the same resolution.
#include "bench_commands.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtMath>

#include <cstdio>

namespace tandrel::bench {
namespace {

struct Options
{
    // Pages count from 1 and both ends are included. The last page may lie beyond the end of the
    // document; renderOnce cuts it to the page count.
    QString file;
    int first = 1;
    int last = 50;
    int dpi = 100;
    int repeat = 3;
};

bool parse(const QStringList &args, Options &o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--pages") && i + 1 < args.size()) {
            // "3-7" gives pages 3 to 7, and "4" gives page 4 alone. Text that is not a number
            // becomes 0, which the check at the end rejects.
            const QStringList range = args[++i].split('-');
            o.first = range.value(0).toInt();
            o.last = range.size() > 1 ? range.value(1).toInt() : o.first;
        } else if (a == QLatin1String("--dpi") && i + 1 < args.size()) {
            o.dpi = args[++i].toInt();
        } else if (a == QLatin1String("--repeat") && i + 1 < args.size()) {
            // At least one run, so the best times in runRender are always set from a measurement.
            o.repeat = qMax(1, args[++i].toInt());
        } else if (o.file.isEmpty()) {
            o.file = a;
        } else {
            return false;
        }
    }
    return !o.file.isEmpty() && o.first >= 1 && o.last >= o.first && o.dpi > 0;
}

// Opens the file and renders every page of the range as the viewer does. Returns milliseconds.
double renderOnce(const Options &o, int &pages, double &cpu)
{
    // The clocks start before the file is opened, because the other tools' times include opening
    // it too.
    const double cpuBefore = processCpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    auto doc = pdf::PdfDocument::openFile(o.file);
    // PDF sizes are in points, 72 to the inch: at 100 dpi the scale is about 1.389, and a page 612
    // points wide becomes 850 pixels.
    const double scale = o.dpi / 72.0;
    // When the range starts after the last page, the loop does not run and pages stays 0, which
    // runRender reports.
    const int last = qMin(o.last, doc->pageCount());
    pages = 0;
    for (int page = o.first - 1; page < last; ++page) {
        const QSizeF size = doc->pageSize(page) * scale;
        // Rounded up, so a fraction of a pixel at the right or bottom edge still has room: 826.8
        // becomes 827.
        QImage image(qCeil(size.width()), qCeil(size.height()),
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, and a page need not paint its own background.
        image.fill(Qt::white);
        const QTransform transform = QTransform::fromScale(scale, scale);
        // Annotations go on after the contents, so that they lie on top.
        doc->contentsList(page)->render(image, transform);
        doc->annotationList(page)->render(image, transform);
        ++pages;
    }
    // CPU time covers all threads of the process, so it can exceed the wall time. Both are read
    // before the document is released, which is therefore not measured.
    cpu = processCpuMilliseconds() - cpuBefore;
    return double(timer.nsecsElapsed()) / 1e6;
}

int runRender(const QStringList &args)
{
    Options o;
    if (!parse(args, o)) {
        std::fprintf(stderr,
                     "usage: tandrel-bench render FILE [--pages A-B] [--dpi N] [--repeat N]\n");
        return 2;
    }
    int pages = 0;
    double ours = 0;
    double oursCpu = 0;
    try {
        for (int i = 0; i < o.repeat; ++i) {
            double cpu = 0;
            const double ms = renderOnce(o, pages, cpu);
            // The best wall time and the best CPU time are kept separately and may belong to
            // different runs.
            ours = i == 0 ? ms : qMin(ours, ms);
            oursCpu = i == 0 ? cpu : qMin(oursCpu, cpu);
        }
    } catch (const pdf::PdfError &e) {
        printResult(QString::fromUtf8(e.what()));
        return 1;
    }
    // Also guards the division by pages below.
    if (pages == 0) {
        printResult(QStringLiteral("no pages in the range"));
        return 1;
    }
    // Built from the pages really drawn, so the tools get the same work: the default 1-50 on a
    // file of 12 pages becomes 1-12.
    const QString range = QStringLiteral("%1-%2").arg(o.first).arg(o.first + pages - 1);
    const QString dpi = QString::number(o.dpi);
    const ToolRun mutool =
        runTool(QStringLiteral("mutool"),
                {"draw", "-q", "-r", dpi, "-F", "pam", "-o", "/dev/null", o.file, range}, o.repeat);
    // pdftoppm writes one image file per page here, and that writing is part of its time, whereas
    // mutool's output goes to /dev/null. The folder is deleted when the function returns.
    QTemporaryDir dir;
    const ToolRun pdftoppm =
        runTool(QStringLiteral("pdftoppm"),
                {"-r", dpi, "-f", QString::number(o.first), "-l",
                 QString::number(o.first + pages - 1), o.file, dir.filePath("page")},
                o.repeat);
    const double perPage = ours / pages;
    std::fprintf(stderr, "cpu time: ours %.1f ms, mutool %.1f ms, pdftoppm %.1f ms\n", oursCpu,
                 mutool.cpuMilliseconds, pdftoppm.cpuMilliseconds);
    std::fprintf(stderr, "pages %s at %d dpi: ours %.1f ms, mutool %.1f ms%s, pdftoppm %.1f ms%s\n",
                 qPrintable(range), o.dpi, ours, mutool.milliseconds,
                 mutool.ran ? "" : qPrintable(" (" + mutool.error + ")"), pdftoppm.milliseconds,
                 pdftoppm.ran ? "" : qPrintable(" (" + pdftoppm.error + ")"));
    // The time is per page but the ratios compare whole runs: 200 ms for 50 pages prints 4.00
    // ms/page, and against a tool's 400 ms the ratio is 0.50. A missing tool shows as "n/a" and
    // does not make the command fail.
    printResult(QStringLiteral("render: %1 ms/page (ratio %2, %3)")
                    .arg(perPage, 0, 'f', 2)
                    .arg(ratioText(ours, mutool, QStringLiteral("mutool")),
                         ratioText(ours, pdftoppm, QStringLiteral("pdftoppm"))));
    return 0;
}

const Registration registration("render", &runRender);

} // namespace
} // namespace tandrel::bench
