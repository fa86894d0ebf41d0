#include "board/capture.h"

#include <gtest/gtest.h>

#include "bmp_encode.h"
#include "fakes.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeDesktop;
using testing::encodeBmp;
using testing::RowOrder;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 0x1234;

// A capture of 800 x 600 that is black except for one red pixel at (3, 5),
// so that any flip or shift of the rows shows.
// Written with its rows from the top, as the Windows desktop writes it.
std::vector<std::uint8_t> gameSnapshot() {
    Bitmap image;
    image.create(800, 600, 32);
    image.setPixel(3, 5, 0xFF0000);
    return encodeBmp(image, 32, RowOrder::TopDown);
}

class CaptureTest : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    ProgramState state;

    void openGame(std::vector<std::uint8_t> snapshot) {
        desktop.windows[kGameTitle] = kGame;
        desktop.snapshots[kGame] = std::move(snapshot);
    }
};

TEST_F(CaptureTest, LooksUpTheExactTitleAndSnapshotsWhatItFound) {
    openGame(gameSnapshot());
    captureGameWindow(state, desktop);
    EXPECT_EQ(log.events, (std::vector<std::string>{std::string("find ") + kGameTitle, "snapshot 4660"}));
    EXPECT_EQ(state.gameWindow, kGame);
}

TEST_F(CaptureTest, SnapshotPixelsLandAtTheirOwnCoordinates) {
    openGame(gameSnapshot());
    captureGameWindow(state, desktop);
    ASSERT_EQ(state.screenImage.width(), 800);
    ASSERT_EQ(state.screenImage.height(), 600);
    const std::int32_t black = state.screenImage.getPixel(0, 0);
    EXPECT_NE(state.screenImage.getPixel(3, 5), black);
    EXPECT_EQ(state.screenImage.getPixel(3, 600 - 1 - 5), black);
    EXPECT_EQ(state.screenImage.getPixel(4, 5), black);
}

// Whether the game's snapshot may be trusted for analysis.
TEST_F(CaptureTest, MarksTheCaptureRealOnlyWithAWindowAndAReadableImage) {
    struct Case {
        const char* name;
        bool windowOpen;
        std::vector<std::uint8_t> snapshot;
        bool captured;
    };
    const std::vector<Case> cases = {
        {"game open, image read", true, gameSnapshot(), true},
        {"game open, no image", true, {}, false},
        {"game open, unreadable image", true, {'B', 'M', 0, 0}, false},
        {"no game window", false, {}, false},
    };
    for (const Case& c : cases) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        if (c.windowOpen) caseDesktop.windows[kGameTitle] = kGame;
        caseDesktop.snapshots[kGame] = c.snapshot;
        // An image that some desktop might still hand out for "no window".
        caseDesktop.snapshots[0] = gameSnapshot();
        ProgramState caseState;
        caseState.screenCaptured = !c.captured;
        captureGameWindow(caseState, caseDesktop);
        EXPECT_EQ(caseState.screenCaptured, c.captured) << c.name;
    }
}

TEST_F(CaptureTest, MissingWindowOverwritesTheHandleWithZeroAndStillSnapshots) {
    openGame(gameSnapshot());
    captureGameWindow(state, desktop);
    desktop.windows.clear();
    log.events.clear();
    captureGameWindow(state, desktop);
    EXPECT_EQ(state.gameWindow, 0u);
    EXPECT_EQ(log.events.back(), "snapshot 0");
    EXPECT_FALSE(state.screenCaptured);
}

TEST_F(CaptureTest, ResetsTheTypeCounterWhetherOrNotTheGameIsFound) {
    for (bool open : {true, false}) {
        if (open) openGame(gameSnapshot());
        else desktop.windows.clear();
        state.typeCounter = 17;
        captureGameWindow(state, desktop);
        EXPECT_EQ(state.typeCounter, 0) << (open ? "game open" : "no game");
    }
}

// A failed load leaves the image as create made it, which shows the depth
// that create was given: the one the previous capture left.
TEST_F(CaptureTest, RecreatesAt800x600WithTheDepthThePreviousCaptureLeft) {
    state.screenImage.create(10, 10, 24);
    captureGameWindow(state, desktop);
    EXPECT_EQ(state.screenImage.width(), 800);
    EXPECT_EQ(state.screenImage.height(), 600);
    EXPECT_EQ(state.screenImage.bitDepth(), 24);
}

TEST_F(CaptureTest, FirstCaptureUsesTheDepthOfAFreshBitmap) {
    const std::int16_t freshDepth = Bitmap().bitDepth();
    captureGameWindow(state, desktop);
    EXPECT_EQ(state.screenImage.bitDepth(), freshDepth);
    EXPECT_EQ(state.screenImage.width(), 800);
}

TEST_F(CaptureTest, LeavesTheBoardAndTheBlankTileAlone) {
    state.blankTile = {1, 2, 3};
    state.board.cell(7).typeId = 4;
    state.board.cell(7).image = {9};
    openGame(gameSnapshot());
    captureGameWindow(state, desktop);
    EXPECT_EQ(state.blankTile, (TileBytes{1, 2, 3}));
    EXPECT_EQ(state.board.cell(7).typeId, 4);
    EXPECT_EQ(state.board.cell(7).image, (TileBytes{9}));
}

}  // namespace
}  // namespace pelmora
