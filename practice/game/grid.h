#pragma once

#include <array>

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

// Calls visit(cell) for every cell in row order: rows 1..11, columns 1..19.
template <typename Visit>
void forEachCell(Visit visit) {
    for (int y = 1; y <= kRows; ++y)
        for (int x = 1; x <= kColumns; ++x) visit(Cell{x, y});
}

}  // namespace practice
