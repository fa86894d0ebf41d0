#pragma once

#include "game/geometry.h"

namespace practice {

// The mirror prop draws the board flipped left to right about the middle of
// column 10, so that every column lands on a column (1 on 19, 10 on itself)
// and every tile's pixels are reversed. It flips this band of the picture,
// in board coordinates: everything a board scene draws besides the header
// and the side panel (tiles, gaps, paths, with --border also round the
// ring), whose left and right edges are each other's mirror.
inline constexpr Rect kMirrorArea{-7, 152, 627, 448};

// The x whose pixel the mirror shows at x, for x within kMirrorArea's
// columns: 612 - x, the middle of column 10's tile staying in place.
inline constexpr int mirroredX(int x) { return 2 * kMirrorArea.left + kMirrorArea.width - 1 - x; }

// A point of the mirrored picture, as a point of the board drawn plainly:
// where a click on the mirrored board lands. Points outside the band stay.
Point mirroredPoint(Point p);

// The area the mirror shows r at (r flipped about the middle of column 10).
Rect mirroredRect(Rect r);

}  // namespace practice
