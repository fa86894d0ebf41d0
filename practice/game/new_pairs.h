#pragma once

#include <cstdint>
#include <vector>

#include "game/grid.h"
#include "game/path.h"

namespace practice {

// A pair the game puts on its board during play, as a contest's prop drops
// new tiles on the empty cells.
struct NewPair {
    Cell a;
    Cell b;
    int type = 0;
    friend bool operator==(const NewPair&, const NewPair&) = default;
};

// Up to count pairs for the grid's empty cells, each of a type that some
// tile of the grid has (a type picked by picking a tile), each on two empty
// cells that a path of at most two corners joins by edge's rule, on the
// board with all of them placed: so every new pair can be removed as soon as
// it is there. Fewer when no two empty cells are left that fit; none when the
// grid holds no tile. The same grid, count, edge and seed give the same pairs.
std::vector<NewPair> chooseNewPairs(const Grid& grid, int count, Edge edge, std::uint64_t seed);

}  // namespace practice
