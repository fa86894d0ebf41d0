#include "game/path.h"

#include <array>
#include <vector>

namespace practice {

namespace {

constexpr int kMaxTurns = 2;
constexpr std::array<Cell, 4> kSteps{Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}};

// The search area: the board, plus one ring of cells when paths may go round.
struct Area {
    int margin;
    int width() const { return kColumns + 2 * margin; }
    int height() const { return kRows + 2 * margin; }
    bool contains(Cell c) const {
        return c.x >= 1 - margin && c.x <= kColumns + margin && c.y >= 1 - margin && c.y <= kRows + margin;
    }
    int index(Cell c) const { return (c.y - 1 + margin) * width() + (c.x - 1 + margin); }
};

struct State {
    Cell cell;
    int direction;
    int turns;
    int from = -1;  // the queue slot of the state before this one; -1 on a
};

constexpr int kMaxAreaCells = (kColumns + 2) * (kRows + 2);
constexpr int kMaxStates = kMaxAreaCells * 4 * (kMaxTurns + 1);

// Visited flags per (cell, direction, turns). Fixed size: the search runs for
// every cell of every deal, so it allocates nothing.
class Visited {
public:
    explicit Visited(const Area& area) : area_(area) {}
    bool mark(const State& s) {
        bool& flag =
            flags_[static_cast<std::size_t>((area_.index(s.cell) * 4 + s.direction) * (kMaxTurns + 1) + s.turns)];
        if (flag) return false;
        flag = true;
        return true;
    }

private:
    const Area& area_;
    std::array<bool, kMaxStates> flags_{};
};

// First in, first out; each state enters at most once, plus the four starts.
// Popped states stay in their slots, so a path can be followed back.
class StateQueue {
public:
    void push(const State& s) { states_[static_cast<std::size_t>(end_++)] = s; }
    int pop() { return begin_++; }
    const State& at(int slot) const { return states_[static_cast<std::size_t>(slot)]; }
    bool empty() const { return begin_ == end_; }

private:
    std::array<State, kMaxStates + 4> states_{};
    int begin_ = 0, end_ = 0;
};

bool isOpen(const Grid& grid, const Area& area, Cell c) {
    if (!area.contains(c)) return false;
    return !Grid::contains(c) || grid.isEmpty(c);  // the ring is always empty
}

// Breadth-first search over (cell, direction, turns). onEnd(end, queue, slot)
// is called for every board cell that a path reaches as its end, slot being
// the state the path reached it from; it returns true to stop.
template <typename OnEnd>
void searchPaths(const Grid& grid, Cell a, Edge edge, OnEnd onEnd) {
    const Area area{edge == Edge::Around ? 1 : 0};
    Visited visited(area);
    StateQueue queue;
    // Leaving a is free in every direction; every later change of direction
    // costs one turn.
    for (int d = 0; d < 4; ++d) queue.push({a, d, 0});
    while (!queue.empty()) {
        const int slot = queue.pop();
        const State s = queue.at(slot);
        for (int d = 0; d < 4; ++d) {
            const bool isStart = s.cell == a;  // only the initial states sit on a
            if (isStart && d != s.direction) continue;
            const int turns = s.turns + ((isStart || d == s.direction) ? 0 : 1);
            if (turns > kMaxTurns) continue;
            const Cell next{s.cell.x + kSteps[d].x, s.cell.y + kSteps[d].y};
            if (next == a) continue;  // a later visit of a never beats leaving it straight
            if (Grid::contains(next) && onEnd(next, queue, slot)) return;
            if (!isOpen(grid, area, next)) continue;
            const State n{next, d, turns, slot};
            if (visited.mark(n)) queue.push(n);
        }
    }
}

int stepDirection(Cell from, Cell to) {
    for (int d = 0; d < 4; ++d)
        if (Cell{from.x + kSteps[static_cast<std::size_t>(d)].x, from.y + kSteps[static_cast<std::size_t>(d)].y} == to)
            return d;
    return -1;
}

// The path that reaches end from the state in slot, as its first cell, its
// corners and end: a corner is where the way into a cell and the way out of
// it differ.
std::vector<Cell> followBack(const StateQueue& queue, int slot, Cell end) {
    std::vector<Cell> points{end};
    int wayOut = stepDirection(queue.at(slot).cell, end);
    for (;;) {
        const State& s = queue.at(slot);
        if (s.from < 0) {
            points.push_back(s.cell);  // the start, left straight
            break;
        }
        if (s.direction != wayOut) points.push_back(s.cell);
        wayOut = s.direction;
        slot = s.from;
    }
    return {points.rbegin(), points.rend()};
}

}  // namespace

bool canJoin(const Grid& grid, Cell a, Cell b, Edge edge) { return joinPath(grid, a, b, edge).has_value(); }

std::optional<std::vector<Cell>> joinPath(const Grid& grid, Cell a, Cell b, Edge edge) {
    std::optional<std::vector<Cell>> path;
    searchPaths(grid, a, edge, [&](Cell end, const StateQueue& queue, int slot) {
        if (!(end == b)) return false;
        path = followBack(queue, slot, end);
        return true;
    });
    return path;
}

std::array<bool, kColumns * kRows> joinableFrom(const Grid& grid, Cell a, Edge edge) {
    std::array<bool, kColumns * kRows> joinable{};
    searchPaths(grid, a, edge, [&](Cell end, const StateQueue&, int) {
        joinable[static_cast<std::size_t>((end.y - 1) * kColumns + (end.x - 1))] = true;
        return false;
    });
    return joinable;
}

}  // namespace practice
