#include "platform/pdfviewer/serial_queue.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace tandrel::pdfviewer {

namespace {
// Engine calls mostly wait on the documents' own executors, so a few threads are plenty.
QThreadPool *pool = nullptr;

// Engine work still queued when the application ends is dropped; running work finishes
// before the engine's globals go away.
void stopPool()
{
    if (!pool)
        return;
    pool->clear();
    pool->waitForDone();
}

QThreadPool *enginePool()
{
    if (!pool) {
        pool = new QThreadPool;
        pool->setMaxThreadCount(4);
        pool->setExpiryTimeout(-1);
        qAddPostRoutine(stopPool);
    }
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

void SerialQueue::post(std::function<void()> task)
{
    QMutexLocker lock(&mutex_);
    tasks_.push_back(std::move(task));
    if (running_)
        return;
    running_ = true;
    enginePool()->start([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::drain()
{
    for (;;) {
        std::function<void()> task;
        {
            QMutexLocker lock(&mutex_);
            if (tasks_.empty()) {
                running_ = false;
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

} // namespace tandrel::pdfviewer
