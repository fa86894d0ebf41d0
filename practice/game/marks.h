#pragma once

#include <cstdint>

#include "game/grid.h"

namespace practice {

// Every tile of the fullest board: an even number of tiles on 209 cells.
inline constexpr int kMaxMarks = kColumns * kRows - 1;

// The tiles that carry a mark (a badge in a corner, as the real game shows a
// tile that holds an item): count of the grid's tiles, all of them when it
// holds fewer. They are drawn from a generator started at seed alone, so the
// same board, seed and count give the same marks whatever else the run does,
// and the marks for a smaller count are among those for a larger one.
CellSet chooseMarks(const Grid& grid, std::uint64_t seed, int count);

// The marks of before's tiles after they were moved among the same cells into
// after (a rearrangement: the same number of tiles of each type): each type
// keeps as many marked tiles, the i-th tile of a type in row order taking the
// mark of the i-th tile of that type before.
CellSet followTiles(const Grid& before, const CellSet& marks, const Grid& after);

}  // namespace practice
