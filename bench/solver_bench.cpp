// How long one timer tick searches on the boards that cost it most: a full board
// whose only pair sits at the very end of the scan, and one with no pair. And
// the pair search beside its floor, a lean scan by the same rule, on that
// board and on 2000 random ones.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <random>
#include <vector>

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

// The floor: the same rule and the same chosen pair, with nothing but the
// work itself, in flat arrays. The type numbers index the table that chains
// each tile to the next of its type directly (the boards here keep them below
// kTypeLimit, which the real search cannot assume); each tile's runs and the
// lines open between any two lines are bit masks worked out once, so each
// question is a few lookups, as in the real search.
class LeanPairScan {
public:
    static constexpr std::int32_t kTypeLimit = 1024;

    std::optional<RemovablePair> find(const Board& board) {
        tilesInRow_.fill(0);
        tilesInColumn_.fill(0);
        latest_.fill(0);
        for (std::int32_t index = kCellCount; index >= 1; --index) {
            const std::int32_t type = board.cell(index).typeId;
            types_[static_cast<std::size_t>(index)] = type;
            if (type == 0) continue;
            const GridPoint p = kPoints[static_cast<std::size_t>(index)];
            tilesInRow_[static_cast<std::size_t>(p.y)] |= 1u << p.x;
            tilesInColumn_[static_cast<std::size_t>(p.x)] |= 1u << p.y;
            next_[static_cast<std::size_t>(index)] = latest_[static_cast<std::size_t>(type)];
            latest_[static_cast<std::size_t>(type)] = index;
        }
        for (std::int32_t y = 1; y <= kBoardRows; ++y)
            runs(tilesInRow_[static_cast<std::size_t>(y)], kBoardColumns, rowRun_, (y - 1) * kBoardColumns, 1);
        for (std::int32_t x = 1; x <= kBoardColumns; ++x)
            runs(tilesInColumn_[static_cast<std::size_t>(x)], kBoardRows, columnRun_, x - kBoardColumns, kBoardColumns);
        open(tilesInRow_, kBoardRows, (1u << (kBoardColumns + 1)) - 2, openRows_);
        open(tilesInColumn_, kBoardColumns, (1u << (kBoardRows + 1)) - 2, openColumns_);
        for (std::int32_t first = 1; first <= kCellCount; ++first) {
            if (types_[static_cast<std::size_t>(first)] == 0) continue;
            const GridPoint a = kPoints[static_cast<std::size_t>(first)];
            const std::uint32_t rowRunA = rowRun_[static_cast<std::size_t>(first)];
            const std::uint32_t columnRunA = columnRun_[static_cast<std::size_t>(first)];
            for (std::int32_t partner = next_[static_cast<std::size_t>(first)]; partner != 0;
                 partner = next_[static_cast<std::size_t>(partner)]) {
                const GridPoint b = kPoints[static_cast<std::size_t>(partner)];
                const std::uint32_t joined =
                    (rowRunA & rowRun_[static_cast<std::size_t>(partner)] &
                     openRows_[static_cast<std::size_t>(a.y)][static_cast<std::size_t>(b.y)]) |
                    (columnRunA & columnRun_[static_cast<std::size_t>(partner)] &
                     openColumns_[static_cast<std::size_t>(a.x)][static_cast<std::size_t>(b.x)]);
                if (joined != 0) return RemovablePair{a, b};
            }
        }
        return std::nullopt;
    }

private:
    static constexpr std::array<GridPoint, kCellCount + 1> kPoints = [] {
        std::array<GridPoint, kCellCount + 1> points{};
        for (std::int32_t i = 1; i <= kCellCount; ++i)
            points[static_cast<std::size_t>(i)] = {(i - 1) % kBoardColumns + 1, (i - 1) / kBoardColumns + 1};
        return points;
    }();

    // Each tile of a line gets the bits from the tile before it to the tile after it, both left out.
    static void runs(std::uint32_t tiles, std::int32_t length, std::array<std::uint32_t, kCellCount + 1>& run,
                     std::int32_t indexBase, std::int32_t indexStep) {
        std::uint32_t before = 0;
        while (tiles != 0) {
            const auto tile = static_cast<std::uint32_t>(std::countr_zero(tiles));
            tiles &= tiles - 1;
            const std::uint32_t after = tiles != 0 ? static_cast<std::uint32_t>(std::countr_zero(tiles))
                                                   : static_cast<std::uint32_t>(length) + 1;
            run[static_cast<std::size_t>(indexBase + static_cast<std::int32_t>(tile) * indexStep)] =
                ((1u << after) - 1) & ~((2u << before) - 1);
            before = tile;
        }
    }

    template <std::size_t kSize>
    static void open(const std::array<std::uint32_t, kSize>& tiles, std::int32_t count, std::uint32_t board,
                     std::array<std::array<std::uint32_t, kSize>, kSize>& table) {
        for (std::int32_t i = 1; i <= count; ++i) {
            std::uint32_t through = board;
            for (std::int32_t j = i; j <= count; ++j) {
                table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = through;
                table[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = through;
                if (j > i) through &= ~tiles[static_cast<std::size_t>(j)];
            }
        }
    }

    std::array<std::uint32_t, 32> tilesInRow_{};
    std::array<std::uint32_t, 32> tilesInColumn_{};
    std::array<std::array<std::uint32_t, 32>, 32> openRows_{};
    std::array<std::array<std::uint32_t, 32>, 32> openColumns_{};
    std::array<std::uint32_t, kCellCount + 1> rowRun_{};
    std::array<std::uint32_t, kCellCount + 1> columnRun_{};
    std::array<std::int32_t, kCellCount + 1> types_{};
    std::array<std::int32_t, kCellCount + 1> next_{};
    std::array<std::int32_t, kTypeLimit> latest_{};
};

bool samePair(const std::optional<RemovablePair>& a, const std::optional<RemovablePair>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->first == b->first && a->partner == b->partner);
}

// 2000 boards of every density, with few or many types, most with a pair
// somewhere and some with none.
const std::vector<Board>& randomBoards() {
    static const std::vector<Board> boards = [] {
        std::mt19937 random(2000);
        std::vector<Board> made(2000);
        for (std::size_t round = 0; round < made.size(); ++round) {
            const double density = 0.3 + 0.7 * static_cast<double>(round % 8) / 7.0;
            const std::uint32_t types = round % 2 == 0 ? 2 + random() % 60 : 100 + random() % 400;
            std::bernoulli_distribution holdsTile(density);
            for (std::int32_t i = 1; i <= kCellCount; ++i) {
                if (holdsTile(random)) made[round].cell(i).typeId = 1 + static_cast<std::int32_t>(random() % types);
            }
        }
        return made;
    }();
    return boards;
}

void BM_FindRemovablePairNoPair(benchmark::State& state) {
    const Board board = fullBoardWithoutPairs();
    for (auto _ : state) benchmark::DoNotOptimize(findRemovablePair(board));
}
BENCHMARK(BM_FindRemovablePairNoPair)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_PairSearchFloorNoPair(benchmark::State& state) {
    const Board board = fullBoardWithoutPairs();
    LeanPairScan scan;
    if (!samePair(scan.find(board), findRemovablePair(board))) {
        state.SkipWithError("the floor chose another pair");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scan.find(board));
}
BENCHMARK(BM_PairSearchFloorNoPair)->Repetitions(15)->ReportAggregatesOnly(true);

void BM_FindRemovablePair2000RandomBoards(benchmark::State& state) {
    const std::vector<Board>& boards = randomBoards();
    for (auto _ : state) {
        for (const Board& board : boards) benchmark::DoNotOptimize(findRemovablePair(board));
    }
}
BENCHMARK(BM_FindRemovablePair2000RandomBoards)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void BM_PairSearchFloor2000RandomBoards(benchmark::State& state) {
    const std::vector<Board>& boards = randomBoards();
    LeanPairScan scan;
    for (const Board& board : boards) {
        if (!samePair(scan.find(board), findRemovablePair(board))) {
            state.SkipWithError("the floor chose another pair");
            return;
        }
    }
    for (auto _ : state) {
        for (const Board& board : boards) benchmark::DoNotOptimize(scan.find(board));
    }
}
BENCHMARK(BM_PairSearchFloor2000RandomBoards)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pelmora
