// How long one timer tick searches on the boards that cost it most: a full board
// whose only pair sits at the very end of the scan, and one with no pair.
#include <benchmark/benchmark.h>

#include "solver/pair_search.h"

namespace pelmora {
namespace {

// 35 types, about six tiles each, no two equal tiles side by side: on a full
// board only neighbours can be joined, so this board holds no pair at all.
Board fullBoardWithoutPairs() {
    Board board;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) board.at({x, y}).typeId = (x + 3 * y) % 35 + 1;
    }
    return board;
}

void BM_SolveStepNoPair(benchmark::State& state) {
    Board board = fullBoardWithoutPairs();
    for (auto _ : state) benchmark::DoNotOptimize(findRemovablePair(board));
}
BENCHMARK(BM_SolveStepNoPair);

void BM_SolveStepPairFoundLast(benchmark::State& state) {
    Board board = fullBoardWithoutPairs();
    // Give the last cell the type of its left neighbour: the one pair on the
    // board is the last one the scan can reach.
    const GridPoint first{18, 11};
    const GridPoint last{19, 11};
    const std::int32_t type = board.at(first).typeId;
    const std::int32_t lastType = board.at(last).typeId;
    board.at(last).typeId = type;
    for (auto _ : state) benchmark::DoNotOptimize(findRemovablePair(board));
    benchmark::DoNotOptimize(lastType);
}
BENCHMARK(BM_SolveStepPairFoundLast);

}  // namespace
}  // namespace pelmora
