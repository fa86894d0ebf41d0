#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"

namespace pelmora {

// Two tiles of one type that the connection rules join; first is the earlier.
struct RemovablePair {
    GridPoint first;
    GridPoint partner;
};

// The pair a solver step removes: the earliest tile in scan order that has a
// connectable later tile of its type, with the earliest such later tile.
// Reads the board only.
std::optional<RemovablePair> findRemovablePair(const Board& board);

// Appends every cell after firstIndex whose type is typeId, in scan order.
bool collectPartners(const Board& board, std::int32_t firstIndex, std::int32_t typeId, PointList& partners);

}  // namespace pelmora
