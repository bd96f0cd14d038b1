// Private to the engine: the one thread that owns every MuPDF object of one document.
#pragma once

#include "platform/pdf/pdf_document.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#pragma GCC visibility push(hidden) // internal to the library: not exported

namespace tandrel::pdf::detail {

// Runs calls one at a time on its own thread; a caller waits for its result. Calls made from
// the executor's own thread run inline, so internal helpers may call each other freely.
// Once cancelled, queued work is dropped and every call throws PdfError at once.
class DocumentExecutor
{
public:
    DocumentExecutor();
    ~DocumentExecutor(); // runs what is queued, then stops the thread
    DocumentExecutor(const DocumentExecutor &) = delete;
    DocumentExecutor &operator=(const DocumentExecutor &) = delete;

    bool isExecutorThread() const { return std::this_thread::get_id() == m_threadId; }

    template <typename F> auto call(F &&f) -> std::invoke_result_t<F>
    {
        if (isExecutorThread()) {
            throwIfCancelled();
            return f();
        }
        return wait(std::forward<F>(f), false);
    }
    // Like call(), but runs even after cancel(): for releasing what the document holds.
    template <typename F> void callFinal(F &&f) { wait(std::forward<F>(f), true); }

    // Like call(), but stops waiting as soon as *abort turns true and then returns nothing;
    // the job still runs later (unless the document is closed), without anyone waiting for it.
    template <typename F>
    auto callUnless(const std::atomic<bool> *abort, F &&f) -> std::optional<std::invoke_result_t<F>>
    {
        if (!abort || isExecutorThread())
            return call(std::forward<F>(f));
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
        auto result = task->get_future();
        if (!enqueue([task = std::move(task)] { (*task)(); }, false))
            throwIfCancelled();
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            if (abort->load())
                return std::nullopt;
        }
        try {
            return result.get();
        } catch (const std::future_error &) {
            throwIfCancelled();
            throw;
        }
    }

    // Queues a job without waiting for it.
    void post(std::function<void()> job);
    // Queues a job that runs only when no other job waits, so background work never delays
    // a caller by more than one such job.
    void postIdle(std::function<void()> job);

    // Drops what is queued; later calls throw PdfError("the document was closed"). A job
    // already running finishes unless it checks isCancelled(). Any thread; never waits.
    void cancel();
    bool isCancelled() const { return m_cancelled->load(std::memory_order_relaxed); }
    void throwIfCancelled() const;

private:
    template <typename F> auto wait(F &&f, bool final) -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        // The queue owns the task: a dropped job breaks the promise instead of leaving the
        // caller waiting.
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
        auto result = task->get_future();
        // Only the queue holds the task from here on.
        if (!enqueue([task = std::move(task)] { (*task)(); }, final))
            throwIfCancelled();
        try {
            return result.get();
        } catch (const std::future_error &) {
            throwIfCancelled();
            throw;
        }
    }
    // False when cancelled and not `final`.
    bool enqueue(std::function<void()> job, bool final);

    // Shared with the thread, so that the loop may outlive the executor when the last owner
    // lets go from inside a call.
    struct Queue
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        std::deque<std::function<void()>> idleJobs;
        bool stopping = false;
    };
    std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
    static void run(const std::shared_ptr<Queue> &queue);

    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace tandrel::pdf::detail

#pragma GCC visibility pop
