#pragma once

#include <array>
#include <bitset>

#include "game/geometry.h"

namespace practice {

// The types of the 19 x 11 cells; 0 is an empty cell.
class Grid {
public:
    int at(Cell c) const { return types_[index(c)]; }
    void set(Cell c, int type) { types_[index(c)] = type; }
    bool isEmpty(Cell c) const { return at(c) == 0; }
    int tileCount() const;

    static bool contains(Cell c) { return c.x >= 1 && c.x <= kColumns && c.y >= 1 && c.y <= kRows; }

    friend bool operator==(const Grid&, const Grid&) = default;

private:
    static int index(Cell c) { return (c.y - 1) * kColumns + (c.x - 1); }
    std::array<int, kColumns * kRows> types_{};
};

// A yes or no for each of the 19 x 11 cells, such as which tiles carry a
// mark.
class CellSet {
public:
    bool contains(Cell c) const { return Grid::contains(c) && cells_[index(c)]; }
    void insert(Cell c) { cells_.set(index(c)); }
    void erase(Cell c) {
        if (Grid::contains(c)) cells_.reset(index(c));
    }
    int size() const { return static_cast<int>(cells_.count()); }
    bool empty() const { return cells_.none(); }

    friend bool operator==(const CellSet&, const CellSet&) = default;

private:
    static std::size_t index(Cell c) { return static_cast<std::size_t>((c.y - 1) * kColumns + (c.x - 1)); }
    std::bitset<kColumns * kRows> cells_;
};

// Calls visit(cell) for every cell in row order: rows 1..11, columns 1..19.
template <typename Visit>
void forEachCell(Visit visit) {
    for (int y = 1; y <= kRows; ++y)
        for (int x = 1; x <= kColumns; ++x) visit(Cell{x, y});
}

}  // namespace practice
