#pragma once
// What the table tests put in place of the window: a clock they set by hand,
// a log they read back, the point a player clicks on a cell, and a board
// small enough to play by hand.

#include <string>
#include <vector>

#include "game/table.h"

namespace practice::test_support {

class FakeClock final : public Clock {
public:
    double elapsedMs() const override { return now; }
    double now = 0;
};

class LinesLog final : public LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// A point on the cell's tile (the old fixed click rule), in the window's client area.
inline Point clickPoint(Cell c) { return {31 * c.x - 2, 34 * c.y + 163}; }

// Type 1 at (1, 1) and (3, 1) with type 2 between them, its twin at (19, 11).
inline Grid smallBoard() {
    Grid grid;
    grid.set({1, 1}, 1);
    grid.set({2, 1}, 2);
    grid.set({3, 1}, 1);
    grid.set({19, 11}, 2);
    return grid;
}

}  // namespace practice::test_support
