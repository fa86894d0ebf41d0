#include "game/new_pairs.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "game/random.h"

namespace practice {

namespace {

constexpr int kPlaced = -1;  // a cell taken by a new pair, before it gets its type

template <typename Item>
void shuffleItems(std::vector<Item>& items, Random& random) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(random.below(static_cast<int>(i)))]);
}

std::vector<Cell> emptyCells(const Grid& grid) {
    std::vector<Cell> cells;
    forEachCell([&](Cell c) {
        if (grid.isEmpty(c)) cells.push_back(c);
    });
    return cells;
}

// A placed pair with the board cells that a path joining it runs over.
struct Placed {
    NewPair pair;
    std::vector<Cell> path;
};

bool contains(const std::vector<Cell>& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The board cells a path (a, its corners, b) runs over between its ends,
// corners included: those it needs empty.
std::vector<Cell> cellsBetween(const std::vector<Cell>& points) {
    std::vector<Cell> cells;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Cell from = points[i - 1], to = points[i];
        const Cell step{(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
        for (Cell c{from.x + step.x, from.y + step.y}; !(c == to); c = {c.x + step.x, c.y + step.y})
            if (Grid::contains(c)) cells.push_back(c);
        if (i + 1 < points.size() && Grid::contains(to)) cells.push_back(to);
    }
    return cells;
}

// With a and b taken, the paths of the pairs placed before, each the one it
// had or, where a or b lies on it, another one; nothing when one of them is
// no longer joinable. Only those whose path a or b blocks are searched again.
std::optional<std::vector<Placed>> stillJoinable(Grid board, Cell a, Cell b, const std::vector<Placed>& placed,
                                                 Edge edge) {
    board.set(a, kPlaced);
    board.set(b, kPlaced);
    std::vector<Placed> after = placed;
    for (Placed& earlier : after) {
        if (!contains(earlier.path, a) && !contains(earlier.path, b)) continue;
        const auto path = joinPath(board, earlier.pair.a, earlier.pair.b, edge);
        if (!path) return std::nullopt;
        earlier.path = cellsBetween(*path);
    }
    return after;
}

// Two empty cells that a path joins and whose tiles leave every earlier new
// pair joinable, tried in an order drawn from random; placed gets the pair.
bool placeOne(const Grid& board, std::vector<Placed>& placed, Edge edge, Random& random) {
    auto firsts = emptyCells(board);
    shuffleItems(firsts, random);
    for (Cell a : firsts) {
        const auto joinable = joinableFrom(board, a, edge);
        std::vector<Cell> partners;
        for (Cell b : emptyCells(board))
            if (!(a == b) && joinable[static_cast<std::size_t>((b.y - 1) * kColumns + (b.x - 1))])
                partners.push_back(b);
        shuffleItems(partners, random);
        for (Cell b : partners) {
            auto after = stillJoinable(board, a, b, placed, edge);
            if (!after) continue;
            placed = std::move(*after);
            placed.push_back({{a, b, 0}, cellsBetween(*joinPath(board, a, b, edge))});
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<NewPair> chooseNewPairs(const Grid& grid, int count, Edge edge, std::uint64_t seed) {
    std::vector<int> tileTypes;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) tileTypes.push_back(grid.at(c));
    });
    std::vector<NewPair> pairs;
    if (tileTypes.empty()) return pairs;
    Random random(seed);
    Grid board = grid;
    std::vector<Placed> placed;
    for (int i = 0; i < count && placeOne(board, placed, edge, random); ++i) {
        NewPair& pair = placed.back().pair;
        pair.type = tileTypes[static_cast<std::size_t>(random.below(static_cast<int>(tileTypes.size())))];
        board.set(pair.a, pair.type);
        board.set(pair.b, pair.type);
        pairs.push_back(pair);
    }
    return pairs;
}

}  // namespace practice
