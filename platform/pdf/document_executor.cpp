/*
 * Runs functions one at a time on a thread of its own, taking idle jobs only when no ordinary job
 * waits. The object and its thread share the queue, so the thread can finish even after the object
 * is gone. Cancelling drops what waits, while destruction lets the rest of the queue run out
 * first.
 */
#include "platform/pdf/document_executor.h"

namespace tandrel::pdf {
namespace detail {

DocumentExecutor::DocumentExecutor()
{
    // Captures the queue and not this, which a detached thread would outlive.
    m_thread = std::thread([queue = m_queue] { run(queue); });
    m_threadId = m_thread.get_id();
}

DocumentExecutor::~DocumentExecutor()
{
    {
        std::lock_guard lock(m_queue->mutex);
        m_queue->stopping = true;
    }
    m_queue->wake.notify_one();
    if (isExecutorThread())
        m_thread.detach(); // released from inside a call: the loop ends by itself
    else
        m_thread.join();
}

bool DocumentExecutor::enqueue(std::function<void()> job, bool final)
{
    {
        std::lock_guard lock(m_queue->mutex);
        // Tested under the lock that cancel() holds while it sets the flag and empties the queue,
        // so no ordinary job slips in afterwards. A final job is still accepted.
        if (!final && isCancelled())
            return false;
        m_queue->jobs.push_back(std::move(job));
    }
    m_queue->wake.notify_one();
    return true;
}

void DocumentExecutor::post(std::function<void()> job)
{
    enqueue(std::move(job), false);
}

void DocumentExecutor::postIdle(std::function<void()> job)
{
    {
        std::lock_guard lock(m_queue->mutex);
        if (isCancelled())
            return;
        m_queue->idleJobs.push_back(std::move(job));
    }
    m_queue->wake.notify_one();
}

void DocumentExecutor::cancel()
{
    std::deque<std::function<void()>> dropped;
    std::deque<std::function<void()>> droppedIdle;
    {
        std::lock_guard lock(m_queue->mutex);
        m_cancelled->store(true);
        dropped.swap(m_queue->jobs);
        droppedIdle.swap(m_queue->idleJobs);
    }
    // Destroyed outside the lock: a dropped call's waiter wakes with a broken promise.
}

void DocumentExecutor::throwIfCancelled() const
{
    if (isCancelled())
        throw PdfError("the document was closed");
}

void DocumentExecutor::run(const std::shared_ptr<Queue> &queue)
{
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] {
            return queue->stopping || !queue->jobs.empty() || !queue->idleJobs.empty();
        });
        auto &from = !queue->jobs.empty() ? queue->jobs : queue->idleJobs;
        // Reached with nothing to run only when stopping is set.
        if (from.empty())
            return;
        std::function<void()> job = std::move(from.front());
        from.pop_front();
        // Unlocked while the job runs, so the job itself can post more work.
        lock.unlock();
        job();
        job = nullptr; // release what the job holds before waiting again
        lock.lock();
    }
}

} // namespace detail
} // namespace tandrel::pdf
