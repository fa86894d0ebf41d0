#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "run/drawn_over_cells.h"

namespace pelmora {

// Tiles of pairs the game draws going that are no pair of the run's: two
// tiles of one type, that the rules join, both drawn over since the run saw
// them plain, the later of them for less than `holdUs`. That is how a pair
// the player removed looks while the game draws its removal (the path over
// both tiles), however long the game takes to draw one, and before the run
// has seen any removal of its own end. A badge the deal carries was never
// seen plain; a selection or the pointer's light is drawn over one tile.
std::vector<std::int32_t> pairsDrawnGoing(const Board& model, const DrawnOverCells& drawnOver, std::int64_t nowUs,
                                          std::int64_t holdUs);

// Whether this tile has a twin the rules join it with that is drawn over
// since the run saw it plain, for less than `holdUs`: the two may be a pair
// the player removed, drawn going, and a click on this one a click on
// nothing.
bool hasTwinDrawnGoing(const Board& model, const DrawnOverCells& drawnOver, std::int32_t cell, std::int64_t nowUs,
                       std::int64_t holdUs);

}  // namespace pelmora
