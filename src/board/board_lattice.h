#pragma once

#include <optional>

#include "board/board_geometry.h"
#include "board/board_reading.h"
#include "platform/bitmap.h"

namespace pelmora {

// Finding the board in a capture: the 19 x 11 lattice of tiles within half
// a pitch of where it is expected (kSearchAcross, kSearchDown).
//
// Tiles, and the empty cells, are drawn on the board's background with gaps
// four pixels wide between them. A column of pixels inside a gap runs down
// the whole board over background alone and barely changes colour from one
// pixel to the next, while a column through the tiles changes at every tile
// edge and through every picture. So the columns are scored by how often
// their colour changes down the board, on rows every board in the range
// covers, and the offset across is the one whose 18 inner gaps change
// least; rows likewise, along the board, for the offset down. Drawings over
// the board (a selection frame in the gaps, a path across them) change a
// gap column only where they cross it.
//
// A capture shows a lattice only where the best gaps change at most half as
// often as the columns do on average; otherwise (one flat colour, a panel, a
// picture with no gaps) the board is taken where it is expected, and its
// analysis says whether it is one. Among equally good offsets the one
// nearest the expected place wins, so that place costs nothing when right.
BoardOffset findBoardOffset(const Bitmap& capture);

// Where the board lies when it lies just beyond the search: a board one
// pixel or more past half a pitch shows the same lattice of gaps as one a
// pitch nearer the other way, and the search finds that one, with a column
// (row) of tiles beyond its far side and none in its first. Read at the
// offset found, that is no board; this tells it from a picture that is no
// board at all, for the player to be told what to mend. None when the
// capture shows no such lattice.
std::optional<BoardOffset> boardBeyondReach(const Bitmap& capture, BoardOffset found);

// The same, for a board found at the very edge of the search, whose tiles
// continue beyond its far side: one pixel further and it would have been
// found there. A board read at the edge may look whole, a column or row
// short, so this is asked of boards that read well too; a board further
// beyond is found within the range and told only when it reads as no board.
bool boardJustBeyondReach(const Bitmap& capture, BoardOffset found);

// Finds the board in reading.screenImage and reads by it from now on; a
// reading without a capture keeps the offset it had.
void locateBoard(BoardReading& reading);

}  // namespace pelmora
