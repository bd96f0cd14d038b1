/*
 * Runs each queue's tasks through one drain() at a time on a pool shared by the queues, so a queue
 * that is empty or held occupies no thread. Posting a task, handing one to a gate and opening a
 * gate change the state under the queue's mutex, then start a drain unless one is running.
 */
#include "platform/pdfviewer/serial_queue.h"

#include "platform/common/worker_pool.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace tandrel::pdfviewer {

namespace {
// Engine calls mostly wait on the documents' own executors, so a few threads are plenty.
QThreadPool *enginePool()
{
    static QThreadPool *pool = makeProcessPool(4);
    return pool;
}
} // namespace

void releaseInBackground(std::shared_ptr<void> object)
{
    if (!object)
        return;
    enginePool()->start([object = std::move(object)]() mutable { object.reset(); });
}

std::shared_ptr<SerialQueue> SerialQueue::create()
{
    return std::shared_ptr<SerialQueue>(new SerialQueue);
}

void SerialQueue::startLocked()
{
    if (running_)
        return;
    running_ = true;
    enginePool()->start([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::post(std::function<void()> task)
{
    QMutexLocker lock(&mutex_);
    tasks_.push_back({std::move(task), nullptr});
    startLocked();
}

std::shared_ptr<SerialQueue::Gate> SerialQueue::postGate()
{
    auto gate = std::make_shared<Gate>();
    gate->queue_ = weak_from_this();
    QMutexLocker lock(&mutex_);
    // No start here: a gate brings no task, and what was posted before it already has a drain or
    // waits at an earlier gate.
    tasks_.push_back({{}, gate});
    return gate;
}

void SerialQueue::Gate::run(std::function<void()> task)
{
    const auto queue = queue_.lock();
    if (!queue)
        return;
    QMutexLocker lock(&queue->mutex_);
    tasks_.push_back(std::move(task));
    queue->startLocked();
}

void SerialQueue::Gate::open()
{
    const auto queue = queue_.lock();
    if (!queue)
        return;
    QMutexLocker lock(&queue->mutex_);
    open_ = true;
    queue->startLocked();
}

void SerialQueue::drain()
{
    for (;;) {
        std::function<void()> task;
        {
            QMutexLocker lock(&mutex_);
            // With A, a gate and B queued, A runs and the drain stops; run(X) then brings X alone,
            // and open() removes the gate and lets B run.
            while (!tasks_.empty() && !task) {
                Item &front = tasks_.front();
                if (!front.gate) {
                    task = std::move(front.task);
                    tasks_.pop_front();
                } else if (!front.gate->tasks_.empty()) {
                    task = std::move(front.gate->tasks_.front());
                    front.gate->tasks_.pop_front();
                } else if (front.gate->open_) {
                    tasks_.pop_front();
                } else {
                    break; // held: run() or open() starts the queue again
                }
            }
            if (!task) {
                // Cleared under the same lock that found no task, so a task posted just afterwards
                // starts a new drain instead of being left waiting.
                running_ = false;
                return;
            }
        }
        task();
    }
}

} // namespace tandrel::pdfviewer
