// Private to the engine: the one thread that owns every MuPDF object of one document.
#pragma once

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
        if (isExecutorThread())
            return f();
        std::packaged_task<std::invoke_result_t<F>()> task(std::forward<F>(f));
        auto result = task.get_future();
        post([&task] { task(); });
        return result.get();
    }

    // Like call(), but stops waiting as soon as *abort turns true and then returns nothing;
    // the job still runs later, without anyone waiting for it.
    template <typename F>
    auto callUnless(const std::atomic<bool> *abort, F &&f) -> std::optional<std::invoke_result_t<F>>
    {
        if (!abort || isExecutorThread())
            return call(std::forward<F>(f));
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(f));
        auto result = task->get_future();
        post([task] { (*task)(); });
        while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
            if (abort->load())
                return std::nullopt;
        }
        return result.get();
    }

    // Queues a job without waiting for it.
    void post(std::function<void()> job);
    // Queues a job that runs only when no other job waits, so background work never delays
    // a caller by more than one such job.
    void postIdle(std::function<void()> job);

private:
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
    static void run(const std::shared_ptr<Queue> &queue);

    std::shared_ptr<Queue> m_queue = std::make_shared<Queue>();
    std::thread m_thread;
    std::thread::id m_threadId;
};

} // namespace tandrel::pdf::detail

#pragma GCC visibility pop
