#pragma once

#include <cstdint>

#include "game/deal.h"

namespace practice {

// The tiles of grid moved among the cells they occupy, as the real game's
// rearranging item does: the same cells hold tiles, with the same number of
// each type, and removing deal.placed in the reverse order clears the new
// board by the inside-only rule. The same grid and seed give the same
// result. Every type must appear an even number of times, as it does on
// every board the game holds.
Deal rearrangeTiles(const Grid& grid, std::uint64_t seed);

}  // namespace practice
