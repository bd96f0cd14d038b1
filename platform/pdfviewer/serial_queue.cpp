#include "platform/pdfviewer/serial_queue.h"

#include "platform/pdfviewer/worker_pool.h"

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
