// Sub-commands of tandrel-bench. A source file adds its own with a static registration:
//   static const tandrel::bench::Registration scroll("scroll", &runScroll);
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class AppServices;

namespace tandrel::bench {

// Receives the arguments after the sub-command's name; returns the process exit code.
using Command = int (*)(const QStringList &args);

std::map<std::string, Command> &commands();

struct Registration
{
    Registration(const char *name, Command command) { commands()[name] = command; }
};

// Helpers shared by the sub-commands.
struct ToolRun
{
    bool ran = false;
    double milliseconds = 0;    // wall time of the whole process
    double cpuMilliseconds = 0; // user + system time of that run
    QString error;
};
// Runs an external program the given number of times and keeps the fastest run.
ToolRun runTool(const QString &program, const QStringList &args, int repeat);
// User + system time this process has used so far, all threads.
double processCpuMilliseconds();
// CPU time of the calling thread: unlike wall time it does not count the moments when a
// busy machine ran something else.
double threadCpuMs();
// Resident memory now and at its peak so far.
double currentRssMiB();
double peakRssMiB();
// Probes the UI thread every 1 ms while it runs: the longest gap between two ticks (the event
// loop stalled) and the longest stretch of this thread's CPU time between two ticks (which other
// jobs on the machine do not inflate). `onBusiest` runs whenever a new longest stretch is seen.
class UiProbe
{
public:
    UiProbe();
    void start();
    double maxStallMs() const { return maxStallMs_; }
    double maxBusyMs() const { return maxBusyMs_; }
    int ticks() const { return ticks_; }
    std::function<void()> onBusiest;
    // The longest busy stretch and gap since the last call (one frame's), then starts anew.
    struct Stretch
    {
        double busyMs = 0;
        double stallMs = 0;
    };
    Stretch takeFrame() { return std::exchange(frame_, Stretch{}); }

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    double cpuAtTick_ = 0;
    double maxStallMs_ = 0;
    double maxBusyMs_ = 0;
    Stretch frame_;
    int ticks_ = 0;
};

// What the UI thread did in each frame of a scroll benchmark, from one move to the next, and
// where the view was then.
struct FrameSample
{
    double busyMs = 0;     // the longest stretch of UI-thread CPU between two probe ticks
    double stallMs = 0;    // the longest gap between two probe ticks
    double intervalMs = 0; // from this frame's move to the next one's
    double atSeconds = 0;  // when the move was made, from the start of the pass
    int firstPage = 0;     // 0-based pages in view after the move
    int lastPage = 0;
    double zoom = 1;
};
class FrameLog
{
public:
    explicit FrameLog(UiProbe &probe) : probe_(probe) {}
    // At each move, before it is made: the frame before it ends here.
    void move();
    // After the move: the pages it brought into view.
    void shows(int firstPage, int lastPage, double zoom);
    // The last frame ends (the pass is over).
    void finish() { move(); }
    std::vector<FrameSample> frames;

private:
    UiProbe &probe_;
    QElapsedTimer sinceMove_;
    QElapsedTimer sinceStart_;
    FrameSample current_;
    bool open_ = false;
};
// The value below which `p` (0..1) of the values lie (nearest rank); 0 when there are none.
double percentile(std::vector<double> values, double p);
// Standard-error lines for a run's frames: the 99th percentiles of UI busy time and of the
// frame interval, and the worst frames with their pages and zoom.
void printFrames(const std::vector<FrameSample> &frames);
// The application's style, light palette and style sheet on the whole process (in
// bench_workspace.cpp, which links the application).
void useApplicationLook(const AppServices &services);
// Prints the result line: the last line of every sub-command's output.
void printResult(const QString &line);
QString ratioText(double ours, const ToolRun &theirs, const QString &name);

} // namespace tandrel::bench
