#include "ui/program_state.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(ProgramState, StartsWithEmptyBoardNoBlankUnloadedCaptureAndZeroRectangle) {
    const std::unique_ptr<ProgramState> state = initState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->hotkeyId, 0);
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        EXPECT_EQ(state->board.cell(i).typeId, 0);
        EXPECT_TRUE(state->board.cell(i).image.empty());
    }
    EXPECT_TRUE(state->blankTile.empty());
    EXPECT_EQ(state->screenImage.width(), 0);
    EXPECT_EQ(state->screenImage.height(), 0);
    EXPECT_EQ(state->screenImage.bitDepth(), 32);
    EXPECT_EQ(state->typeCounter, 0);
    EXPECT_EQ(state->run.gameWindow, 0u);
    EXPECT_FALSE(state->screenCaptured);
    const WindowRect& r = state->run.gameWindowRect;
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
}

TEST(ProgramState, ReleasesWhateverTheRunLeftBehindOnce) {
    std::unique_ptr<ProgramState> state = initState();
    state->board.cell(1).image = {1, 2, 3};
    state->board.cell(209).typeId = 4;
    state->blankTile = {9, 9};
    state->screenImage.create(800, 600, 32);
    releaseState(state);
    EXPECT_EQ(state, nullptr);
    releaseState(state);  // nothing left to release: must be harmless
    EXPECT_EQ(state, nullptr);
}

}  // namespace
}  // namespace pelmora
