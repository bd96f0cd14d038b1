#include "platform/common/large_pages.h"
#include "platform/pdf/engine_context.h"
#include "platform/pdf/pdf_document.h"

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

Q_LOGGING_CATEGORY(lcPdf, "tandrel.pdf")

namespace tandrel::pdf {
namespace detail {
namespace {

// MuPDF takes its global locks very often for very short times: every allocation and release
// of engine memory holds FZ_LOCK_ALLOC for the length of one malloc. With two documents read
// at once, a mutex tried and yielded to spent about 30 % of the comparison's CPU time in the
// lock itself, and one that sleeps pays a system call on most releases. This lock waits by
// reading its word with a pause instruction and releases with a plain store; a holder that
// lost its processor gets it back through yields, and after a few milliseconds the waiter
// naps, so it never burns the other core for long.
inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

class EngineLock
{
public:
    void lock()
    {
        for (int round = 0;; ++round) {
            if (!locked_.exchange(true, std::memory_order_acquire))
                return;
            for (int spin = 0; spin < SpinRounds && locked_.load(std::memory_order_relaxed); ++spin)
                relax();
            if (!locked_.load(std::memory_order_relaxed))
                continue;
            if (round < YieldRounds)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

    void unlock() { locked_.store(false, std::memory_order_release); }

private:
    static constexpr int SpinRounds = 256;
    static constexpr int YieldRounds = 64;
    std::atomic<bool> locked_{false};
};

EngineLock g_locks[FZ_LOCK_MAX];

void lockFn(void *, int lock)
{
    g_locks[lock].lock();
}

void unlockFn(void *, int lock)
{
    g_locks[lock].unlock();
}

void quietMessage(void *, const char *message)
{
    qCDebug(lcPdf) << "engine:" << message;
}

void sinkWarning(void *user, const char *message)
{
    static_cast<MessageSink *>(user)->add("warning", message);
}

void sinkError(void *user, const char *message)
{
    static_cast<MessageSink *>(user)->add("error", message);
}

// The engine's memory is glibc's, but a block large enough to hold whole 2 MiB pages (the
// cross-reference table of a long document, 5 MB for 126,000 objects, cleared at once when it
// is opened) asks for large pages before it is first written.
constexpr size_t LargeBlock = size_t(4) << 20;

void *engineMalloc(void *, size_t size)
{
    void *p = std::malloc(size);
    if (p && size >= LargeBlock)
        tandrel::adviseLargePages(p, size);
    return p;
}

void *engineRealloc(void *, void *old, size_t size)
{
    void *p = std::realloc(old, size);
    if (p && p != old && size >= LargeBlock)
        tandrel::adviseLargePages(p, size);
    return p;
}

void engineFree(void *, void *p)
{
    std::free(p);
}

std::mutex g_rootMutex;
fz_context *g_root = nullptr; // never dropped: per-thread clones may outlive any static
std::atomic<int> g_openDocuments{0};

fz_context *rootLocked()
{
    if (!g_root) {
        static fz_locks_context locks = {nullptr, lockFn, unlockFn};
        static fz_alloc_context alloc = {nullptr, engineMalloc, engineRealloc, engineFree};
        g_root = fz_new_context(&alloc, &locks, StoreBytes);
        if (!g_root)
            throw PdfError("cannot start the PDF engine");
        fz_set_warning_callback(g_root, quietMessage, nullptr);
        fz_set_error_callback(g_root, quietMessage, nullptr);
    }
    return g_root;
}

struct ThreadContext
{
    fz_context *ctx = nullptr;
    ~ThreadContext()
    {
        if (ctx)
            fz_drop_context(ctx);
    }
};

// Sets the cookies of running renders whose abort flag turned true. MuPDF polls cookie->abort
// but cannot read our atomics, so one small thread bridges them while renders are running.
class AbortWatcher
{
public:
    void add(const std::atomic<bool> *abort, fz_cookie *cookie)
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back({abort, cookie});
        if (!m_started) {
            m_started = true;
            std::thread([this] { run(); }).detach();
        }
        m_wake.notify_one();
    }
    void remove(fz_cookie *cookie)
    {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_entries, [cookie](const Entry &e) { return e.cookie == cookie; });
    }

private:
    struct Entry
    {
        const std::atomic<bool> *abort;
        fz_cookie *cookie;
    };
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return !m_entries.empty(); });
            for (const Entry &e : m_entries) {
                if (e.abort->load(std::memory_order_relaxed))
                    __atomic_store_n(&e.cookie->abort, 1, __ATOMIC_RELAXED);
            }
            m_wake.wait_for(lock, std::chrono::milliseconds(2));
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Entry> m_entries;
    bool m_started = false;
};

AbortWatcher &abortWatcher()
{
    static auto *watcher = new AbortWatcher; // its thread runs until the process ends
    return *watcher;
}

} // namespace

void MessageSink::add(const char *kind, const char *message) noexcept
{
    try {
        std::lock_guard lock(m_mutex);
        if (m_messages.size() < 200)
            m_messages.append(
                QStringLiteral("%1: %2").arg(QLatin1String(kind), QString::fromUtf8(message)));
    } catch (...) {
        // Out of memory while recording a diagnostic: drop the diagnostic.
    }
}

QStringList MessageSink::messages() const
{
    std::lock_guard lock(m_mutex);
    return m_messages;
}

fz_context *newDocumentContext(MessageSink *sink)
{
    std::lock_guard lock(g_rootMutex);
    fz_context *ctx = fz_clone_context(rootLocked());
    if (!ctx)
        throw PdfError("cannot start the PDF engine for this document");
    fz_set_warning_callback(ctx, sinkWarning, sink);
    fz_set_error_callback(ctx, sinkError, sink);
    g_openDocuments.fetch_add(1);
    return ctx;
}

void dropContext(fz_context *ctx)
{
    if (!ctx)
        return;
    // The document's own objects are gone by now; what it left in the shared store (decoded
    // images, fonts, parsed streams) only ages out slowly, so release it here.
    if (g_openDocuments.fetch_sub(1) == 1) {
        fz_empty_store(ctx);
    } else {
        fz_shrink_store(ctx, StoreKeptAfterClose);
    }
    fz_drop_context(ctx);
}

// Under AddressSanitizer the heap is the sanitizer's, and glibc's own arenas are never set up
// before the first trim: two threads trimming at once then race through that setup and crash.
#if defined(__SANITIZE_ADDRESS__)
#define TANDREL_GLIBC_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANDREL_GLIBC_HEAP 0
#endif
#endif
#ifndef TANDREL_GLIBC_HEAP
#define TANDREL_GLIBC_HEAP 1
#endif

void releaseFreedMemory()
{
#if TANDREL_GLIBC_HEAP
    malloc_trim(0);
#endif
}

fz_context *renderContext()
{
    thread_local ThreadContext local;
    if (!local.ctx) {
        std::lock_guard lock(g_rootMutex);
        local.ctx = fz_clone_context(rootLocked());
        if (!local.ctx)
            throw PdfError("cannot start the PDF engine on this thread");
    }
    return local.ctx;
}

AbortWatch::AbortWatch(const std::atomic<bool> *abort, fz_cookie *cookie)
    : m_abort(abort), m_cookie(cookie)
{
    if (m_abort)
        abortWatcher().add(m_abort, m_cookie);
}

AbortWatch::~AbortWatch()
{
    if (m_abort)
        abortWatcher().remove(m_cookie);
}

} // namespace detail

void initEngine()
{
    std::lock_guard lock(detail::g_rootMutex);
    detail::rootLocked();
}

} // namespace tandrel::pdf
