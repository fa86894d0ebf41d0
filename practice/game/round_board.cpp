/*
 * Builds the board a round is played on, dealt from a seed or copied from a layout, and derives
 * later rounds from the first board alone.
 */
#include "game/round_board.h"

#include <set>

#include "game/deal.h"

namespace practice {

Board seededBoard(std::uint64_t seed, int pairs, int types) {
    return {dealBoard(seed, pairs, types).grid, std::to_string(seed), seed, false, pairs, types};
}

Board layoutBoard(const Grid& grid, const std::string& name) {
    std::set<int> types;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) types.insert(grid.at(c));
    });
    // An odd tile count would round the pairs down.
    return {grid, name, 0, true, grid.tileCount() / 2, static_cast<int>(types.size())};
}

Board roundBoard(const Board& first, int round) {
    if (first.fromLayout || round <= 1) return first;
    return seededBoard(first.seed + static_cast<std::uint64_t>(round - 1), first.pairs, first.types);
}

}  // namespace practice
