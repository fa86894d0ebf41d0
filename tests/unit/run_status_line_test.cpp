// The run, against a fake game: The status line lent to a prop or a wait, and given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "clearable_layout.h"
#include "run_session.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::Events;
using testing::RunTest;

TEST_F(RunTest, ThePropIsNamedWhileItLastsAndTheLineComesBackAfter) {
    openGame(testing::clearableLayout(3));
    game->faceDownAfter = 10;
    game->faceDownForUs = 200'000;
    game->dimAfter = 60;
    game->dimForUs = 200'000;
    tickStopBox();
    press();
    const std::string before = status();
    std::vector<std::string> said;
    while (running() && game->removed < 90) {
        tick();
        if (said.empty() || said.back() != status()) said.push_back(status());
    }
    const Events expected{before, statusText(Status::TilesFaceDown), before, statusText(Status::BoardDimmed), before};
    EXPECT_EQ(said, expected);
}

// What the player is told while the run waits for the board (a report
// saved from the system menu, say) is not wiped out when the wait ends;
// only the waiting text gives way to the running one.
TEST_F(RunTest, AStatusShownDuringACoverStaysWhenTheBoardShowsAgain) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(100'000);
    desktop.covers = {{0x99, false}};
    game->showPanel();
    tickFor(500'000);
    ASSERT_EQ(status(), statusText(Status::WaitingForBoard));
    controls.setContent(ControlId::statusLine, "棋盘图片已保存到：C:\\Pelmora 棋盘");
    desktop.covers.clear();
    game->showBoard();
    tickFor(100'000);
    EXPECT_TRUE(running());
    EXPECT_EQ(status(), "棋盘图片已保存到：C:\\Pelmora 棋盘");
    // Told before the next cover, it comes back when that wait ends.
    desktop.covers = {{0x99, false}};
    game->showPanel();
    tickFor(500'000);
    ASSERT_EQ(status(), statusText(Status::WaitingForBoard));
    desktop.covers.clear();
    game->showBoard();
    tickFor(100'000);
    EXPECT_EQ(status(), "棋盘图片已保存到：C:\\Pelmora 棋盘");
    tickUntilStopped();
    EXPECT_TRUE(game->cleared());
}

}  // namespace
}  // namespace pelmora
