#include "game/game.h"

#include "game/marks.h"
#include "game/rearrange.h"

namespace practice {

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Select: return "select";
        case Outcome::Deselect: return "deselect";
        case Outcome::Remove: return "remove";
        case Outcome::Reject: return "reject";
        case Outcome::Miss: return "miss";
        case Outcome::Interlude: return "interlude";
    }
    return "miss";
}

const char* outcomeText(const ClickResult& result) {
    return result.outcome == Outcome::Remove && result.item() ? "item" : outcomeName(result.outcome);
}

ClickResult Game::click(Point windowPoint) {
    const auto cell = cellAt(windowPoint);
    ClickResult result{cell, Outcome::Miss};
    if (!cell || grid_.isEmpty(*cell)) return result;
    result.outcome = clickTile(*cell, result);
    // Counted after clickTile has emptied the cells; requiring Remove keeps a click on an already
    // empty board from reporting it cleared again.
    result.cleared = result.outcome == Outcome::Remove && grid_.tileCount() == 0;
    return result;
}

void Game::rearrange(std::uint64_t seed) {
    // followTiles needs the old layout beside the new one, so it is copied before grid_ is
    // overwritten.
    const Grid before = grid_;
    grid_ = rearrangeTiles(grid_, seed).grid;
    marks_ = followTiles(before, marks_, grid_);
    selected_.reset();
}

void Game::startOver(const Grid& grid) {
    grid_ = grid;
    selected_.reset();
    marks_ = {};
}

void Game::addPair(Cell a, Cell b, int type) {
    grid_.set(a, type);
    grid_.set(b, type);
}

ClickResult Game::removeByItself(std::vector<Cell> path) {
    const Cell a = path.front(), b = path.back();
    ClickResult result{std::nullopt, Outcome::Remove};
    result.removedType = grid_.at(a);
    result.firstMarked = marks_.contains(a);
    result.secondMarked = marks_.contains(b);
    result.path = std::move(path);
    for (Cell c : {a, b}) {
        grid_.set(c, 0);
        marks_.erase(c);
        if (selected_ == c) selected_.reset();
    }
    result.cleared = grid_.tileCount() == 0;
    return result;
}

Outcome Game::clickTile(Cell cell, ClickResult& result) {
    if (!selected_) {
        selected_ = cell;
        return Outcome::Select;
    }
    const Cell first = *selected_;
    if (first == cell) {
        selected_.reset();
        return Outcome::Deselect;
    }
    // Equal types are checked first, so the path search runs only for tiles that could pair.
    auto path = grid_.at(first) == grid_.at(cell) ? joinPath(grid_, first, cell, edge_) : std::nullopt;
    if (path) {
        // Type and marks are read before the cells are emptied; afterwards the type would be 0 and
        // the marks gone.
        result.removedType = grid_.at(cell);
        result.path = std::move(*path);
        result.firstMarked = marks_.contains(first);
        result.secondMarked = marks_.contains(cell);
        grid_.set(first, 0);
        grid_.set(cell, 0);
        marks_.erase(first);
        marks_.erase(cell);
        selected_.reset();
        return Outcome::Remove;
    }
    // The clicked tile stays selected, so the next click is compared with it and not with the
    // earlier one.
    selected_ = cell;
    return Outcome::Reject;
}

}  // namespace practice
