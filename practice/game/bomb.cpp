#include "game/bomb.h"

#include "game/random.h"

namespace practice {

namespace {

bool before(Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

std::optional<std::vector<Cell>> twinOf(const Grid& grid, Edge edge, Cell tile) {
    std::optional<std::vector<Cell>> path;
    forEachCell([&](Cell other) {
        if (!path && !(other == tile) && grid.at(other) == grid.at(tile)) path = joinPath(grid, tile, other, edge);
    });
    return path;
}

}  // namespace

std::optional<BombPick> bombPickNamed(std::string_view name) {
    if (name == "any") return BombPick::Any;
    if (name == "selected") return BombPick::Selected;
    return std::nullopt;
}

std::optional<std::vector<Cell>> chooseBombPair(const Grid& grid, Edge edge, std::optional<Cell> selected,
                                                std::uint64_t seed) {
    if (selected && !grid.isEmpty(*selected))
        if (auto path = twinOf(grid, edge, *selected)) return path;
    std::vector<std::vector<Cell>> removable;
    forEachCell([&](Cell a) {
        if (grid.isEmpty(a)) return;
        forEachCell([&](Cell b) {
            if (before(a, b) && grid.at(b) == grid.at(a))
                if (auto path = joinPath(grid, a, b, edge)) removable.push_back(std::move(*path));
        });
    });
    if (removable.empty()) return std::nullopt;
    Random random(seed);
    return removable[static_cast<std::size_t>(random.below(static_cast<int>(removable.size())))];
}

}  // namespace practice
