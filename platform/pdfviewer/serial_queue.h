#pragma once

#include <QMutex>

#include <deque>
#include <functional>
#include <memory>

class QThreadPool;

namespace tandrel::pdfviewer {

// Runs tasks one after another, in the order posted, on a shared worker pool. Unlike a pool of
// its own it never makes its owner wait on destruction: queued tasks keep what they need alive.
class SerialQueue : public std::enable_shared_from_this<SerialQueue>
{
public:
    static std::shared_ptr<SerialQueue> create();

    void post(std::function<void()> task);

private:
    SerialQueue() = default;
    void drain();

    QMutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool running_ = false;
};

// Drops `object` on a worker thread: closing a document waits for its engine thread, which
// the UI thread must never do.
void releaseInBackground(std::shared_ptr<void> object);

} // namespace tandrel::pdfviewer
