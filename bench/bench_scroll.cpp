// tandrel-bench scroll FILE [--width PX] [--height PX] [--pages N] [--interval MS] [--cache MiB]
// A viewer (offscreen) scrolled programmatically from the first to the last page at zoom 1.0
// and then 3.0, one viewport height per frame. Measures the longest gap of the UI event loop
// (a 1 ms timer that notes how late it fires) and the process's peak resident memory.
#include "bench_commands.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/render_cache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>
#include <time.h>

namespace tandrel::bench {
namespace {

double currentRssMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1048576.0 : 0;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // KiB on Linux
}

// CPU time of the calling thread: unlike wall time it does not count the moments when a
// busy machine ran something else.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Pass
{
    double maxStallMs = 0;
    double maxBusyMs = 0; // the longest stretch of UI-thread CPU time between two probe ticks
    int frames = 0;
    double seconds = 0;
};

// Scrolls from the top to `lastPage` at `zoom`, one frame per `interval` ms.
Pass scrollThrough(PdfViewerController &controller, double zoom, int lastPage, int interval)
{
    controller.setZoomLevel(zoom);
    controller.jumpToOffset(0, 0);
    const double end = std::min(controller.maxScrollOffset().y(),
                                controller.layout().pageRect(lastPage - 1).bottom());
    const double step = std::max(1.0, controller.viewportSize().height());

    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    double cpuAtTick = threadCpuMs();
    QObject::connect(&probe, &QTimer::timeout, [&] {
        pass.maxStallMs = std::max(pass.maxStallMs, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        const double cpu = threadCpuMs();
        pass.maxBusyMs = std::max(pass.maxBusyMs, cpu - cpuAtTick);
        cpuAtTick = cpu;
    });
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(interval);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double y = controller.scrollOffset().y();
        if (y >= end) {
            loop.quit();
            return;
        }
        controller.jumpToOffset(0, std::min(end, y + step));
        ++pass.frames;
    });
    clock.start();
    sinceTick.start();
    probe.start();
    frames.start();
    loop.exec();
    pass.seconds = double(clock.nsecsElapsed()) / 1e9;
    return pass;
}

int runScroll(const QStringList &args)
{
    QString file;
    int width = 800, height = 1000, pages = 0, interval = 16;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--width") && hasValue)
            width = std::max(100, args[++i].toInt());
        else if (args[i] == QLatin1String("--height") && hasValue)
            height = std::max(100, args[++i].toInt());
        else if (args[i] == QLatin1String("--pages") && hasValue)
            pages = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--interval") && hasValue)
            interval = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--cache") && hasValue)
            pdfviewer::RenderCache::instance().setBudget(qint64(args[++i].toInt()) * 1048576);
        else
            file = args[i];
    }
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: tandrel-bench scroll FILE [--width PX] [--height PX] "
                             "[--pages N] [--interval MS] [--cache MiB]\n");
        return 2;
    }

    QElapsedTimer opening;
    opening.start();
    PdfViewerController controller;
    PdfViewer viewer(file, &controller);
    viewer.resize(width, height);
    viewer.show();
    QString error;
    int pageCount = 0;
    {
        QEventLoop wait;
        QObject::connect(&viewer, &PdfViewer::documentLoaded, [&](int n) {
            pageCount = n;
            wait.quit();
        });
        QObject::connect(&viewer, &PdfViewer::loadFailed, [&](const QString &e) {
            error = e;
            wait.quit();
        });
        wait.exec();
    }
    if (!error.isEmpty()) {
        printResult(QStringLiteral("scroll: load failed: %1").arg(error));
        return 1;
    }
    std::fprintf(stderr, "loaded %d pages in %.0f ms: RSS %.0f MiB\n", pageCount,
                 double(opening.nsecsElapsed()) / 1e6, currentRssMiB());
    const int last = pages > 0 ? std::min(pages, pageCount) : pageCount;

    double worst = 0;
    for (double zoom : {1.0, 3.0}) {
        const Pass pass = scrollThrough(controller, zoom, last, interval);
        worst = std::max(worst, pass.maxStallMs);
        std::fprintf(
            stderr,
            "zoom %.1f: %d pages, %d frames in %.1f s, max stall %.1f ms (UI thread busy at "
            "most %.1f ms), "
            "cache %.0f MiB, RSS %.0f MiB, peak RSS %.0f MiB\n",
            zoom, last, pass.frames, pass.seconds, pass.maxStallMs, pass.maxBusyMs,
            pdfviewer::RenderCache::instance().usedBytes() / 1048576.0, currentRssMiB(),
            peakRssMiB());
    }
    printResult(QStringLiteral("scroll: max stall %1 ms, peak RSS %2 MiB")
                    .arg(worst, 0, 'f', 1)
                    .arg(peakRssMiB(), 0, 'f', 0));
    return 0;
}

const Registration registration("scroll", &runScroll);

} // namespace
} // namespace tandrel::bench
