// tandrel-bench: figures of our engine against mutool and pdftoppm, run in one invocation
// so that both sides see the same machine load.
#include "bench_commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <time.h>

// Under `valgrind --tool=callgrind` each frame's counts are dumped on their own (see FrameLog).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TANDREL_BENCH_CALLGRIND 1
#endif

namespace tandrel::bench {

// The map is a function-local static, built at the first call, so a registration made during the
// start-up of another source file finds it ready whatever order the files are initialized in.
std::map<std::string, Command> &commands()
{
    static std::map<std::string, Command> all;
    return all;
}

namespace {

// User plus system time: 1 s and 250,000 µs give 1000 + 250 = 1250 ms. With RUSAGE_CHILDREN the
// kernel counts only children that have ended and been waited for.
double cpuMilliseconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

double processCpuMilliseconds()
{
    return cpuMilliseconds(RUSAGE_SELF);
}

// Measures the event loop from inside: a 1 ms timer can tick only when the loop is free, so the
// wall time between two ticks shows how long it was held up, and the thread's CPU time between
// them how much of that was work. An idle loop therefore shows a gap of about 1 ms, not 0.
UiProbe::UiProbe()
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        const double gap = double(sinceTick_.nsecsElapsed()) / 1e6;
        maxStallMs_ = std::max(maxStallMs_, gap);
        sinceTick_.restart();
        const double cpu = threadCpuMs();
        frame_.stallMs = std::max(frame_.stallMs, gap);
        frame_.busyMs = std::max(frame_.busyMs, cpu - cpuAtTick_);
        if (cpu - cpuAtTick_ > maxBusyMs_) {
            maxBusyMs_ = cpu - cpuAtTick_;
            // Runs after the new maximum is stored. The CPU reading was taken before it, so what
            // the callback spends counts towards the next tick.
            if (onBusiest)
                onBusiest();
        }
        cpuAtTick_ = cpu;
        ++ticks_;
    });
}

// Must run on the thread being measured, since the CPU clock read is that of the calling thread.
// Both baselines are set before the timer starts, so the first tick has something to subtract.
void UiProbe::start()
{
    cpuAtTick_ = threadCpuMs();
    sinceTick_.start();
    timer_.start();
}

// Ends the frame that shows() described and starts the next interval. The probe's figures are
// taken first, which keeps the cost of a profile dump out of them. With no shows() since the last
// move, nothing is logged and only the interval restarts.
void FrameLog::move()
{
    const UiProbe::Stretch stretch = probe_.takeFrame();
#ifdef TANDREL_BENCH_CALLGRIND
    // One dump per frame: instruction counts do not drift with the machine's load, so the
    // frame's own profile says what it cost. Outside valgrind this is a few instructions.
    if (RUNNING_ON_VALGRIND) {
        // current_ still describes the frame that is ending, so the label matches the counts being
        // dumped.
        const QByteArray what = open_ ? QStringLiteral("frame page %1-%2 zoom %3")
                                            .arg(current_.firstPage + 1)
                                            .arg(current_.lastPage + 1)
                                            .arg(current_.zoom)
                                            .toLatin1()
                                      : QByteArray("between frames");
        CALLGRIND_DUMP_STATS_AT(what.constData());
    }
#endif
    if (open_) {
        current_.busyMs = stretch.busyMs;
        current_.stallMs = stretch.stallMs;
        current_.intervalMs = double(sinceMove_.nsecsElapsed()) / 1e6;
        frames.push_back(current_);
        open_ = false;
    }
    sinceMove_.start();
}

// Describes the frame in progress; the three zero timings are filled in by the next move(). The
// clock behind atSeconds starts at the first call, so the first frame lies at about 0 s.
void FrameLog::shows(int firstPage, int lastPage, double zoom)
{
    if (!sinceStart_.isValid())
        sinceStart_.start();
    current_ =
        FrameSample{0, 0, 0, double(sinceStart_.nsecsElapsed()) / 1e9, firstPage, lastPage, zoom};
    open_ = true;
}

// Nearest rank, with p from 0 to 1 and no interpolation. For 200 values and p = 0.99, 0.99 × 199 +
// 0.5 = 197.51 gives index 197, the third largest; for 5 values it gives index 4, the largest.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

void printFrames(const std::vector<FrameSample> &frames)
{
    if (frames.empty())
        return;
    std::vector<double> busy, interval;
    for (const FrameSample &f : frames) {
        busy.push_back(f.busyMs);
        interval.push_back(f.intervalMs);
    }
    std::fprintf(stderr, "%zu frames: UI busy p99 %.1f ms, frame interval p99 %.1f ms\n",
                 frames.size(), percentile(busy, 0.99), percentile(interval, 0.99));
    // The busiest frames, with the pages they showed (1-based) and their zoom.
    std::vector<FrameSample> worst = frames;
    // Capped at the number of frames, because partial_sort needs its middle iterator inside the
    // range.
    const size_t shown = std::min<size_t>(5, worst.size());
    std::partial_sort(
        worst.begin(), worst.begin() + shown, worst.end(),
        [](const FrameSample &a, const FrameSample &b) { return a.busyMs > b.busyMs; });
    for (size_t i = 0; i < shown; ++i) {
        const FrameSample &f = worst[i];
        std::fprintf(
            stderr,
            "%s frame: UI busy %.1f ms, stall %.1f ms, interval %.1f ms, page %d%s at "
            "zoom %.1f, %.1f s into the pass\n",
            i == 0 ? "worst" : "next", f.busyMs, f.stallMs, f.intervalMs, f.firstPage + 1,
            f.lastPage > f.firstPage ? qPrintable(QStringLiteral("-%1").arg(f.lastPage + 1)) : "",
            f.zoom, f.atSeconds);
    }
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The second field of statm is the resident size in pages, counted here as 4 KiB each: 2560 pages
// are 10 MiB. Returns 0 when the file cannot be read.
double currentRssMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / 1048576.0 : 0;
}

// A high-water mark for the whole life of the process: it never falls, so a later reading includes
// the peaks of earlier phases.
double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // KiB on Linux
}

// Keeps the lowest wall time and the lowest CPU time separately, so the two may come from
// different runs.
ToolRun runTool(const QString &program, const QStringList &args, int repeat)
{
    ToolRun result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.error = program + QStringLiteral(" not installed");
        return result;
    }
    for (int i = 0; i < repeat; ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = cpuMilliseconds(RUSAGE_CHILDREN);
        process.start(path, args);
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            result.error = program + QStringLiteral(" failed");
            return result;
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // Read only after waitForFinished, as the child's time is added to the total once it has
        // been reaped.
        const double cpu = cpuMilliseconds(RUSAGE_CHILDREN) - cpuBefore;
        if (!result.ran || ms < result.milliseconds)
            result.milliseconds = ms;
        if (!result.ran || cpu < result.cpuMilliseconds)
            result.cpuMilliseconds = cpu;
        result.ran = true;
    }
    return result;
}

// Flushing stderr first keeps the details ahead of the result when both streams go to the same
// place.
void printResult(const QString &line)
{
    std::fflush(stderr);
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Below 1 means ours is faster: 50 ms against 100 ms gives "0.50 vs mutool". A tool that did not
// run, or took no measurable time, gives n/a instead of a division by zero.
QString ratioText(double ours, const ToolRun &theirs, const QString &name)
{
    if (!theirs.ran || theirs.milliseconds <= 0)
        return QStringLiteral("n/a vs %1").arg(name);
    return QStringLiteral("%1 vs %2").arg(ours / theirs.milliseconds, 0, 'f', 2).arg(name);
}

} // namespace tandrel::bench

int main(int argc, char **argv)
{
    // Offscreen unless told otherwise: the benchmarks draw no window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // --dpr R: the window at a pixel ratio, as on a high-density screen; Qt reads it at start.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--dpr") == 0)
            qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    QApplication app(argc, argv); // widgets: a sub-command may drive the viewer
    QStringList args = app.arguments().mid(1);
    auto &all = tandrel::bench::commands();
    // Looked up with find, since operator[] would add an empty entry for an unknown name.
    if (args.isEmpty() || all.find(args.first().toStdString()) == all.end()) {
        std::fprintf(stderr, "usage: tandrel-bench <command> [arguments]\ncommands:");
        for (const auto &entry : all)
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string name = args.takeFirst().toStdString();
    return all[name](args);
}
