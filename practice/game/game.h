#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/grid.h"
#include "game/path.h"

namespace practice {

enum class Outcome {
    Select,     // a tile is selected with nothing selected before
    Deselect,   // the selected tile was clicked again
    Remove,     // the pair was joined and both tiles are gone
    Reject,     // no pair: the clicked tile becomes the selection instead
    Miss,       // off the board, or on an empty cell; nothing changes
    Interlude,  // between two boards, while the panel shows; nothing changes
};

const char* outcomeName(Outcome outcome);

struct ClickResult {
    std::optional<Cell> cell;  // the cell hit, if any
    Outcome outcome;
    bool cleared = false;  // this click removed the last tile
    // Remove only: the pair's type and the path that joined it, from the
    // selected tile through its corners to the clicked one.
    int removedType = 0;
    std::vector<Cell> path{};
    // Remove only: which of the two tiles carried a mark (path.front() is
    // the first, path.back() the second). A removal with a mark is logged
    // `item` instead of `remove`.
    bool firstMarked = false;
    bool secondMarked = false;
    bool item() const { return firstMarked || secondMarked; }
};

// The outcome as the log writes it: `item` for a removal of a marked tile.
const char* outcomeText(const ClickResult& result);

// The player's side of the game: a board and at most one selected tile.
class Game {
public:
    Game(const Grid& grid, Edge edge) : grid_(grid), edge_(edge) {}

    ClickResult click(Point windowPoint);

    // Moves the tiles among the cells they occupy (see rearrangeTiles) and
    // drops the selection; marks move with their tiles (see followTiles).
    void rearrange(std::uint64_t seed);

    // The next round: a new board, with nothing selected and no marks.
    void startOver(const Grid& grid);

    // A new pair of type on the empty cells a and b; the selection stays.
    void addPair(Cell a, Cell b, int type);

    // The game removes the pair at the ends of path by itself, as a bomb
    // does: a Remove with no cell clicked. The selection stays unless it was
    // one of the two tiles.
    ClickResult removeByItself(std::vector<Cell> path);

    // The tiles that carry a mark; a mark leaves with its tile.
    void setMarks(const CellSet& marks) { marks_ = marks; }
    const CellSet& marks() const { return marks_; }

    const Grid& grid() const { return grid_; }
    std::optional<Cell> selected() const { return selected_; }
    Edge edge() const { return edge_; }

private:
    Outcome clickTile(Cell cell, ClickResult& result);

    Grid grid_;
    Edge edge_;
    std::optional<Cell> selected_;
    CellSet marks_;
};

}  // namespace practice
