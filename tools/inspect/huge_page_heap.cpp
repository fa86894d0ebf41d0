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
    if (to <= from) return;
    // Nothing in the room is touched yet, so each 2 MiB of it is faulted in
    // whole the first time it is used. A refusal leaves ordinary pages.
    // NOLINTNEXTLINE(performance-no-int-to-ptr): madvise takes the room as an address, worked out in integers
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return;
    // The heap does not begin on a 2 MiB boundary, and a huge page only fits
    // between two of them: the first big block (the decoded picture) would
    // start below the boundary, on ordinary pages. A block that fills the
    // heap up to the boundary, kept for good, makes the blocks to come start
    // on it. glibc carves blocks from the bottom of the free room, each with
    // a 16-byte header: a 1-byte request takes 32 bytes, so the next block
    // starts 16 bytes past the probe.
    const auto probe = reinterpret_cast<std::uintptr_t>(std::malloc(1));
    const std::uintptr_t next = probe + 16;
    if (probe != 0 && from > next + 64) {
        void* volatile filler = std::malloc(from - next - 8);
        (void)filler;
    }
}  // NOLINT(clang-analyzer-unix.Malloc): the filler is kept for good, on purpose

#else

void preferHugePagesForTheHeap() {}

#endif

}  // namespace pelmora::inspect
