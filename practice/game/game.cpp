#include "game/game.h"

namespace practice {

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Select: return "select";
        case Outcome::Deselect: return "deselect";
        case Outcome::Remove: return "remove";
        case Outcome::Reject: return "reject";
        case Outcome::Miss: return "miss";
    }
    return "miss";
}

ClickResult Game::click(Point windowPoint) {
    const auto cell = cellAt(windowPoint);
    if (!cell || grid_.isEmpty(*cell)) return {cell, Outcome::Miss};
    const Outcome outcome = clickTile(*cell);
    return {cell, outcome, outcome == Outcome::Remove && grid_.tileCount() == 0};
}

Outcome Game::clickTile(Cell cell) {
    if (!selected_) {
        selected_ = cell;
        return Outcome::Select;
    }
    const Cell first = *selected_;
    if (first == cell) {
        selected_.reset();
        return Outcome::Deselect;
    }
    if (grid_.at(first) == grid_.at(cell) && canJoin(grid_, first, cell, edge_)) {
        grid_.set(first, 0);
        grid_.set(cell, 0);
        selected_.reset();
        return Outcome::Remove;
    }
    selected_ = cell;
    return Outcome::Reject;
}

}  // namespace practice
