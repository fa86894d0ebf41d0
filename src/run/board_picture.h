#pragma once

#include <cstdint>
#include <functional>

#include "board/board.h"
#include "board/tile_bytes.h"

namespace pelmora {

// Whether a picture is flat enough to compress like an empty cell: a patch
// of one colour, never a tile. The run passes the compressor; tests choose.
using IsFlatPicture = std::function<bool(const TileBytes&)>;

// Pictures without a twin that a board may show and still be a board: a
// tile the player selected, a tile with a badge, the tiles of pairs still
// going, the tile under the pointer. More than this are no board.
std::int32_t fewUnpairedPictures(std::int32_t tiles);

// Whether a typed capture, read through the game's drawings
// (readThroughDrawings), can be a board of the game at all. A real board is
// made of pairs, so all but a few tile pictures show an even number of
// times, and every tile is a picture, never a flat patch. A results panel,
// a countdown, a board half drawn or half covered breaks one of the two.
bool isBoardPicture(const Board& typed, const IsFlatPicture& isFlat);

// The number of tiles on a typed board.
std::int32_t tileCount(const Board& typed);

}  // namespace pelmora
