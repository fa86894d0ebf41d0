#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/board.h"

namespace pelmora::inspect {

// One pair that a solver tick removed, with the points it clicked, measured
// from the game window's top-left corner.
struct RemovedPair {
    GridPoint a;
    GridPoint b;
    GridPoint clickA;
    GridPoint clickB;
};

// What Pelmora makes of one capture: the typeIds it recognised (row 1 first)
// and the pairs its ticks remove from that board until none is left.
struct Inspection {
    std::array<std::array<std::int32_t, kBoardColumns>, kBoardRows> typeIds{};
    std::vector<RemovedPair> pairs;
    std::int32_t remaining = 0;  // tiles left after the last pair
};

// The part of a capture that analysis reads: its tiles lie within pixels
// (0, 0) to (width - 1, height - 1), so a smaller picture cannot show the board.
struct BoardExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
BoardExtent boardExtent();

// Analyses the BMP capture as a fresh capture would (no blank tile known,
// typeCounter 0), then runs solver ticks with recorded clicks and no waits.
// nullopt when the bytes are not a BMP the capture could load.
std::optional<Inspection> inspectCapture(std::span<const std::uint8_t> bmpBytes);

}  // namespace pelmora::inspect
