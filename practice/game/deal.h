#pragma once

#include <cstdint>
#include <vector>

#include "game/grid.h"

namespace practice {

inline constexpr int kMaxPairs = 104;  // the full board but one cell
inline constexpr int kMaxTypes = 40;

struct Pair {
    Cell a;
    Cell b;
};

struct Deal {
    Grid grid;
    // In the order they were placed. Removing them in the reverse order
    // clears the board by the inside-only rule.
    std::vector<Pair> placed;
};

// Deals pairs (1..104) pairs of types (1..40) types, the same for the same
// arguments. It builds backwards from an empty board: each pair goes onto two
// empty cells that a path of at most two corners, inside the board, joins on
// the board as it stands then.
Deal dealBoard(std::uint64_t seed, int pairs, int types);

}  // namespace practice
