// Deals many seeds and reports how often a solver that always removes the
// first removable pair in row order (the way Pelmora plays) clears the board.
//   practice_greedy_clear [first-seed] [count] [pairs] [types]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game/deal.h"
#include "game/path.h"

using namespace practice;

namespace {

bool removeFirstPair(Grid& grid) {
    bool removed = false;
    forEachCell([&](Cell a) {
        if (removed || grid.isEmpty(a)) return;
        forEachCell([&](Cell b) {
            const bool later = b.y > a.y || (b.y == a.y && b.x > a.x);
            if (removed || !later || grid.at(b) != grid.at(a) || !canJoin(grid, a, b, Edge::Inside)) return;
            grid.set(a, 0);
            grid.set(b, 0);
            removed = true;
        });
    });
    return removed;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned long first = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1;
    const int count = argc > 2 ? std::atoi(argv[2]) : 200;
    const int pairs = argc > 3 ? std::atoi(argv[3]) : 104;
    const int types = argc > 4 ? std::atoi(argv[4]) : 35;
    int cleared = 0;
    double slowestMs = 0;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        Grid grid = dealBoard(first + static_cast<unsigned long>(i), pairs, types).grid;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowestMs = ms > slowestMs ? ms : slowestMs;
        while (removeFirstPair(grid)) {}
        if (grid.tileCount() == 0) {
            ++cleared;
        } else {
            // The deals the row-order rule gets stuck on: the end-to-end game
            // that shows the planner clearing one takes its seed from here.
            std::printf("stuck: seed %lu, %d tiles left\n", first + static_cast<unsigned long>(i), grid.tileCount());
        }
    }
    std::printf("greedy row-order solver cleared %d of %d deals (%d pairs, %d types); slowest deal %.1f ms\n", cleared,
                count, pairs, types, slowestMs);
    return 0;
}
