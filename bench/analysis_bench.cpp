// Board analysis on a full synthetic 800 x 600 capture, beside a floor that
// only reads every pixel analysis samples; the ratio of the two shows how
// much the analysis itself costs on top of touching the capture.

#include <benchmark/benchmark.h>

#include "../tests/support/synthetic_capture.h"
#include "app/state.h"
#include "board/analysis.h"

namespace pelmora {
namespace {

ProgramState capturedState(const testing::CellLayout& layout = testing::fullLayout()) {
    ProgramState state;
    state.screenImage = testing::makeCapture(layout);
    state.screenCaptured = true;
    return state;
}

// Every later capture of a run: the blank tile is known, nothing is compressed.
void BM_AnalyzeBoard(benchmark::State& run) {
    ProgramState state = capturedState();
    analyzeBoard(state);
    for (auto _ : run) {
        state.typeCounter = 0;
        analyzeBoard(state);
        benchmark::DoNotOptimize(state.board.cell(kCellCount).typeId);
    }
}
BENCHMARK(BM_AnalyzeBoard)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A first capture: no blank tile known, so tiles are compressed until the
// first empty cell is met.
void analyzeAsFirstCapture(benchmark::State& run, ProgramState& state) {
    for (auto _ : run) {
        state.blankTile.clear();
        state.typeCounter = 0;
        analyzeBoard(state);
        benchmark::DoNotOptimize(state.board.cell(kCellCount).typeId);
    }
}

// The first empty cell is cell 23.
void BM_AnalyzeBoardLearningTheBlank(benchmark::State& run) {
    ProgramState state = capturedState();
    analyzeAsFirstCapture(run, state);
}
BENCHMARK(BM_AnalyzeBoardLearningTheBlank)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// A fresh deal: every cell holds a tile but the last, so all 209 tiles are
// compressed before the blank tile is learnt.
void BM_AnalyzeBoardBlankLast(benchmark::State& run) {
    testing::CellLayout layout{};
    for (std::int32_t i = 0; i + 1 < kCellCount; ++i) layout[static_cast<std::size_t>(i)] = 1 + i % 35;
    ProgramState state = capturedState(layout);
    analyzeAsFirstCapture(run, state);
}
BENCHMARK(BM_AnalyzeBoardBlankLast)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The floor: read each pixel that analysis keeps, 26 x 30 per tile, 209 tiles.
void BM_AnalysisFloorReadSampledPixels(benchmark::State& run) {
    const ProgramState state = capturedState();
    for (auto _ : run) {
        std::uint32_t sum = 0;
        for (std::int32_t y = 1; y <= kBoardRows; ++y) {
            for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
                const GridPoint origin = tileOrigin(x, y);
                for (std::int32_t dx = 0; dx < kTileWidth; ++dx) {
                    for (std::int32_t dy = 0; dy < kTileHeight; ++dy) {
                        sum += static_cast<std::uint32_t>(state.screenImage.getPixel(origin.x + dx, origin.y + dy));
                    }
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AnalysisFloorReadSampledPixels)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pelmora
