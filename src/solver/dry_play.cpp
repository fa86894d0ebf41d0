/*
 * Plays a board to its end on the model alone and records the outcome. The recognised types are
 * copied first, then pairs are found and emptied one at a time on the caller's board, so each
 * search sees the removals before it, and what is left is counted.
 */
#include "solver/dry_play.h"

#include <optional>

#include "board/board_geometry.h"
#include "solver/pair_search.h"

namespace pelmora {

namespace {

void recordTypes(const Board& board, DryPlay& result) {
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            result.typeIds[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)] = board.at({x, y}).typeId;
        }
    }
}

void removePairs(Board& board, DryPlay& result) {
    // Every pair takes two tiles, so this bounds the loop.
    for (std::int32_t tick = 0; tick <= kCellCount / 2; ++tick) {
        const std::optional<RemovablePair> found = findRemovablePair(board);
        if (!found) break;
        RemovedPair pair{};
        pair.a = found->first;
        pair.b = found->partner;
        pair.clickA = clickOffset(pair.a, result.boardOffset);
        pair.clickB = clickOffset(pair.b, result.boardOffset);
        board.at(pair.a).typeId = 0;
        board.at(pair.b).typeId = 0;
        result.pairs.push_back(pair);
    }
}

}  // namespace

DryPlay playBoardDry(Board& board, BoardOffset offset) {
    DryPlay result;
    result.boardOffset = offset;
    // Must come before removePairs, which zeroes typeIds on the same board.
    recordTypes(board, result);
    removePairs(board, result);
    // Counts tiles, not pairs: each non-empty cell adds 1.
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) result.remaining += board.cell(i).typeId != 0;
    return result;
}

}  // namespace pelmora
