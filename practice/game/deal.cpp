#include "game/deal.h"

#include <algorithm>
#include <optional>

#include "game/path.h"
#include "game/random.h"

namespace practice {

namespace {

// Types for the pairs in placing order: every type as evenly as possible,
// shuffled so that equal types do not come in runs.
std::vector<int> pairTypes(Random& random, int pairs, int types) {
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(pairs));
    for (int i = 0; i < pairs; ++i) result.push_back(i % types + 1);
    for (int i = pairs - 1; i > 0; --i)
        std::swap(result[static_cast<std::size_t>(i)], result[static_cast<std::size_t>(random.below(i + 1))]);
    return result;
}

int emptyNeighbours(const Grid& grid, Cell c) {
    int count = 0;
    for (Cell n : {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}})
        if (Grid::contains(n) && grid.isEmpty(n)) ++count;
    return count;
}

// The empty cells with the fewest empty neighbours, in row order. Filling
// these first keeps the empty area in one piece, so that the last pairs of a
// full deal still find joinable cells.
std::vector<Cell> tightestEmptyCells(const Grid& grid) {
    std::vector<Cell> cells;
    int fewest = 5;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) return;
        const int n = emptyNeighbours(grid, c);
        if (n < fewest) cells.clear(), fewest = n;
        if (n == fewest) cells.push_back(c);
    });
    return cells;
}

// The empty cells joinable to a that have the fewest empty neighbours once a
// is filled, for the same reason as above.
std::vector<Cell> tightestPartners(Grid grid, Cell a) {
    const auto joinable = joinableFrom(grid, a, Edge::Inside);
    grid.set(a, -1);
    std::vector<Cell> cells;
    int fewest = 5;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c) || !joinable[static_cast<std::size_t>((c.y - 1) * kColumns + (c.x - 1))]) return;
        const int n = emptyNeighbours(grid, c);
        if (n < fewest) cells.clear(), fewest = n;
        if (n == fewest) cells.push_back(c);
    });
    return cells;
}

std::optional<Pair> choosePair(const Grid& grid, Random& random) {
    auto firsts = tightestEmptyCells(grid);
    while (!firsts.empty()) {
        const auto pick = static_cast<std::size_t>(random.below(static_cast<int>(firsts.size())));
        const Cell a = firsts[pick];
        const auto partners = tightestPartners(grid, a);
        if (!partners.empty())
            return Pair{a, partners[static_cast<std::size_t>(random.below(static_cast<int>(partners.size())))]};
        firsts.erase(firsts.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return std::nullopt;
}

std::optional<Deal> tryDeal(Random& random, int pairs, int types) {
    Deal deal;
    for (int type : pairTypes(random, pairs, types)) {
        const auto pair = choosePair(deal.grid, random);
        if (!pair) return std::nullopt;
        deal.grid.set(pair->a, type);
        deal.grid.set(pair->b, type);
        deal.placed.push_back(*pair);
    }
    return deal;
}

}  // namespace

Deal dealBoard(std::uint64_t seed, int pairs, int types) {
    Random random(seed);
    // A try can paint itself into a corner near the end; the next try goes on
    // with the same generator, so the result still depends on the seed alone.
    for (;;) {
        if (auto deal = tryDeal(random, pairs, types)) return *deal;
    }
}

}  // namespace practice
