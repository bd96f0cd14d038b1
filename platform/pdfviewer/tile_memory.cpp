#include "platform/pdfviewer/tile_memory.h"

#include "platform/common/large_pages.h"
#include "platform/common/worker_pool.h"

#include <QThreadPool>

#include <mutex>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace tandrel::pdfviewer {

namespace {
struct Mapping
{
    void *address;
    size_t length;
};

// Page images dropped while scrolling wait here to be drawn into again. A fresh mapping costs
// a page fault per 4 KiB on the render worker, and giving one back costs the thread that drops
// the image (the UI thread, when the cache makes room) a munmap with its TLB flush. A few
// screens' worth wait; what does not fit, and all of it when a document goes, goes back to
// the system at once, from a thread of its own.
class Recycled
{
public:
    static constexpr size_t MaxBytes = 24u * 1024 * 1024;

    void *take(size_t length)
    {
        std::lock_guard lock(mutex_);
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (it->length == length) {
                void *address = it->address;
                bytes_ -= length;
                waiting_.erase(it);
                return address;
            }
        }
        return nullptr;
    }

    void give(Mapping m)
    {
        std::lock_guard lock(mutex_);
        if (bytes_ + m.length <= MaxBytes) {
            waiting_.push_back(m);
            bytes_ += m.length;
            return;
        }
        leaving_.push_back(m);
        drainLater();
    }

    void release()
    {
        std::lock_guard lock(mutex_);
        leaving_.insert(leaving_.end(), waiting_.begin(), waiting_.end());
        waiting_.clear();
        bytes_ = 0;
        drainLater();
    }

    size_t bytes()
    {
        std::lock_guard lock(mutex_);
        return bytes_;
    }

private:
    static QThreadPool *releaser()
    {
        static QThreadPool *pool = makeProcessPool(1);
        return pool;
    }

    void drainLater() // with mutex_ held
    {
        if (leaving_.empty() || draining_)
            return;
        draining_ = true;
        releaser()->start([this] { drain(); });
    }

    void drain()
    {
        for (;;) {
            std::vector<Mapping> batch;
            {
                std::lock_guard lock(mutex_);
                if (leaving_.empty()) {
                    draining_ = false;
                    return;
                }
                batch.swap(leaving_);
            }
            for (const Mapping &m : batch)
                munmap(m.address, m.length);
        }
    }

    std::mutex mutex_;
    std::vector<Mapping> waiting_;
    size_t bytes_ = 0;
    std::vector<Mapping> leaving_; // beyond the bound: unmapped by the releaser's thread
    bool draining_ = false;
};

Recycled &recycled()
{
    // Never destroyed: images kept in static caches return to it at exit.
    static auto *pool = new Recycled;
    return *pool;
}

// A new mapping for an image. The whole image is written at once (filled, then drawn), and
// the first write of fresh memory is dear: a page fault per 4 KiB, several times dearer on a
// virtual machine. An image of 2 MiB or more starts on a 2 MiB boundary and asks for large
// pages, where the system allows them, so that most of it arrives in one fault.
void *mapFresh(size_t length)
{
    constexpr int Protection = PROT_READ | PROT_WRITE;
    constexpr int Flags = MAP_PRIVATE | MAP_ANONYMOUS;
    if (length < LargePageBytes) {
        void *address = mmap(nullptr, length, Protection, Flags, -1, 0);
        return address == MAP_FAILED ? nullptr : address;
    }
    const size_t span = length + LargePageBytes;
    void *raw = mmap(nullptr, span, Protection, Flags, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t start = (begin + LargePageBytes - 1) & ~uintptr_t(LargePageBytes - 1);
    const size_t pageSize = size_t(sysconf(_SC_PAGESIZE));
    const uintptr_t end = (start + length + pageSize - 1) & ~uintptr_t(pageSize - 1);
    if (start > begin)
        munmap(raw, start - begin);
    if (begin + span > end)
        munmap(reinterpret_cast<void *>(end), begin + span - end);
    adviseLargePages(reinterpret_cast<void *>(start), length);
    return reinterpret_cast<void *>(start);
}

void giveBack(void *info)
{
    auto *m = static_cast<Mapping *>(info);
    recycled().give(*m);
    delete m;
}
} // namespace

QImage allocateTileImage(QSize size)
{
    if (size.isEmpty())
        return {};
    const qsizetype stride = qsizetype(size.width()) * 4;
    const size_t length = size_t(stride) * size_t(size.height());
    void *address = recycled().take(length);
    if (!address) {
        address = mapFresh(length);
        if (!address)
            return QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    return QImage(static_cast<uchar *>(address), size.width(), size.height(), stride,
                  QImage::Format_ARGB32_Premultiplied, giveBack, new Mapping{address, length});
}

void releaseTileMemory()
{
    recycled().release();
}

qint64 recycledTileBytes()
{
    return qint64(recycled().bytes());
}

} // namespace tandrel::pdfviewer
