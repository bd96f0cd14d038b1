#include "platform/pdf/document_executor.h"

namespace tandrel::pdf::detail {

DocumentExecutor::DocumentExecutor()
{
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
}

DocumentExecutor::~DocumentExecutor()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (isExecutorThread())
        m_thread.detach(); // the last owner let go from inside a call: let the loop end alone
    else
        m_thread.join();
}

void DocumentExecutor::post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DocumentExecutor::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace tandrel::pdf::detail
