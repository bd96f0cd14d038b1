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
    // A stop in the queue: tasks posted after it wait until it is opened, while tasks handed
    // to the gate itself (run()) run there, in the order given. Nothing waits on a thread
    // meanwhile. Two documents saved in a fixed order hold their queues this way, so that a
    // comment posted during the save runs only after the file was written.
    class Gate
    {
    public:
        // Runs `task` at the gate's place in the queue; the queue stays held afterwards.
        void run(std::function<void()> task);
        // Lets the tasks behind the gate go on (after any handed to run()).
        void open();

    private:
        friend class SerialQueue;
        std::weak_ptr<SerialQueue> queue_;
        std::deque<std::function<void()>> tasks_; // guarded by the queue's mutex
        bool open_ = false;
    };

    static std::shared_ptr<SerialQueue> create();

    void post(std::function<void()> task);
    // Posts a gate; everything posted later waits until it is opened.
    std::shared_ptr<Gate> postGate();

private:
    struct Item
    {
        std::function<void()> task;
        std::shared_ptr<Gate> gate;
    };

    SerialQueue() = default;
    void drain();
    void startLocked(); // with mutex_ held

    QMutex mutex_;
    std::deque<Item> tasks_;
    bool running_ = false;
};

// Drops `object` on a worker thread: closing a document waits for its engine thread, which
// the UI thread must never do.
void releaseInBackground(std::shared_ptr<void> object);

} // namespace tandrel::pdfviewer
