#include "huge_page_heap.h"

#include <cstdint>
#include <cstdlib>  // first: it tells whether the C library is glibc

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pelmora::inspect {

#if defined(__linux__) && defined(__GLIBC__)

void preferHugePagesForTheHeap() {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    constexpr std::size_t kHeapRoom = std::size_t{16} << 20;  // well above what an inspection holds
    // Blocks below kHeapRoom come from the heap rather than from mappings of
    // their own, and freed room stays in the heap instead of going back.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapRoom)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kHeapRoom)) != 1) {
        return;
    }
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Grows the heap by the room and leaves it free for the blocks to come.
    // Through a volatile pointer, so that the pair is not optimised away.
    void* volatile room = std::malloc(kHeapRoom - kHugePage);
    std::free(room);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (before + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = after & ~(kHugePage - 1);
    // Nothing is touched yet, so each 2 MiB of the room is faulted in whole
    // the first time it is used. A refusal leaves ordinary pages.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

#else

void preferHugePagesForTheHeap() {}

#endif

}  // namespace pelmora::inspect
