// How long one timer tick takes on the boards that cost it most: a full board
// whose only pair sits at the very end of the scan, and one with no pair.
#include <benchmark/benchmark.h>

#include "solver/step.h"

namespace pelmora {
namespace {

class SilentDesktop final : public Desktop {
public:
    WindowHandle findWindow(std::string_view) override { return 0; }
    std::vector<std::uint8_t> snapshotWindow(WindowHandle) override { return {}; }
    bool windowRect(WindowHandle, WindowRect&) override { return false; }
    void click(std::int32_t x, std::int32_t y, std::int32_t) override { benchmark::DoNotOptimize(x + y); }
    void wait(std::int32_t) override {}
};

class IdleControls final : public Controls {
public:
    std::string content(ControlId) override { return {}; }
    void setContent(ControlId, std::string_view) override {}
    bool disabled(ControlId) override { return false; }
    void setDisabled(ControlId, bool) override {}
    bool checked(ControlId) override { return false; }
    std::int32_t position(ControlId) override { return 0; }
    void setPosition(ControlId, std::int32_t) override {}
    std::int32_t period(ControlId) override { return 0; }
    void setPeriod(ControlId, std::int32_t) override {}
    std::string title() override { return {}; }
    void setTitle(std::string_view) override {}
};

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
    SilentDesktop desktop;
    IdleControls controls;
    const WindowRect rect{100, 80, 900, 680};
    for (auto _ : state) solveStep(board, rect, desktop, controls);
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
    SilentDesktop desktop;
    IdleControls controls;
    const WindowRect rect{100, 80, 900, 680};
    for (auto _ : state) {
        solveStep(board, rect, desktop, controls);
        board.at(first).typeId = type;
        board.at(last).typeId = type;
    }
    benchmark::DoNotOptimize(lastType);
}
BENCHMARK(BM_SolveStepPairFoundLast);

}  // namespace
}  // namespace pelmora
