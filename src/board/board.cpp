#include "board/board.h"

#include <cstdio>
#include <cstdlib>

namespace pelmora {

namespace {

[[noreturn]] void stopOnBadIndex(std::int32_t index) {
    // Every index comes from cellIndex over the board's own bounds, so this is
    // a bug in the program, never a user error: stop before touching memory.
    if (index < 1) {
        std::fprintf(stderr, "pelmora internal error: cell index %d is below 1\n", index);
    } else {
        std::fprintf(stderr, "pelmora internal error: cell index %d is above the cell count %d\n", index,
                     kCellCount);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace

std::int32_t cellIndex(std::int32_t x, std::int32_t y) { return (y - 1) * kBoardColumns + x; }

Cell& Board::cell(std::int32_t index) {
    if (index < 1 || index > kCellCount) stopOnBadIndex(index);
    return cells_[static_cast<std::size_t>(index - 1)];
}

const Cell& Board::cell(std::int32_t index) const {
    if (index < 1 || index > kCellCount) stopOnBadIndex(index);
    return cells_[static_cast<std::size_t>(index - 1)];
}

}  // namespace pelmora
