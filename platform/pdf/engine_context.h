// Private to the engine: the root MuPDF context, the per-thread clones and cancellation.
#pragma once

#include "platform/pdf/fz_guard.h"

#include <QLoggingCategory>
#include <QStringList>

#include <atomic>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(lcPdf)

#pragma GCC visibility push(hidden) // internal to the library: not exported

namespace tandrel::pdf::detail {

// Collects MuPDF's warnings and errors: many are about damage MuPDF repairs by itself, so they
// are kept for diagnostics instead of being printed.
class MessageSink
{
public:
    void add(const char *kind, const char *message) noexcept;
    QStringList messages() const;

private:
    mutable std::mutex m_mutex;
    QStringList m_messages;
};

// MuPDF's own store (decoded images, fonts, parsed objects) is bounded to sit beside the
// viewer's image cache (32-160 MiB, sized from the screens): together with the display lists
// of the pages in use, one document stays under 300 MiB.
constexpr size_t StoreBytes = size_t(64) << 20;
// Percent of the store kept when a document closes while others stay open.
constexpr int StoreKeptAfterClose = 50;

// A clone of the root context for one document's executor. Clones are made one at a time,
// under the engine's lock, never concurrently with another clone.
fz_context *newDocumentContext(MessageSink *sink);
// Drops a document's context after its objects; empties the shared store when it was the last
// open document, and shrinks it otherwise.
void dropContext(fz_context *ctx);

// Hands the heap freed by a closed document (its bytes, pages and engine objects, spread over
// the threads that used it) back to the system, so the process does not keep its peak.
void releaseFreedMemory();

// The calling thread's own context for running display lists; made once per thread.
fz_context *renderContext();

// While alive, sets cookie->abort as soon as *abort turns true.
class AbortWatch
{
public:
    AbortWatch(const std::atomic<bool> *abort, fz_cookie *cookie);
    ~AbortWatch();
    AbortWatch(const AbortWatch &) = delete;
    AbortWatch &operator=(const AbortWatch &) = delete;

private:
    const std::atomic<bool> *m_abort;
    fz_cookie *m_cookie;
};

} // namespace tandrel::pdf::detail

#pragma GCC visibility pop
