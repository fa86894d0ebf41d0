#pragma once

#include "board/board.h"

namespace pelmora {

// Whether the tiles at a and b can be joined by a path of at most three
// straight segments over empty cells, never leaving the 19 x 11 board.
// Tries connectStraight, connectOneCorner, connectTwoCorners in that order.
bool canConnect(const Board& board, GridPoint a, GridPoint b);

// No corner: same row or column, every cell between them empty, b holding a tile.
bool connectStraight(const Board& board, GridPoint a, GridPoint b);

// One corner, at (b.x, a.y) first, then at (a.x, b.y); the corner must be empty.
bool connectOneCorner(const Board& board, GridPoint a, GridPoint b);

// Two corners: extend from b down, up, right, left over empty cells and ask
// connectOneCorner(a, extension) for each.
bool connectTwoCorners(const Board& board, GridPoint a, GridPoint b);

}  // namespace pelmora
