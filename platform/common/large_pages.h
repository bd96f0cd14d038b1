#pragma once

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>

namespace tandrel {

constexpr std::size_t LargePageBytes = std::size_t(2) << 20;

// Asks the system for 2 MiB pages for the whole 2 MiB pages inside [data, data + size), for a
// large buffer about to be written from end to end (a file's bytes, a saved document). The
// first write of fresh memory costs a page fault per 4 KiB, several times dearer on a virtual
// machine; in large pages most of the buffer arrives in a few faults. Call it before the
// buffer is first written. A hint only: nothing changes where the system has no large pages.
inline void adviseLargePages(void *data, std::size_t size)
{
    constexpr std::uintptr_t Huge = LargePageBytes;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t end = (at + size) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace tandrel
