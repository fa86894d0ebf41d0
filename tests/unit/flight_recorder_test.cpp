#include "run/flight_recorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "run/recording_desktop.h"
#include "run/flight_log.h"

namespace pelmora {
namespace {

constexpr WindowRect kArea{0, 168, 614, 583};

// A capture of the look area, every pixel `colour` but for one block-sized
// patch at (x, y) in `patch`.
struct Capture {
    std::vector<std::uint32_t> pixels;
    CapturedArea area;
    Capture(std::uint32_t colour, std::int32_t x = -1, std::int32_t y = -1, std::uint32_t patch = 0) {
        const std::int32_t w = kArea.right - kArea.left;
        const std::int32_t h = kArea.bottom - kArea.top;
        pixels.assign(static_cast<std::size_t>(w * h), colour);
        for (std::int32_t py = y; py >= 0 && py < y + 32 && py < h; ++py) {
            for (std::int32_t px = x; px >= 0 && px < x + 32 && px < w; ++px)
                pixels[static_cast<std::size_t>(py * w + px)] = patch;
        }
        area = CapturedArea{kArea.left, kArea.top, w, h, w, pixels.data()};
    }
};

std::int32_t capturesIn(const Recording& recording) {
    std::int32_t n = 0;
    for (const RecordedCall& call : recording.calls) n += call.call == DesktopCall::Capture ? 1 : 0;
    return n;
}

// The ring's three bounds, each alone: the oldest looks go first, with
// their calls, and the recording then says it lost its beginning.
struct BoundCase {
    const char* name;
    FlightRecorder::Limits limits;
    std::int64_t lookGapUs;
    std::int32_t looks;
    std::int32_t keptLooks;
};

class FlightRecorderBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(FlightRecorderBounds, KeepsTheLastLooksWithinEachBound) {
    const BoundCase& c = GetParam();
    FlightRecorder recorder(c.limits);
    recorder.begin({});
    recorder.note(DesktopCall::Find, 0, {7});
    for (std::int32_t i = 0; i < c.looks; ++i) {
        const std::int64_t at = i * c.lookGapUs;
        recorder.note(DesktopCall::Clock, at, {at});
        // Every look a new picture: a patch that moves by a block.
        const Capture capture(0x102030, (i % 19) * 32, (i / 19 % 12) * 32, 0xFFFFFF - static_cast<std::uint32_t>(i));
        recorder.noteCapture(at, CaptureSource::ScreenCopy, kArea, &capture.area);
        EXPECT_LE(recorder.looks(), c.limits.looks);
        EXPECT_LE(recorder.bytes(), c.limits.bytes);
    }
    const Recording recording = recorder.snapshot();
    EXPECT_EQ(capturesIn(recording), c.keptLooks);
    EXPECT_EQ(recording.start.trimmed, c.keptLooks < c.looks);
    ASSERT_FALSE(recording.calls.empty());
    // A trimmed recording begins with a look; the newest look is always kept.
    if (recording.start.trimmed) {
        EXPECT_EQ(recording.calls.front().call, DesktopCall::Capture);
    }
    EXPECT_EQ(recording.calls.back().atUs, (c.looks - 1) * c.lookGapUs);
    EXPECT_LE(recording.calls.back().atUs - recording.calls.front().atUs, c.limits.spanUs);
}

constexpr std::int64_t kLarge = std::int64_t{1} << 40;
// One fresh 32 x 32 block a look, plus the first look's whole picture
// (about 1 MB): 5 MB hold the first look and a few hundred blocks more.
INSTANTIATE_TEST_SUITE_P(Bounds, FlightRecorderBounds,
                         ::testing::Values(BoundCase{"count", {200, kLarge, kLarge, 1000}, 1000, 250, 200},
                                           BoundCase{"time", {200, 5'000'000, kLarge, 1000}, 100'000, 120, 51},
                                           BoundCase{
                                               "fewerThanAllBounds", {200, 5'000'000, kLarge, 1000}, 1000, 150, 150},
                                           BoundCase{"files", {200, kLarge, kLarge, 30}, 1000, 100, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlightRecorder, MemoryStaysUnderItsBoundWhenEveryLookChangesWhole) {
    FlightRecorder::Limits limits;
    limits.bytes = 5 * 1024 * 1024;
    limits.distinctPictures = 1000;
    FlightRecorder recorder(limits);
    recorder.begin({});
    for (std::int32_t i = 0; i < 60; ++i) {
        const Capture capture(0x010101u * static_cast<std::uint32_t>(i + 1));  // every block new
        recorder.noteCapture(i * 1000, CaptureSource::ScreenCopy, kArea, &capture.area);
        EXPECT_LE(recorder.bytes(), limits.bytes) << "look " << i;
    }
    // A whole picture is 614 x 415 x 4 bytes (1.02 MB) and its blocks' keep:
    // five fit in 5 MiB, not six.
    EXPECT_EQ(recorder.looks(), 5);
    EXPECT_EQ(recorder.distinctPictures(), 5);
}

TEST(FlightRecorder, ALookLikeTheOneBeforeSharesItsPicture) {
    FlightRecorder recorder;
    recorder.begin({});
    const Capture board(0x336699);
    const Capture changed(0x336699, 64, 96, 0xFF0000);
    for (const Capture* capture : {&board, &board, &changed, &changed, &board}) {
        recorder.noteCapture(0, CaptureSource::ScreenCopy, kArea, &capture->area);
    }
    const std::int64_t afterFive = recorder.bytes();
    const Recording recording = recorder.snapshot();
    ASSERT_EQ(recording.pictures.size(), 3u);  // board, changed, board again
    std::vector<std::int64_t> indices;
    for (const RecordedCall& call : recording.calls) indices.push_back(call.values.back());
    EXPECT_EQ(indices, (std::vector<std::int64_t>{0, 0, 1, 1, 2}));
    // Pictures come back whole, at their place in the window's image.
    EXPECT_EQ(recording.pictures[1].width(), 614);
    EXPECT_EQ(recording.pictures[1].height(), 583);
    EXPECT_EQ(recording.pictures[1].getPixel(64, 168 + 96), 0xFF0000);
    EXPECT_EQ(recording.pictures[1].getPixel(64 + 32, 168 + 96), 0x336699);
    EXPECT_EQ(recording.pictures[2].getPixel(64, 168 + 96), 0x336699);
    // One whole picture and two changed blocks (each copied once).
    EXPECT_LT(afterFive, 614 * 415 * 4 + 200'000);
}

// Every pixel its own value, from rows `stride` apart as a capture gives them.
struct Gradient {
    WindowRect rect;
    std::vector<std::uint32_t> pixels;
    CapturedArea area;
    Gradient(const WindowRect& rectIn, std::int32_t stride) : rect(rectIn) {
        const std::int32_t w = rect.right - rect.left;
        const std::int32_t h = rect.bottom - rect.top;
        pixels.assign(static_cast<std::size_t>(stride * h), 0xDEADBEEF);
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y * stride + x)] = valueAt(x, y);
        area = CapturedArea{rect.left, rect.top, w, h, stride, pixels.data()};
    }
    static std::uint32_t valueAt(std::int32_t x, std::int32_t y) { return static_cast<std::uint32_t>(y * 4096 + x); }
};

// The press's look at the whole window, then the board's first look, then
// one that differs from it: each comes back pixel for pixel, whether it was
// kept whole or cut into blocks for the look after it to share.
TEST(FlightRecorder, FirstPicturesOfAnAreaComeBackWhole) {
    const WindowRect window{0, 0, 803, 607};  // neither side a whole number of blocks
    const Gradient press(window, 811);
    const Gradient board(kArea, 620);
    Gradient changed(kArea, 620);
    changed.pixels[static_cast<std::size_t>(400 * 620 + 613)] = 1;  // the last block's corner
    FlightRecorder recorder;
    recorder.begin({});
    for (const Gradient* look : std::vector<const Gradient*>{&press, &board, &changed})
        recorder.noteCapture(0, CaptureSource::WindowImage, look->rect, &look->area);
    const Recording recording = recorder.snapshot();
    ASSERT_EQ(recording.pictures.size(), 3u);
    struct Probe {
        std::size_t picture;
        std::int32_t x, y;  // in the window's image
        std::uint32_t expected;
    };
    for (const Probe& p :
         {Probe{0, 0, 0, Gradient::valueAt(0, 0)}, Probe{0, 802, 606, Gradient::valueAt(802, 606)},
          Probe{0, 33, 65, Gradient::valueAt(33, 65)}, Probe{1, 0, 168, Gradient::valueAt(0, 0)},
          Probe{1, 613, 582, Gradient::valueAt(613, 414)}, Probe{1, 613, 568, Gradient::valueAt(613, 400)},
          Probe{2, 613, 568, 1u}, Probe{2, 612, 568, Gradient::valueAt(612, 400)},
          Probe{2, 40, 200, Gradient::valueAt(40, 32)}})
        EXPECT_EQ(recording.pictures[p.picture].getPixel(p.x, p.y), p.expected)
            << "picture " << p.picture << " at " << p.x << "," << p.y;
    // The press's picture and the board's two, the second sharing all but
    // one block with the first.
    EXPECT_LT(recorder.bytes(), (803 * 607 + 614 * 415) * 4 + 100'000);
}

TEST(FlightRecorder, AFailedCaptureIsALookWithoutAPicture) {
    FlightRecorder recorder;
    recorder.begin({});
    recorder.noteCapture(5, CaptureSource::WindowImage, kArea, nullptr);
    const Recording recording = recorder.snapshot();
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0].values, (std::vector<std::int64_t>{1, 0, 168, 614, 583, -1}));
    EXPECT_TRUE(recording.pictures.empty());
}

TEST(FlightRecorder, NothingIsKeptBeforeARunBegins) {
    FlightRecorder recorder;
    const Capture board(0x336699);
    recorder.noteCapture(0, CaptureSource::ScreenCopy, kArea, &board.area);
    recorder.note(DesktopCall::Clock, 0, {0});
    EXPECT_EQ(recorder.looks(), 0);
    EXPECT_EQ(recorder.bytes(), 0);
}

}  // namespace
}  // namespace pelmora
