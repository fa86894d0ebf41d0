#pragma once

#include <optional>

#include "game/grid.h"
#include "game/path.h"

namespace practice {

enum class Outcome {
    Select,    // a tile is selected with nothing selected before
    Deselect,  // the selected tile was clicked again
    Remove,    // the pair was joined and both tiles are gone
    Reject,    // no pair: the clicked tile becomes the selection instead
    Miss,      // off the board, or on an empty cell; nothing changes
};

const char* outcomeName(Outcome outcome);

struct ClickResult {
    std::optional<Cell> cell;  // the cell hit, if any
    Outcome outcome;
    bool cleared = false;  // this click removed the last tile
};

// The player's side of the game: a board and at most one selected tile.
class Game {
public:
    Game(const Grid& grid, Edge edge) : grid_(grid), edge_(edge) {}

    ClickResult click(Point windowPoint);

    const Grid& grid() const { return grid_; }
    std::optional<Cell> selected() const { return selected_; }

private:
    Outcome clickTile(Cell cell);

    Grid grid_;
    Edge edge_;
    std::optional<Cell> selected_;
};

}  // namespace practice
