/*
 * Picks marked tiles from a seed and carries the marks over when tiles move. Both functions rest
 * on forEachCell's row order: chooseMarks starts its shuffle from it, and followTiles matches
 * tiles of one type by their place in it.
 */
#include "game/marks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/random.h"

namespace practice {

namespace {

std::map<int, std::vector<Cell>> cellsByType(const Grid& grid) {
    std::map<int, std::vector<Cell>> cells;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) cells[grid.at(c)].push_back(c);
    });
    return cells;
}

}  // namespace

CellSet chooseMarks(const Grid& grid, std::uint64_t seed, int count) {
    std::vector<Cell> tiles;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) tiles.push_back(c);
    });
    // The first count steps of a Fisher-Yates shuffle of the tiles in row order.
    Random random(seed);
    CellSet marks;
    // max comes before the cast, which would make a negative count huge.
    const auto marked = std::min(static_cast<std::size_t>(std::max(count, 0)), tiles.size());
    for (std::size_t i = 0; i < marked; ++i) {
        // With 5 tiles and i = 2 the pick is among 2 to 4, so no tile is drawn twice.
        const auto pick = i + static_cast<std::size_t>(random.below(static_cast<int>(tiles.size() - i)));
        std::swap(tiles[i], tiles[pick]);
        marks.insert(tiles[i]);
    }
    return marks;
}

CellSet followTiles(const Grid& before, const CellSet& marks, const Grid& after) {
    const auto from = cellsByType(before);
    auto to = cellsByType(after);
    CellSet moved;
    for (const auto& [type, cells] : from) {
        // [] adds an empty list for a type that after lacks, hence the non-const to.
        const std::vector<Cell>& now = to[type];
        for (std::size_t i = 0; i < cells.size() && i < now.size(); ++i)
            if (marks.contains(cells[i])) moved.insert(now[i]);
    }
    return moved;
}

}  // namespace practice
