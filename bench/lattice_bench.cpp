// Finding the board in a capture (board_lattice.h): what F4, and every look
// at a window not measured before, pays on top of the analysis, on a full
// synthetic capture where the board is expected and on one drawn away from it.

#include <benchmark/benchmark.h>

#include "../tests/support/synthetic_capture.h"
#include "board/board_lattice.h"

namespace pelmora {
namespace {

Bitmap captureAt(BoardOffset offset) {
    const Bitmap plain = testing::makeCapture(testing::fullLayout());
    Bitmap capture;
    capture.create(plain.width(), plain.height(), plain.bitDepth());
    for (std::int32_t y = 0; y < capture.height(); ++y)
        for (std::int32_t x = 0; x < capture.width(); ++x) capture.setPixel(x, y, testing::kBackground);
    capture.writePixels(offset.dx, offset.dy, plain.width(), plain.height(), plain.width(), plain.row(0).data());
    return capture;
}

void BM_FindBoardOffset(benchmark::State& run, BoardOffset offset) {
    const Bitmap capture = captureAt(offset);
    if (!(findBoardOffset(capture) == offset)) run.SkipWithError("the board was not found where it is drawn");
    for (auto _ : run) benchmark::DoNotOptimize(findBoardOffset(capture));
}
BENCHMARK_CAPTURE(BM_FindBoardOffset, expected_place, BoardOffset{0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_FindBoardOffset, moved_11_m13, BoardOffset{11, -13})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pelmora
