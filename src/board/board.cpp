#include "board/board.h"

#include <cstdio>
#include <cstdlib>

namespace pelmora {

void Board::stopOnBadIndex(std::int32_t index) {
    // Every index comes from cellIndex over the board's own bounds, so this is
    // a bug in the program, never a user error: stop before touching memory.
    if (index < 1) {
        std::fprintf(stderr, "pelmora internal error: cell index %d is below 1\n", index);
    } else {
        std::fprintf(stderr, "pelmora internal error: cell index %d is above the cell count %d\n", index, kCellCount);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace pelmora
