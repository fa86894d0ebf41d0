#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "board/board.h"
#include "solver/dry_play.h"

namespace pelmora::inspect {

// What Pelmora makes of one capture: the grid it read and its dry play.
using RemovedPair = pelmora::RemovedPair;
using Inspection = DryPlay;

// The part of a capture that analysis reads: its tiles lie within pixels
// (0, 0) to (width - 1, height - 1), so a smaller picture cannot show the board.
struct BoardExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
BoardExtent boardExtent();

// Finds the board in the BMP capture and analyses it as a fresh capture
// would (no blank tile known, typeCounter 0), then runs solver ticks with recorded clicks and no waits.
// nullopt when the bytes are not a BMP the capture could load.
std::optional<Inspection> inspectCapture(std::span<const std::uint8_t> bmpBytes);

}  // namespace pelmora::inspect
