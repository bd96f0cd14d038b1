// tandrel-bench open FILE [--width PX] [--repeat N]
// From nothing to the first page on screen: read the bytes, open, record page 1 and draw it
// at a typical viewer width; against `mutool draw` of page 1 at the same width.
#include "bench_commands.h"
#include "platform/pdf/pdf_document.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtMath>

#include <cstdio>

namespace tandrel::bench {
namespace {

int runOpen(const QStringList &args)
{
    QString file;
    int width = 1000;
    int repeat = 5;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--width") && i + 1 < args.size())
            width = qMax(16, args[++i].toInt());
        else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size())
            repeat = qMax(1, args[++i].toInt());
        else
            file = args[i];
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: tandrel-bench open FILE [--width PX] [--repeat N]\n");
        return 2;
    }
    double ours = 0;
    try {
        for (int i = 0; i < repeat; ++i) {
            QElapsedTimer timer;
            timer.start();
            auto doc = pdf::PdfDocument::openFile(file);
            const QSizeF size = doc->pageSize(0);
            const double scale = width / size.width();
            QImage image(width, qCeil(size.height() * scale), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            const QTransform transform = QTransform::fromScale(scale, scale);
            doc->contentsList(0)->render(image, transform);
            doc->annotationList(0)->render(image, transform);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            ours = i == 0 ? ms : qMin(ours, ms);
        }
    } catch (const pdf::PdfError &e) {
        printResult(QString::fromUtf8(e.what()));
        return 1;
    }
    const ToolRun mutool = runTool(
        QStringLiteral("mutool"),
        {"draw", "-q", "-w", QString::number(width), "-F", "pam", "-o", "/dev/null", file, "1"},
        repeat);
    std::fprintf(stderr, "page 1 at %d px: ours %.1f ms, mutool %.1f ms%s\n", width, ours,
                 mutool.milliseconds, mutool.ran ? "" : qPrintable(" (" + mutool.error + ")"));
    printResult(QStringLiteral("open: %1 ms (ratio %2 open+render page 1)")
                    .arg(ours, 0, 'f', 1)
                    .arg(ratioText(ours, mutool, QStringLiteral("mutool"))));
    return 0;
}

const Registration registration("open", &runOpen);

} // namespace
} // namespace tandrel::bench
