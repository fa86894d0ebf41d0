#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/board_geometry.h"

namespace pelmora {

// One pair that a solver tick removed, with the points it clicked, measured
// from the game window's top-left corner.
struct RemovedPair {
    GridPoint a;
    GridPoint b;
    GridPoint clickA;
    GridPoint clickB;
};

// What Pelmora makes of one board: the typeIds it recognised (row 1 first)
// and the pairs its ticks remove from that board until none is left.
struct DryPlay {
    std::array<std::array<std::int32_t, kBoardColumns>, kBoardRows> typeIds{};
    std::vector<RemovedPair> pairs;
    std::int32_t remaining = 0;  // tiles left after the last pair
    BoardOffset boardOffset;     // where the board was found; the clicks land by it
};

// Plays the board dry, without a click: the pairs the solver would remove,
// one per tick, in order. The board is played on, so it ends with the tiles
// that no pair could remove.
DryPlay playBoardDry(Board& board, BoardOffset offset = {});

}  // namespace pelmora
