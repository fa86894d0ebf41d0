#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/tile_bytes.h"

namespace pelmora {

// What reading a freshly analysed board through the game's drawings found.
struct DrawingsRead {
    // Cells whose picture was not the plain picture of what they hold: read
    // as a tile of a type, or as the empty cell, through a drawing.
    std::vector<std::int32_t> drawnOver;
    // Tiles whose picture matched nothing: now of unread types.
    std::vector<std::int32_t> unread;
};

// Analysis types cells by exact pictures, so a tile the game draws over (a
// selection, a badge, the pointer's highlight, a path line of a pair still
// going) gets a picture of its own, shown once. Each such picture is read
// instead as the type, or the empty cell, whose picture it is close to (see
// picture_likeness.h; the references are the pictures shown more than once,
// and the empty cell's). Two pictures shown once that are close to each
// other are the two tiles of one type, both drawn over. A picture shown
// once and close to nothing is a tile of an unread type.
DrawingsRead readThroughDrawings(Board& board, const TileBytes& blankTile);

}  // namespace pelmora
