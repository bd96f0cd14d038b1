// The one shape of background work: a job owned by a UI-thread object starts runs on the
// project's pool; a new run or the owner's end cancels the run before; what a run hands back
// reaches the UI thread only while the run is still current. The owner never waits for a run:
// the run keeps what it needs alive itself (shared_ptr copies), so closing a workspace or a
// viewer only cancels.
#pragma once

#include "platform/common/deliver.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;

namespace tandrel {

enum class JobPriority {
    // What the user waits for now (find, the overlay's picture): queued ahead of background
    // runs, at the normal scheduling priority.
    Interactive,
    // Long work behind what the user sees (the comparisons, reading scans): queued behind
    // interactive runs and run at the lowest scheduling priority, so the UI thread and the
    // render workers get the cores first.
    Background,
};

// One run of a BackgroundJob, shared by the job (UI thread) and the worker that runs it.
class JobRun : public std::enable_shared_from_this<JobRun>
{
public:
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // For the engine's calls that take an abort flag: it turns true when the run is cancelled.
    const std::atomic<bool> *cancelFlag() const { return &cancelled_; }

    // Runs fn() on the UI thread on a later turn of its event loop, unless the run was cancelled
    // (a newer run, cancel(), the job's end) by then. Cancelling happens on the UI thread too,
    // so fn may use the job's owner freely. Callable from any thread.
    template <class Fn> void deliver(Fn fn)
    {
        deliverToUi([self = shared_from_this(), fn = std::move(fn)]() mutable {
            if (!self->isCancelled())
                fn();
        });
    }
    // The run's last delivery: the job no longer counts as running when fn() runs.
    template <class Fn> void finish(Fn fn)
    {
        deliverToUi([self = shared_from_this(), fn = std::move(fn)]() mutable {
            if (self->isCancelled())
                return;
            self->finished_ = true;
            fn();
        });
    }

private:
    friend class BackgroundJob;
    std::atomic<bool> cancelled_{false};
    bool finished_ = false; // UI thread only
};

// Used and destroyed on the UI thread. One run at a time is current; an older run may still be
// ending on its worker, with its deliveries dropped.
class BackgroundJob
{
public:
    using Work = std::function<void(JobRun &run)>;

    // `pool` null: the project's background pool (backgroundPool()).
    explicit BackgroundJob(JobPriority priority, QThreadPool *pool = nullptr);
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob &) = delete;
    BackgroundJob &operator=(const BackgroundJob &) = delete;

    // Cancels the current run and queues `work` as the new one. A run that returns without
    // finish() stops counting as running once its worker is done.
    void start(Work work);
    // Nothing of the current run is delivered after this.
    void cancel();
    // A run was started and has neither finished, nor returned, nor been cancelled.
    bool isRunning() const;
    // The number of runs started: a stamp for results kept beyond a run.
    quint64 generation() const { return generation_; }
    JobPriority priority() const { return priority_; }

private:
    JobPriority priority_;
    QThreadPool *pool_;
    std::shared_ptr<JobRun> current_;
    quint64 generation_ = 0;
};

} // namespace tandrel
