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

private:
    QTimer timer_;
    QElapsedTimer sinceTick_;
    double cpuAtTick_ = 0;
    double maxStallMs_ = 0;
    double maxBusyMs_ = 0;
    int ticks_ = 0;
};
// The application's style, light palette and style sheet on the whole process (in
// bench_workspace.cpp, which links the application).
void useApplicationLook();
// Prints the result line: the last line of every sub-command's output.
void printResult(const QString &line);
QString ratioText(double ours, const ToolRun &theirs, const QString &name);

} // namespace tandrel::bench
