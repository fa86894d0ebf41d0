// F4 with the real capture and analysis behind it: what a press learns from
// the game window, and that a press without one learns nothing.
#include <gtest/gtest.h>

#include "fakes.h"
#include "synthetic_capture.h"
#include "ui/run_events.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 42;
constexpr std::int32_t kHotkey = 3;

class HotkeyCaptureTest : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    ProgramState state;
    const testing::CellLayout layout = testing::fullLayout();

    HotkeyCaptureTest() { state.hotkeyId = kHotkey; }

    void openGame() {
        desktop.showWindow(kGameTitle, kGame, WindowRect{100, 80, 900, 680}, testing::makeCapture(layout));
    }
    void press(std::int32_t id = kHotkey) { onHotkey(state, desktop, controls, id, 0); }

    std::int32_t tileCount() const {
        std::int32_t tiles = 0;
        for (std::int32_t i = 1; i <= kCellCount; ++i) tiles += state.board.cell(i).typeId != 0;
        return tiles;
    }
    // Each cell is empty exactly where the game shows an empty cell.
    void expectBoardMatchesTheGame() const {
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            EXPECT_EQ(state.board.cell(i).typeId == 0, layout[static_cast<std::size_t>(i - 1)] == 0) << "cell " << i;
        }
    }
};

TEST_F(HotkeyCaptureTest, PressWithoutTheGameLearnsNothingAndClicksNothing) {
    state.board.cell(1).typeId = 9;  // left over from an earlier game
    press();
    EXPECT_TRUE(state.blankTile.empty());
    EXPECT_EQ(tileCount(), 0);
    EXPECT_EQ(controls.windowTitle, "Pelmora") << "a start without the game does not start";

    log.events.clear();
    onClickTimer(state, desktop, controls);
    for (const std::string& event : log.events) EXPECT_NE(event.rfind("click", 0), 0u) << event;
}

// Without the mend, the empty image of the first press would be learnt as
// the blank tile, and the game's real empty cells would then count as tiles.
TEST_F(HotkeyCaptureTest, GameOpenedAfterAPressWithoutItIsStillReadRight) {
    press();  // refused: no game
    openGame();
    press();  // starts
    EXPECT_EQ(state.blankTile, testing::makeTile(0).exportData());
    expectBoardMatchesTheGame();
    EXPECT_EQ(state.run.gameWindowRect.left, 100);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1000);
}

TEST_F(HotkeyCaptureTest, EveryFeedbackRebuildsTheBoardWhateverItsIdentifier) {
    openGame();
    press(kHotkey + 1);
    expectBoardMatchesTheGame();
    EXPECT_GT(tileCount(), 0);
    EXPECT_EQ(controls.windowTitle, "Pelmora");

    // Cells the solver emptied come back from a fresh capture.
    state.board.cell(1).typeId = 0;
    press();
    EXPECT_NE(state.board.cell(1).typeId, 0);
}

TEST_F(HotkeyCaptureTest, GameClosedAfterwardsLeavesTheLearntBlankAndNoTiles) {
    openGame();
    press();
    const TileBytes learnt = state.blankTile;
    desktop.windows.clear();
    press();
    EXPECT_EQ(state.blankTile, learnt);
    EXPECT_EQ(tileCount(), 0);
}

}  // namespace
}  // namespace pelmora
