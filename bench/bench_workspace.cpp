// tandrel-bench workspace FILE1 FILE2 [--pages N] [--interval MS] [--width PX] [--height PX]
// The real comparison workspace (offscreen) with both panels, scroll and zoom sync on. The first
// panel is scrolled programmatically one viewport per frame from the first to the last page of
// the shorter document, at zoom 1.0 and then 3.0; the second follows through the workspace's
// synchronisation. Measures the longest gap of the UI event loop, the longest stretch of UI-thread
// CPU between two probe ticks, how long the second panel takes to follow a move of the first
// (95th percentile), and the process's peak resident memory. Both panels share the one render
// cache and the render workers of the process.
// With --differences it switches the differences on instead of scrolling and measures the same
// UI-thread figures while both documents are read and compared in the background.
#include "bench_commands.h"

#include "app/compare/comparison_workspace.h"
#include "app/compare/workspace_differences.h"
#include "app/compare/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_startup.h"
#include "app/core/app_strings.h"
#include "app/core/service_registry.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/services/memory_preferences_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace tandrel::bench {
namespace {

struct Pass
{
    double maxStallMs = 0;
    double maxBusyMs = 0;
    int busiestFrame = 0; // the frame during which the UI thread was busiest
    std::vector<double> lagsMs;
    int frames = 0;
    int followed = 0; // frames the second panel followed at all
    double seconds = 0;
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

Pass scrollThrough(ComparisonWorkspace &workspace, double zoom, int lastPage, int interval)
{
    PdfViewState &first = workspace.firstController()->view();
    PdfViewState &second = workspace.secondController()->view();
    first.setZoomLevel(zoom);
    waitMs(100); // the zoom reached the second panel; let the guard expire
    first.jumpToOffset(0, 0);
    waitMs(100);
    first.jumpToOffset(0, 1); // aligns the offsets once the pages agree
    waitMs(100);

    const double end =
        std::min(first.maxScrollOffset().y(), first.layout().pageRect(lastPage - 1).bottom());
    const double step = std::max(1.0, first.viewportSize().height());

    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    UiProbe probe;
    probe.onBusiest = [&] { pass.busiestFrame = pass.frames; };

    // Moves of the first panel not yet followed by the second, by the time they were made.
    std::vector<double> waiting;
    const QMetaObject::Connection follow =
        QObject::connect(&second, &PdfViewState::viewChanged, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            if (!waiting.empty())
                ++pass.followed;
            for (double t : waiting)
                pass.lagsMs.push_back(now - t);
            waiting.clear();
        });

    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(interval);
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const double y = first.scrollOffset().y();
        if (y >= end) {
            loop.quit();
            return;
        }
        waiting.push_back(double(clock.nsecsElapsed()) / 1e6);
        first.jumpToOffset(0, std::min(end, y + step));
        ++pass.frames;
    });
    clock.start();
    probe.start();
    frames.start();
    loop.exec();
    pass.seconds = double(clock.nsecsElapsed()) / 1e9;
    pass.maxStallMs = probe.maxStallMs();
    pass.maxBusyMs = probe.maxBusyMs();
    // The last moves are followed at the next notification after the guard; there is none.
    QObject::disconnect(follow);
    return pass;
}

// Switches the differences on and waits until they are there, probing the UI thread meanwhile.
Pass compareDifferences(ComparisonWorkspace &workspace, int *count, QString *error)
{
    WorkspaceDifferences &differences = *workspace.differences();
    waitMs(1500); // the panels have drawn their first pages, as when a user turns it on
    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    UiProbe probe;
    // The result's tints are painted after it arrives: those moments count too.
    QObject::connect(&differences, &WorkspaceDifferences::compared, &loop,
                     [&] { QTimer::singleShot(200, &loop, &QEventLoop::quit); });
    QObject::connect(&differences, &WorkspaceDifferences::failed, &loop, [&](const QString &e) {
        *error = e;
        loop.quit();
    });
    clock.start();
    probe.start();
    QTimer::singleShot(0, &differences, [&] { differences.setEnabled(true); });
    loop.exec();
    pass.seconds = double(clock.nsecsElapsed()) / 1e9;
    pass.maxStallMs = probe.maxStallMs();
    pass.maxBusyMs = probe.maxBusyMs();
    *count = differences.count();
    pass.frames = probe.ticks();
    return pass;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

int runWorkspace(const QStringList &args)
{
    QStringList files;
    int width = 1600, height = 1000, pages = 0, interval = 16;
    bool withDifferences = false;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--width") && hasValue)
            width = std::max(200, args[++i].toInt());
        else if (args[i] == QLatin1String("--height") && hasValue)
            height = std::max(200, args[++i].toInt());
        else if (args[i] == QLatin1String("--pages") && hasValue)
            pages = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--interval") && hasValue)
            interval = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--differences"))
            withDifferences = true;
        else
            files.append(args[i]);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tandrel-bench workspace FILE1 FILE2 [--pages N] "
                             "[--interval MS] [--width PX] [--height PX] [--differences]\n");
        return 2;
    }

    AppStartup::registerServices(ServiceRegistry::instance(),
                                 std::make_shared<MemoryPreferencesStore>());
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));

    QElapsedTimer opening;
    opening.start();
    ComparisonWorkspace workspace(files[0], files[1], files[0], files[1]);
    workspace.resize(width, height);
    workspace.show();
    QString error;
    {
        QEventLoop wait;
        const WorkspaceSync::State &s = workspace.sync()->state();
        auto check = [&] {
            if (s.firstPageCount > 0 && s.secondPageCount > 0)
                wait.quit();
        };
        QObject::connect(workspace.sync(), &WorkspaceSync::changed, &wait, check);
        for (PdfViewer *viewer : {workspace.firstViewer(), workspace.secondViewer()})
            QObject::connect(viewer, &PdfViewer::loadFailed, &wait, [&](const QString &e) {
                error = e;
                wait.quit();
            });
        check();
        if (error.isEmpty() && (s.firstPageCount == 0 || s.secondPageCount == 0))
            wait.exec();
    }
    if (!error.isEmpty()) {
        printResult(QStringLiteral("workspace: load failed: %1").arg(error));
        return 1;
    }
    const int smaller = workspace.sync()->smallerPageCount();
    std::fprintf(stderr, "loaded %d and %d pages in %.0f ms: RSS %.0f MiB\n",
                 workspace.sync()->state().firstPageCount,
                 workspace.sync()->state().secondPageCount, double(opening.nsecsElapsed()) / 1e6,
                 currentRssMiB());
    const int last = pages > 0 ? std::min(pages, smaller) : smaller;
    {
        // One rebuild of the page, as every page change of either panel causes.
        constexpr int Rebuilds = 200;
        const double before = threadCpuMs();
        for (int i = 0; i < Rebuilds; ++i)
            Q_EMIT workspace.sync()->changed();
        std::fprintf(stderr, "rebuild: %.2f ms CPU\n", (threadCpuMs() - before) / Rebuilds);
    }

    double worstStall = 0, worstBusy = 0;
    std::vector<double> lags;
    if (withDifferences) {
        int count = 0;
        const double rssBefore = currentRssMiB();
        const Pass pass = compareDifferences(workspace, &count, &error);
        if (!error.isEmpty()) {
            printResult(QStringLiteral("workspace: differences failed: %1").arg(error));
            return 1;
        }
        std::fprintf(stderr,
                     "differences: %d in %.1f s, %d probe ticks, max stall %.1f ms, UI busy at "
                     "most %.1f ms, RSS %.0f -> %.0f MiB\n",
                     count, pass.seconds, pass.frames, pass.maxStallMs, pass.maxBusyMs, rssBefore,
                     currentRssMiB());
        printResult(QStringLiteral("workspace differences: %1 in %2 s, max stall %3 ms, UI busy "
                                   "%4 ms")
                        .arg(count)
                        .arg(pass.seconds, 0, 'f', 1)
                        .arg(pass.maxStallMs, 0, 'f', 1)
                        .arg(pass.maxBusyMs, 0, 'f', 1));
        return 0;
    }
    for (double zoom : {1.0, 3.0}) {
        const Pass pass = scrollThrough(workspace, zoom, last, interval);
        worstStall = std::max(worstStall, pass.maxStallMs);
        worstBusy = std::max(worstBusy, pass.maxBusyMs);
        lags.insert(lags.end(), pass.lagsMs.begin(), pass.lagsMs.end());
        std::fprintf(
            stderr,
            "zoom %.1f: %d pages, %d frames in %.1f s, second followed %d times, max "
            "stall %.1f ms, UI busy at most %.1f ms (frame %d), follow lag p95 %.1f ms (max %.1f), "
            "cache %.0f MiB, RSS %.0f MiB, peak RSS %.0f MiB\n",
            zoom, last, pass.frames, pass.seconds, pass.followed, pass.maxStallMs, pass.maxBusyMs,
            pass.busiestFrame, percentile(pass.lagsMs, 0.95), percentile(pass.lagsMs, 1.0),
            pdfviewer::RenderCache::instance().usedBytes() / 1048576.0, currentRssMiB(),
            peakRssMiB());
    }
    printResult(QStringLiteral("workspace: max stall %1 ms, UI busy %2 ms, follow lag %3 ms "
                               "(p95), peak RSS %4 MiB")
                    .arg(worstStall, 0, 'f', 1)
                    .arg(worstBusy, 0, 'f', 1)
                    .arg(percentile(lags, 0.95), 0, 'f', 1)
                    .arg(peakRssMiB(), 0, 'f', 0));
    return 0;
}

const Registration registration("workspace", &runWorkspace);

} // namespace
} // namespace tandrel::bench
