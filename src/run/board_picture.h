#pragma once

#include <functional>

#include "board/board.h"
#include "board/tile_bytes.h"

namespace pelmora {

// Whether a picture is flat enough to compress like an empty cell: a patch
// of one colour, never a tile. The run passes the compressor; tests choose.
using IsFlatPicture = std::function<bool(const TileBytes&)>;

// Whether a typed capture can be a board of the game at all. A real board is
// made of pairs, so every tile picture shows an even number of times, and
// every tile is a picture, never a flat patch. A results panel, a countdown,
// a board half drawn or half covered breaks one of the two.
bool isBoardPicture(const Board& typed, const IsFlatPicture& isFlat);

// The number of tiles on a typed board.
std::int32_t tileCount(const Board& typed);

}  // namespace pelmora
