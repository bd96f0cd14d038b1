// tandrel-bench scroll FILE|--generate tall|poster [--width PX] [--height PX] [--pages N]
//                     [--from N] [--interval MS] [--cache MiB] [--dpr R] [--cycles N]
// A viewer (offscreen) scrolled programmatically from the first (or --from's) to the last page
// at zoom 1.0 and then 3.0, one viewport height per frame. Measures the longest gap of the UI
// event loop (a 1 ms timer that notes how late it fires) and the process's peak resident memory;
// per frame, the 99th percentiles and the worst frames with their pages.
// --generate writes a one-page file into a temporary folder: a very tall page (100 x 14,400 pt)
// or a poster (14,400 x 14,400 pt), both covered with text. --dpr renders at that pixel ratio
// (the whole window is scaled, as on a high-density screen). --cycles opens, views and closes
// the file N times instead and reports the resident memory before, during and after.
#include "app/shell/app_services.h"
#include "bench_commands.h"

#include "app/shell/app_startup.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/services/memory_preferences_store.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

namespace tandrel::bench {
namespace {

// A one-page PDF covered with lines of text, `width` x `height` points.
QByteArray generatedPage(int width, int height)
{
    QByteArray content;
    int row = 0;
    for (int y = height - 20; y > 0; y -= 20, ++row) {
        for (int x = 4; x < width; x += 240)
            content += QStringLiteral("BT /F1 10 Tf %1 %2 Td (Row %3 at %4 pt: the quick brown "
                                      "fox) Tj ET\n")
                           .arg(x)
                           .arg(y)
                           .arg(row)
                           .arg(x)
                           .toLatin1();
        content += QStringLiteral("0 %1 m %2 %1 l S\n").arg(y - 5).arg(width).toLatin1();
    }
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        QStringLiteral("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %1 %2] /Resources << /Font "
                       "<< /F1 4 0 R >> >> /Contents 5 0 R >>")
            .arg(width)
            .arg(height)
            .toLatin1(),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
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

// Waits in the event loop until `done` holds or `ms` have passed.
template <typename Done> bool waitFor(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

struct Pass
{
    double maxStallMs = 0;
    double maxBusyMs = 0; // the longest stretch of UI-thread CPU time between two probe ticks
    int frames = 0;
    double seconds = 0;
    std::vector<FrameSample> frameLog;
};

// Scrolls from the top of `firstPage` to the end of `lastPage` (1-based) at `zoom`, one frame
// per `interval` ms.
Pass scrollThrough(PdfViewState &view, double zoom, int firstPage, int lastPage, int interval)
{
    view.setZoomLevel(zoom);
    view.jumpToOffset(0, firstPage > 1 ? view.layout().pageRect(firstPage - 1).top() : 0);
    const double end =
        std::min(view.maxScrollOffset().y(), view.layout().pageRect(lastPage - 1).bottom());
    const double step = std::max(1.0, view.viewportSize().height());

    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    UiProbe probe;
    FrameLog log(probe);
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(interval);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double y = view.scrollOffset().y();
        log.move();
        if (y >= end) {
            loop.quit();
            return;
        }
        view.jumpToOffset(0, std::min(end, y + step));
        const double top = view.scrollOffset().y();
        log.shows(view.layout().pageAtY(top), view.layout().pageAtY(top + step - 1), zoom);
        ++pass.frames;
    });
    clock.start();
    probe.start();
    frames.start();
    loop.exec();
    pass.seconds = double(clock.nsecsElapsed()) / 1e9;
    pass.maxStallMs = probe.maxStallMs();
    pass.maxBusyMs = probe.maxBusyMs();
    pass.frameLog = std::move(log.frames);
    return pass;
}

// Opens `file` in a viewer of the given size and waits; empty on success, else the error.
QString openViewer(PdfViewer &viewer, QSize size, int *pageCount)
{
    viewer.resize(size);
    viewer.show();
    QString error;
    QEventLoop wait;
    QObject::connect(&viewer, &PdfViewer::documentLoaded, &wait, [&](int n) {
        *pageCount = n;
        wait.quit();
    });
    QObject::connect(&viewer, &PdfViewer::loadFailed, &wait, [&](const QString &e) {
        error = e.isEmpty() ? QStringLiteral("unknown error") : e;
        wait.quit();
    });
    wait.exec();
    return error;
}

// Opens, views (the first pages, drawn to the end) and closes the file `cycles` times.
int runCycles(const QString &file, QSize size, int cycles)
{
    const double before = currentRssMiB();
    double low = 1e9, high = 0;
    for (int i = 0; i < cycles; ++i) {
        {
            PdfViewerController controller;
            PdfViewer viewer(file, &controller);
            int pageCount = 0;
            const QString error = openViewer(viewer, size, &pageCount);
            if (!error.isEmpty()) {
                printResult(QStringLiteral("scroll: load failed: %1").arg(error));
                return 1;
            }
            const double step = controller.view().viewportSize().height();
            for (int page = 0; page < 5; ++page) {
                controller.view().jumpToOffset(0, page * step);
                waitFor([&] { return viewer.pendingRenders() == 0; }, 10000);
            }
            high = std::max(high, currentRssMiB());
        }
        // The engine lets go of a closed document on its own threads.
        waitFor([] { return false; }, 300);
        low = std::min(low, currentRssMiB());
    }
    waitFor([] { return false; }, 3000);
    const double after = currentRssMiB();
    malloc_trim(0);
    std::fprintf(stderr, "RSS %.0f MiB once the allocator is asked to trim its heap again\n",
                 currentRssMiB());
    std::fprintf(stderr,
                 "%d cycles: RSS %.0f MiB before, %.0f-%.0f MiB with the document closed, up to "
                 "%.0f MiB while viewed; peak RSS %.0f MiB\n",
                 cycles, before, low, std::max(low, after), high, peakRssMiB());
    printResult(QStringLiteral("scroll cycles: RSS %1 MiB after %2 cycles (%3 MiB before)")
                    .arg(after, 0, 'f', 0)
                    .arg(cycles)
                    .arg(before, 0, 'f', 0));
    return 0;
}

int runScroll(const QStringList &args)
{
    QString file, generate;
    int width = 800, height = 1000, pages = 0, from = 1, interval = 16, cycles = 0;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--width") && hasValue)
            width = std::max(100, args[++i].toInt());
        else if (args[i] == QLatin1String("--height") && hasValue)
            height = std::max(100, args[++i].toInt());
        else if (args[i] == QLatin1String("--pages") && hasValue)
            pages = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--from") && hasValue)
            from = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--interval") && hasValue)
            interval = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--cache") && hasValue)
            pdfviewer::RenderCache::instance().setBudget(qint64(args[++i].toInt()) * 1048576);
        else if (args[i] == QLatin1String("--cycles") && hasValue)
            cycles = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--generate") && hasValue)
            generate = args[++i];
        else if (args[i] == QLatin1String("--dpr") && hasValue)
            ++i; // applied before the application starts (see bench_main.cpp)
        else
            file = args[i];
    }
    QTemporaryDir dir;
    if (generate == QLatin1String("tall") || generate == QLatin1String("poster")) {
        file = dir.filePath(generate + QStringLiteral(".pdf"));
        QFile out(file);
        const bool tall = generate == QLatin1String("tall");
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(generatedPage(tall ? 100 : 14400, 14400)) < 0 || !out.flush()) {
            printResult(QStringLiteral("scroll: cannot write %1").arg(file));
            return 1;
        }
    }
    if (file.isEmpty()) {
        std::fprintf(stderr,
                     "usage: tandrel-bench scroll FILE|--generate tall|poster [--width PX] "
                     "[--height PX] [--pages N] [--from N] [--interval MS] [--cache MiB] [--dpr R] "
                     "[--cycles N]\n");
        return 2;
    }
    if (cycles > 0)
        return runCycles(file, QSize(width, height), cycles);

    // The scroll bars as the viewer screen shows them.
    const AppServices services(std::make_shared<MemoryPreferencesStore>());
    useApplicationLook(services);
    QElapsedTimer opening;
    opening.start();
    PdfViewerController controller;
    PdfViewer viewer(file, &controller);
    int pageCount = 0;
    const QString error = openViewer(viewer, QSize(width, height), &pageCount);
    if (!error.isEmpty()) {
        printResult(QStringLiteral("scroll: load failed: %1").arg(error));
        return 1;
    }
    std::fprintf(stderr, "loaded %d pages in %.0f ms at pixel ratio %.1f: RSS %.0f MiB\n",
                 pageCount, double(opening.nsecsElapsed()) / 1e6, viewer.devicePixelRatioF(),
                 currentRssMiB());
    // --pages N: the first N pages, or N pages from --from's.
    from = std::min(from, pageCount);
    const int last = pages > 0 ? std::min(from - 1 + pages, pageCount) : pageCount;

    double worst = 0, busiest = 0;
    std::vector<FrameSample> frames;
    for (double zoom : {1.0, 3.0}) {
        const Pass pass = scrollThrough(controller.view(), zoom, from, last, interval);
        worst = std::max(worst, pass.maxStallMs);
        busiest = std::max(busiest, pass.maxBusyMs);
        frames.insert(frames.end(), pass.frameLog.begin(), pass.frameLog.end());
        std::fprintf(
            stderr,
            "zoom %.1f: pages %d-%d, %d frames in %.1f s, max stall %.1f ms (UI thread busy at "
            "most %.1f ms), cache %.0f of %.0f MiB, RSS %.0f MiB, peak RSS %.0f MiB\n",
            zoom, from, last, pass.frames, pass.seconds, pass.maxStallMs, pass.maxBusyMs,
            pdfviewer::RenderCache::instance().usedBytes() / 1048576.0,
            pdfviewer::RenderCache::instance().budget() / 1048576.0, currentRssMiB(), peakRssMiB());
    }
    printFrames(frames);
    printResult(QStringLiteral("scroll: max stall %1 ms, UI busy %2 ms, peak RSS %3 MiB")
                    .arg(worst, 0, 'f', 1)
                    .arg(busiest, 0, 'f', 1)
                    .arg(peakRssMiB(), 0, 'f', 0));
    return 0;
}

const Registration registration("scroll", &runScroll);

} // namespace
} // namespace tandrel::bench
