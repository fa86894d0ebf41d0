#pragma once

#include "board/board_reading.h"

namespace pelmora {

// Gets every buffer a board reading fills ready before the first F4: the
// capture, each cell's picture, and the compressor that learns the empty
// cell. A first write to a fresh page of memory faults, and on the machines
// we measured a fault costs about 15 us: some 10 ms for an 800 x 600 capture
// and its 209 tile pictures, all of it between F4 and the first click. The
// reading itself is left as it was (no capture, every cell without a picture).
void warmUpReading(BoardReading& reading);

// The same for the cell pictures of a board of its own.
void warmUpBoardPictures(Board& board);

}  // namespace pelmora
