// Private to the engine: the one thread that owns every MuPDF object of one document.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <type_traits>

namespace tandrel::pdf {
// Internal to the library: not exported from it.
namespace detail __attribute__((visibility("hidden")))
{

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

        // Queues a job without waiting for it.
        void post(std::function<void()> job);

    private:
        void run();

        std::mutex m_mutex;
        std::condition_variable m_wake;
        std::deque<std::function<void()>> m_jobs;
        bool m_stopping = false;
        std::thread m_thread;
        std::thread::id m_threadId;
    };

} // namespace )
} // namespace tandrel::pdf
