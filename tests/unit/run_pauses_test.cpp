// The run, against a fake game: The run's pauses: a frozen game, a panel, a window over the board, a game that takes no
// clicks.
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

using testing::kHotkey;
using testing::kTickUs;
using testing::layoutOf;
using testing::RunTest;

TEST_F(RunTest, AGameFrozenForGoodStopsTheToolWithoutAStormOfClicks) {
    openGame(testing::clearableLayout(4));
    game->freezeAfterClick = 30;
    game->freezeForUs = 30'000'000;
    tickStopBox();
    press();
    tickFor(20'000'000);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::ClicksNotTaken));
    EXPECT_LE(game->clicksWhileFrozen, 6);
    EXPECT_LT(desktop.clock, 10'000'000) << "stopped within seconds of the freeze";
}

// The panel comes over a board that still has tiles (the round's time ran
// out): nothing is clicked, and with the box ticked the tool stops.
TEST_F(RunTest, APanelOverABoardInPlayIsNotPlayed) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(200'000);
    game->showPanel();
    tick();  // the pair under way may still go out
    const std::size_t clicksBefore = clicks().size();
    tickUntilStopped();
    EXPECT_LE(clicks().size(), clicksBefore + 1);
    EXPECT_EQ(status(), statusText(Status::BoardNotReadable));
}

// Another window comes over the board (a pop-up, a menu, a window dragged
// across): the run sends no click while it lies there and says it waits;
// once the board shows again it looks and goes on, and clears the board.
// Only a cover that lasts ends the run, with the usual text.
TEST_F(RunTest, AWindowOverTheBoardPausesTheRunUntilItGoes) {
    struct Case {
        const char* name;
        std::int64_t coveredUs;
        bool stops;
    };
    const Case cases[] = {
        {"a moment", 200'000, false},
        {"two seconds", 2'000'000, false},
        {"four and a half seconds", 4'500'000, false},
        {"for good", 60'000'000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(8));
        tickStopBox();
        press();
        tickFor(100'000);
        desktop.covers = {{0x99, false}};
        game->showPanel();  // the covering window's pixels
        tick();             // the pair under way may still go out
        const std::size_t clicksBefore = clicks().size();
        tickFor(std::min<std::int64_t>(c.coveredUs, 5'000'000) - kTickUs);
        EXPECT_EQ(clicks().size(), clicksBefore) << "no click while the board is covered";
        if (c.stops) {
            tickFor(c.coveredUs);
            EXPECT_FALSE(running());
            EXPECT_EQ(status(), statusText(Status::CoveredWhileClicking));
            EXPECT_EQ(clicks().size(), clicksBefore);
            continue;
        }
        EXPECT_TRUE(running());
        EXPECT_EQ(controls.windowTitle, "已经开始自动点击");
        EXPECT_EQ(status(), statusText(Status::WaitingForBoard));
        desktop.covers.clear();
        game->showBoard();
        tickFor(100'000);
        EXPECT_EQ(status(), statusText(Status::PressToStart)) << "the wait is over";
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_LE(game->wrong, 2);
    }
}

// A window of Pelmora's own over the board (the system menu the player opens
// for "保存棋盘图片") is no cover: the run waits for it to go.
TEST_F(RunTest, PelmorasOwnWindowOverTheBoardDoesNotStopTheTool) {
    openGame(testing::clearableLayout(8));
    tickStopBox(false);
    press();
    tickFor(100'000);
    desktop.covers = {{0x77, true}};
    desktop.ownWindowMoves = false;  // a menu cannot step aside
    game->showPanel();               // the menu's pixels
    tickFor(1'000'000);
    EXPECT_TRUE(running()) << status();
}

TEST_F(RunTest, AGameThatTakesNoClicksStopsTheTool) {
    openGame(testing::clearableLayout(4));
    for (std::int32_t n = 1; n <= 400; ++n) game->dropClicks.push_back(n);
    press();
    tickUntilStopped();
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::ClicksNotTaken));
    EXPECT_LE(clicks().size(), 60u) << "it stops within a third of a second";
}

TEST_F(RunTest, ASystemThatDropsTheClicksStopsTheTool) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.clicksTaken = false;
    press();
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(status(), statusText(Status::GameElevated));
    EXPECT_FALSE(running());
}

}  // namespace
}  // namespace pelmora
