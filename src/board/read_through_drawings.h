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
// going) gets a picture of its own. Pictures are gathered, nearest first,
// while two are nearer each other than half their distance to every other
// picture (the rule of picture_likeness.h): the one shown more often is the
// tile, the other the same tile drawn over, and a picture near the empty
// cell's is an empty cell drawn over. A picture shown once and near nothing
// is a tile of an unread type.
DrawingsRead readThroughDrawings(Board& board, const TileBytes& blankTile);

}  // namespace pelmora
