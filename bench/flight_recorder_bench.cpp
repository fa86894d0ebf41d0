// What the flight recorder costs a look: the capture compared with the one
// before, block by block, and the blocks that changed copied. Figures in
// docs/recording.md.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "run/flight_recorder.h"

namespace {

constexpr pelmora::WindowRect kArea{0, 168, 614, 583};
constexpr std::int32_t kWidth = 614;
constexpr std::int32_t kHeight = 415;

// changedTiles: how many tile-sized patches differ from the look before
// (a pair removed is two; 0 is the same board again).
void lookRecorded(benchmark::State& state) {
    const auto changedTiles = static_cast<std::int32_t>(state.range(0));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight), 0x336699);
    pelmora::FlightRecorder recorder;
    recorder.begin({});
    std::uint32_t colour = 1;
    std::int64_t now = 0;
    for (auto _ : state) {
        for (std::int32_t t = 0; t < changedTiles; ++t) {
            const std::int32_t left = (t * 97 + static_cast<std::int32_t>(colour) * 31) % (kWidth - 31);
            const std::int32_t top = (t * 53) % (kHeight - 35);
            for (std::int32_t y = top; y < top + 35; ++y)
                for (std::int32_t x = left; x < left + 31; ++x)
                    pixels[static_cast<std::size_t>(y * kWidth + x)] = colour;
        }
        ++colour;
        const pelmora::CapturedArea area{kArea.left, kArea.top, kWidth, kHeight, kWidth, pixels.data()};
        now += 20'000;
        recorder.note(pelmora::DesktopCall::Clock, now, {now});
        recorder.noteCapture(now, pelmora::CaptureSource::ScreenCopy, kArea, &area);
    }
    state.counters["bytes"] = static_cast<double>(recorder.bytes());
}
BENCHMARK(lookRecorded)->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

// The first picture of an area, as the press's look at the whole window:
// nothing before to compare with, so all of it is new.
void firstLookRecorded(benchmark::State& state) {
    constexpr pelmora::WindowRect kWindow{0, 0, 800, 600};
    constexpr std::int32_t kWindowWidth = kWindow.right - kWindow.left;
    constexpr std::int32_t kWindowHeight = kWindow.bottom - kWindow.top;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWindowWidth * kWindowHeight), 0x336699);
    const pelmora::CapturedArea area{kWindow.left,  kWindow.top,  kWindowWidth,
                                     kWindowHeight, kWindowWidth, pixels.data()};
    pelmora::FlightRecorder recorder;
    for (auto _ : state) {
        recorder.begin({});
        recorder.noteCapture(0, pelmora::CaptureSource::WindowImage, kWindow, &area);
        benchmark::DoNotOptimize(recorder.bytes());
    }
}
BENCHMARK(firstLookRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace
