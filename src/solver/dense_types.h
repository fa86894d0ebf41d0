#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace pelmora {

// A board's types renumbered 1, 2, 3... in the order each type first shows in
// row order (0 stays empty), by cell index (entry 0 unused). A board holds at
// most 209 types, so each fits a byte; two boards with the same partition of
// their cells into types get the same numbers, whatever ids an analysis gave.
using DenseTypes = std::array<std::uint8_t, kCellCount + 1>;

DenseTypes denseTypesOf(const Board& board);

// Whether the two hold the same empty cells and the same partition of their
// tiles into types, whatever the numbers.
bool samePartition(const DenseTypes& a, const DenseTypes& b);

}  // namespace pelmora
