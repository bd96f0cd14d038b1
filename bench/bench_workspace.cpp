// tandrel-bench workspace FILE1 FILE2 [--pages N] [--from N] [--interval MS] [--width PX]
//                        [--height PX] [--dpr R] [--differences]
// (--dpr R: the whole window at that pixel ratio, as on a high-density screen.)
// The real comparison workspace (offscreen) with both panels, scroll and zoom sync on. The first
// panel is scrolled programmatically one viewport per frame from the first to the last page of
// the shorter document, at zoom 1.0 and then 3.0; the second follows through the workspace's
// synchronisation. Measures the longest gap of the UI event loop, the longest stretch of UI-thread
// CPU between two probe ticks, how long the second panel takes to follow a move of the first
// (95th percentile), and the process's peak resident memory; per frame, the 99th percentiles
// and the worst frames with the first panel's pages. --from N starts at page N. Both panels share
// the one render cache and the render workers of the process. With --differences it switches the
// differences on instead of scrolling and measures the same UI-thread figures while both documents
// are read and compared in the background. Before that, untimed and in a process of its own, it
// compares the documents once to learn where a difference lies in the middle of the first; the
// workspace opens at that place, and the time from switching on to the first paint that tints a
// difference on screen is measured too.
#include "app/shell/app_services.h"
#include "bench_commands.h"

#include "app/compare/differences/workspace_differences.h"
#include "app/compare/workspace/comparison_workspace.h"
#include "app/compare/workspace/workspace_sync.h"
#include "app/core/app_localizations.h"
#include "app/core/app_strings.h"
#include "app/settings/theme_settings.h"
#include "app/shell/app_startup.h"
#include "platform/diff/compare_documents.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdfviewer/pdf_viewer.h"
#include "platform/pdfviewer/pdf_viewer_controller.h"
#include "platform/pdfviewer/render_cache.h"
#include "platform/services/memory_preferences_store.h"
#include "platform/toolkit/material_style.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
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
    std::vector<FrameSample> frameLog;
};

} // namespace

// The application's look (its style, palette and style sheet), so that the scroll bars and
// buttons repainted on every frame are drawn as the user sees them.
void useApplicationLook(const AppServices &services)
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    const MaterialTheme look = services.settings().theme()->lightTheme();
    QApplication::setPalette(look.palette());
    qApp->setStyleSheet(look.styleSheet());
}

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

Pass scrollThrough(ComparisonWorkspace &workspace, double zoom, int firstPage, int lastPage,
                   int interval)
{
    PdfViewState &first = workspace.firstController()->view();
    PdfViewState &second = workspace.secondController()->view();
    first.setZoomLevel(zoom);
    waitMs(100); // the zoom reached the second panel; let the guard expire
    const double start = firstPage > 1 ? first.layout().pageRect(firstPage - 1).top() : 0;
    first.jumpToOffset(0, start);
    waitMs(100);
    first.jumpToOffset(0, start + 1); // aligns the offsets once the pages agree
    waitMs(100);

    const double end =
        std::min(first.maxScrollOffset().y(), first.layout().pageRect(lastPage - 1).bottom());
    const double step = std::max(1.0, first.viewportSize().height());

    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    UiProbe probe;
    probe.onBusiest = [&] { pass.busiestFrame = pass.frames; };
    FrameLog log(probe);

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
        log.move();
        if (y >= end) {
            loop.quit();
            return;
        }
        waiting.push_back(double(clock.nsecsElapsed()) / 1e6);
        first.jumpToOffset(0, std::min(end, y + step));
        const double top = first.scrollOffset().y();
        log.shows(first.layout().pageAtY(top), first.layout().pageAtY(top + step - 1), zoom);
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
    // The last moves are followed at the next notification after the guard; there is none.
    QObject::disconnect(follow);
    return pass;
}

// Where a difference lies: the first document's page (0-based) and the top of its words there.
struct Place
{
    int page = -1;
    double y = 0;
};

// Run in a process of its own (so that its memory does not count): the difference nearest the
// middle of the first document, printed as "page y".
int learnPlace(const QString &a, const QString &b)
{
    try {
        const auto first = pdf::PdfDocument::openFile(a);
        const auto second = pdf::PdfDocument::openFile(b);
        // Scanned pages are read, as the workspace reads them, into a cache of the child's own.
        diff::WindowOptions options;
        options.scans.languages = {QStringLiteral("eng")};
        const std::optional<diff::ComparisonResult> result =
            diff::compareDocumentsInWindows(*first, *second, options);
        if (!result || result->differences.isEmpty())
            return 1;
        const int middle = result->firstPageCount / 2;
        const diff::Difference *best = nullptr;
        for (const diff::Difference &d : result->differences)
            if (!best || std::abs(d.first.page - middle) < std::abs(best->first.page - middle))
                best = &d;
        std::printf("%d %f\n", best->first.page, best->first.at.top());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

Place learnedPlace(const QString &a, const QString &b)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QTemporaryDir cache;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("workspace"), a, b, QStringLiteral("--learn-place")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {};
    const QStringList parts = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
    if (parts.size() != 2)
        return {};
    return {parts[0].toInt(), parts[1].toDouble()};
}

// Whether a panel shows a tint of the differences inside its viewport.
bool showsDifference(PdfViewer *viewer)
{
    const PdfViewState &c = viewer->controller()->view();
    const QRectF view(c.scrollOffset(), QSizeF(c.viewportSize()));
    for (const PageTint &tint :
         viewer->tints(QString::fromLatin1(WorkspaceDifferences::TintLayer))) {
        const QPointF topLeft = c.layout().pageToContent(tint.page, tint.rect.topLeft());
        const QPointF bottomRight = c.layout().pageToContent(tint.page, tint.rect.bottomRight());
        if (view.intersects(QRectF(topLeft, bottomRight)))
            return true;
    }
    return false;
}

// Notes the end of the first paint of a panel that tints a difference on screen.
class FirstTintedPaint : public QObject
{
public:
    FirstTintedPaint(ComparisonWorkspace &workspace, const QElapsedTimer &clock) : clock_(clock)
    {
        for (PdfViewer *viewer : {workspace.firstViewer(), workspace.secondViewer()}) {
            viewers_.append(viewer);
            viewer->viewport()->installEventFilter(this);
        }
    }
    double milliseconds = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || milliseconds >= 0 || !clock_.isValid())
            return false;
        for (PdfViewer *viewer : viewers_)
            if (viewer->viewport() == watched && showsDifference(viewer)) {
                // This paint draws it: the moment after it is the one that counts.
                milliseconds = 0;
                QTimer::singleShot(0, this,
                                   [this] { milliseconds = double(clock_.nsecsElapsed()) / 1e6; });
            }
        return false;
    }

private:
    const QElapsedTimer &clock_;
    QVector<PdfViewer *> viewers_;
};

// Switches the differences on and waits until they are there, probing the UI thread meanwhile.
Pass compareDifferences(ComparisonWorkspace &workspace, int *count, QString *error,
                        double *firstShownMs, int settleMs)
{
    WorkspaceDifferences &differences = *workspace.differences();
    // The panels have drawn their first pages, as when a user turns it on (and read the scans
    // on screen meanwhile: `--settle 0` switches on at once, before they did).
    waitMs(settleMs);
    Pass pass;
    QEventLoop loop;
    QElapsedTimer clock;
    FirstTintedPaint firstShown(workspace, clock);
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
    *firstShownMs = firstShown.milliseconds;
    return pass;
}

int runWorkspace(const QStringList &args)
{
    QStringList files;
    int width = 1600, height = 1000, pages = 0, from = 1, interval = 16;
    bool withDifferences = false, learnOnly = false;
    int settle = 1500; // --settle MS: the wait before the differences are switched on
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--width") && hasValue)
            width = std::max(200, args[++i].toInt());
        else if (args[i] == QLatin1String("--height") && hasValue)
            height = std::max(200, args[++i].toInt());
        else if (args[i] == QLatin1String("--pages") && hasValue)
            pages = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--from") && hasValue)
            from = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--interval") && hasValue)
            interval = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--differences"))
            withDifferences = true;
        else if (args[i] == QLatin1String("--settle") && hasValue)
            settle = std::max(0, args[++i].toInt());
        else if (args[i] == QLatin1String("--learn-place"))
            learnOnly = true;
        else if (args[i] == QLatin1String("--dpr") && hasValue)
            ++i; // applied before the application starts (see bench_main.cpp)
        else
            files.append(args[i]);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: tandrel-bench workspace FILE1 FILE2 [--pages N] [--from N] "
                             "[--interval MS] [--width PX] [--height PX] [--dpr R] [--differences "
                             "[--settle MS]]\n");
        return 2;
    }
    if (learnOnly)
        return learnPlace(files[0], files[1]);
    Place place;
    // Scanned pages are read anew in every run, not taken from a cache of an earlier one.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    if (withDifferences) {
        QElapsedTimer learning;
        learning.start();
        place = learnedPlace(files[0], files[1]);
        std::fprintf(stderr, "learned a difference on page %d (y %.0f) in %.1f s, untimed\n",
                     place.page + 1, place.y, double(learning.nsecsElapsed()) / 1e9);
    }

    const AppServices services(std::make_shared<MemoryPreferencesStore>());
    AppStrings::init(AppLocalizations::load(QStringLiteral("en")));
    useApplicationLook(services);

    QElapsedTimer opening;
    opening.start();
    ComparisonWorkspace workspace(files[0], files[1], files[0], files[1], services.compare());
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
    // --pages N: the first N pages, or N pages from --from's.
    from = std::min(from, smaller);
    const int last = pages > 0 ? std::min(from - 1 + pages, smaller) : smaller;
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
        if (place.page >= 0) {
            // As a user looking at that place would: the second panel follows by page.
            PdfViewState &first = workspace.firstController()->view();
            const QPointF at = first.layout().pageToContent(place.page, QPointF(0, place.y));
            first.jumpToOffset(0, std::max(0.0, at.y() - first.viewportSize().height() * 0.3));
        }
        const double rssBefore = currentRssMiB();
        double firstShownMs = -1;
        const Pass pass = compareDifferences(workspace, &count, &error, &firstShownMs, settle);
        if (!error.isEmpty()) {
            printResult(QStringLiteral("workspace: differences failed: %1").arg(error));
            return 1;
        }
        std::fprintf(stderr,
                     "differences: %d in %.1f s, %d probe ticks, max stall %.1f ms, UI busy at "
                     "most %.1f ms, RSS %.0f -> %.0f MiB, peak RSS %.0f MiB\n",
                     count, pass.seconds, pass.frames, pass.maxStallMs, pass.maxBusyMs, rssBefore,
                     currentRssMiB(), peakRssMiB());
        printResult(QStringLiteral("workspace differences: %1 in %2 s, max stall %3 ms, UI busy "
                                   "%4 ms, first differences shown %5 ms")
                        .arg(count)
                        .arg(pass.seconds, 0, 'f', 1)
                        .arg(pass.maxStallMs, 0, 'f', 1)
                        .arg(pass.maxBusyMs, 0, 'f', 1)
                        .arg(firstShownMs, 0, 'f', 0));
        return 0;
    }
    std::vector<FrameSample> frames;
    for (double zoom : {1.0, 3.0}) {
        const Pass pass = scrollThrough(workspace, zoom, from, last, interval);
        frames.insert(frames.end(), pass.frameLog.begin(), pass.frameLog.end());
        worstStall = std::max(worstStall, pass.maxStallMs);
        worstBusy = std::max(worstBusy, pass.maxBusyMs);
        lags.insert(lags.end(), pass.lagsMs.begin(), pass.lagsMs.end());
        std::fprintf(
            stderr,
            "zoom %.1f: pages %d-%d, %d frames in %.1f s, second followed %d times, max "
            "stall %.1f ms, UI busy at most %.1f ms (frame %d), follow lag p95 %.1f ms (max %.1f), "
            "cache %.0f MiB, RSS %.0f MiB, peak RSS %.0f MiB\n",
            zoom, from, last, pass.frames, pass.seconds, pass.followed, pass.maxStallMs,
            pass.maxBusyMs, pass.busiestFrame, percentile(pass.lagsMs, 0.95),
            percentile(pass.lagsMs, 1.0),
            pdfviewer::RenderCache::instance().usedBytes() / 1048576.0, currentRssMiB(),
            peakRssMiB());
    }
    printFrames(frames);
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
