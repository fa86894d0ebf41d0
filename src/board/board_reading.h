#pragma once

#include <cstdint>

#include "board/board.h"
#include "board/board_geometry.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"

namespace pelmora {

// What reading the game's board keeps from one capture to the next: the
// capture itself, the board typed from it, and the empty-cell picture that
// the first good capture teaches for the rest of the run.
struct BoardReading {
    Board board;                   // 209 cells, rewritten by every analysis
    TileBytes blankTile;           // picture of an empty cell, learnt once
    Bitmap screenImage;            // the last capture of the game window
    std::int32_t typeCounter = 0;  // last type number handed out
    // True only while screenImage holds a usable picture of the board;
    // analysis learns nothing from any other capture.
    bool screenCaptured = false;
    // Where the board was found in the last capture of a window not measured
    // before (see board_lattice.h); every later look reads, and every click
    // lands, by it.
    BoardOffset boardOffset;
};

}  // namespace pelmora
