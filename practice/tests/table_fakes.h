#pragma once
// What the table tests put in place of the window: a clock they set by hand,
// a log they read back, and the point a player clicks on a cell.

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

// The middle of the cell's tile, in the window's client area.
inline Point clickPoint(Cell c) { return {31 * c.x - 2, 34 * c.y + 163}; }

}  // namespace practice::test_support
