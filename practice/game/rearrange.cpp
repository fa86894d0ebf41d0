#include "game/rearrange.h"

#include <algorithm>
#include <map>

#include "game/path.h"
#include "game/random.h"

namespace practice {

namespace {

// One entry per pair on the board, in an order drawn from the generator.
std::vector<int> shuffledPairTypes(const Grid& grid, Random& random) {
    std::map<int, int> tiles;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) ++tiles[grid.at(c)];
    });
    std::vector<int> result;
    for (const auto& [type, count] : tiles) result.insert(result.end(), static_cast<std::size_t>(count / 2), type);
    for (std::size_t i = result.size(); i > 1; --i)
        std::swap(result[i - 1], result[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
    return result;
}

std::vector<Cell> occupiedCells(const Grid& grid) {
    std::vector<Cell> cells;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) cells.push_back(c);
    });
    return cells;
}

// A random pair of tiles that a path joins, whatever their types. There is
// always one while two tiles are left: in the top row that holds tiles, the
// first tile joins the next one in that row straight; if it is alone there,
// it joins any tile of the next row that holds tiles, along its own row and
// down the other's column, over rows that are empty.
Pair anyJoinablePair(const Grid& occupancy, Random& random) {
    auto firsts = occupiedCells(occupancy);
    for (;;) {
        const auto pick = static_cast<std::size_t>(random.below(static_cast<int>(firsts.size())));
        const Cell a = firsts[pick];
        const auto joinable = joinableFrom(occupancy, a, Edge::Inside);
        std::vector<Cell> partners;
        for (Cell c : occupiedCells(occupancy))
            if (joinable[static_cast<std::size_t>((c.y - 1) * kColumns + (c.x - 1))]) partners.push_back(c);
        if (!partners.empty())
            return {a, partners[static_cast<std::size_t>(random.below(static_cast<int>(partners.size())))]};
        firsts.erase(firsts.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}

}  // namespace

Deal rearrangeTiles(const Grid& grid, std::uint64_t seed) {
    Random random(seed);
    // Play the occupied cells out as if every tile matched every other; that
    // order of removal works for any types given to its pairs afterwards,
    // since a path only looks at which cells are empty.
    Grid occupancy = grid;
    std::vector<Pair> removals;
    while (occupancy.tileCount() >= 2) {
        const Pair pair = anyJoinablePair(occupancy, random);
        occupancy.set(pair.a, 0);
        occupancy.set(pair.b, 0);
        removals.push_back(pair);
    }
    Deal deal;
    const auto types = shuffledPairTypes(grid, random);
    for (std::size_t i = 0; i < removals.size() && i < types.size(); ++i) {
        deal.grid.set(removals[i].a, types[i]);
        deal.grid.set(removals[i].b, types[i]);
    }
    deal.placed.assign(removals.rbegin(), removals.rend());
    return deal;
}

}  // namespace practice
