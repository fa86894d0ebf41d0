#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/grid.h"

namespace practice {

enum class Edge {
    Inside,  // paths stay on the 19 x 11 board
    Around,  // paths may also use a ring of empty cells around the board
};

// True when a path of at most three straight segments (two corners) joins
// the cells a and b over empty cells. The cells of a and b themselves are
// not looked at, so a and b may be tiles or empty; a path never joins a cell
// to itself.
bool canJoin(const Grid& grid, Cell a, Cell b, Edge edge);

// The path canJoin finds, with the fewest steps: a, its corners (none to two;
// with Edge::Around they may lie on the ring, column 0 or 20, row 0 or 12)
// and b. Nothing when canJoin is false.
std::optional<std::vector<Cell>> joinPath(const Grid& grid, Cell a, Cell b, Edge edge);

// Every board cell that a path of at most two corners from a reaches as its
// end, in the same terms as canJoin: joinable[index] for the cell at index
// (y - 1) * 19 + (x - 1).
std::array<bool, kColumns * kRows> joinableFrom(const Grid& grid, Cell a, Edge edge);

}  // namespace practice
