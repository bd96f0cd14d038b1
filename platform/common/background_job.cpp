/*
 * Each start makes a fresh JobRun, held by both the job and the queued lambda. Cancelling sets
 * that run's flag and drops the job's share without waiting. The lambda captures no `this`, so the
 * job may be destroyed while a worker is still inside `work`.
 */
#include "platform/common/background_job.h"

#include "platform/common/worker_pool.h"

#include <QThread>
#include <QThreadPool>

namespace tandrel {

namespace {
// Sets the worker's scheduling priority for one run and gives the pool's thread its own back.
class ScopedThreadPriority
{
public:
    explicit ScopedThreadPriority(QThread::Priority priority)
        : before_(QThread::currentThread()->priority())
    {
        // A pool's thread may report the priority it inherited, which cannot be set back.
        if (before_ == QThread::InheritPriority)
            before_ = QThread::NormalPriority;
        if (priority != before_)
            QThread::currentThread()->setPriority(priority);
    }
    ~ScopedThreadPriority()
    {
        if (QThread::currentThread()->priority() != before_)
            QThread::currentThread()->setPriority(before_);
    }
    ScopedThreadPriority(const ScopedThreadPriority &) = delete;
    ScopedThreadPriority &operator=(const ScopedThreadPriority &) = delete;

private:
    QThread::Priority before_;
};
} // namespace

BackgroundJob::BackgroundJob(JobPriority priority, QThreadPool *pool)
    : priority_(priority), pool_(pool ? pool : backgroundPool())
{}

BackgroundJob::~BackgroundJob()
{
    cancel();
}

void BackgroundJob::cancel()
{
    // The flag must be set before the reset: the worker's own share keeps the run alive and reads
    // it there.
    if (current_)
        current_->cancelled_ = true;
    current_.reset();
}

bool BackgroundJob::isRunning() const
{
    return current_ && !current_->finished_;
}

void BackgroundJob::start(Work work)
{
    cancel();
    ++generation_;
    auto run = std::make_shared<JobRun>();
    current_ = run;
    const bool background = priority_ == JobPriority::Background;
    pool_->start(
        [run, background, work = std::move(work)] {
            // A run cancelled while still queued never calls `work`.
            if (run->isCancelled())
                return;
            {
                // The inner scope restores the thread's priority before the finish is posted.
                ScopedThreadPriority lowered(background ? QThread::LowestPriority
                                                        : QThread::NormalPriority);
                work(*run);
            }
            // Posted after whatever `work` delivered, so isRunning() stays true until those
            // deliveries have had their turn.
            run->finish([] {});
        },
        background ? 0 : 1);
}

} // namespace tandrel
