// The run, against a fake game: F4's start of a run: the first pair at once, where clicks land, a board read again
// while the game draws over it, a panel refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "clearable_layout.h"
#include "run_session.h"
#include "synthetic_capture.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::Events;
using testing::kGame;
using testing::kHotkey;
using testing::layoutOf;
using testing::RunTest;

TEST_F(RunTest, FirstPairGoesOutAtF4WithALookBetweenItsClicks) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    press();
    const std::string find = "find QQ游戏 - 连连看角色版";
    EXPECT_EQ(log.events,
              (Events{find, "capture 4660 screen", "period clickTimer 1", "click 127 280 0", "capture 4660 screen",
                      "wait 10", "click 158 280 0", "disable fastestButton", "disable secondsBox",
                      "disable millisecondsBox", "disable speedSlider", "title 已经开始自动点击",
                      std::string("content statusLine ") + statusText(Status::PressToStart)}));
    EXPECT_EQ(state.run.gameWindow, kGame);
    EXPECT_EQ(state.run.gameWindowRect.bottom, 680);
    EXPECT_EQ(state.board.at({1, 1}).typeId, 0) << "the pair is gone from the model";
    EXPECT_EQ(game->removed, 1);
}

// A look that took part of the gap leaves only the rest of the 10 ms to wait.
TEST_F(RunTest, TheLookIsTakenOutOfThePairsTenMilliseconds) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    desktop.beforeCapture = [this, inner = desktop.beforeCapture] {
        inner();
        desktop.clock += 6'500;  // the copy of the screen takes its time
    };
    press();
    const auto wait = std::find_if(log.events.begin(), log.events.end(),
                                   [](const std::string& e) { return e.rfind("wait", 0) == 0; });
    ASSERT_NE(wait, log.events.end());
    EXPECT_EQ(*wait, "wait 3.500");
}

TEST_F(RunTest, ClicksLandOnTheFourCornerCellsWhereTheGameHasThem) {
    openGame(layoutOf({{{1, 1}, 3}, {{19, 1}, 3}, {{1, 11}, 4}, {{19, 11}, 4}}));
    tickStopBox();
    press();
    tickUntilStopped();
    EXPECT_EQ(clicks(), (Events{"click 127 280 0", "click 685 280 0", "click 127 630 0", "click 685 630 0"}));
    EXPECT_TRUE(game->cleared());
    // Cleared to the end: what the board took instead of "no pair left".
    expectBoardSummary("本局", 2, true);
}

// F4 may catch the game drawing over its board (pairs of the run just
// stopped still being removed, for up to a second each, a selection): the
// look is taken again while the picture changes, and the run starts as soon
// as the board shows. Something that stays no board for longer than a
// removal is drawn, or that keeps changing for 2.5 s, is refused.
TEST_F(RunTest, F4WhileTheGameDrawsOverItsBoardStartsOnceTheBoardShows) {
    struct Case {
        std::int64_t boardAfterUs;
        std::int64_t changesEveryUs;  // 0: the picture stays as it is until the board shows
        bool starts;
    };
    const Case cases[] = {
        {50'000, 0, true},          {250'000, 0, true},    {500'000, 0, true},
        {900'000, 0, true},         {1'000'000, 0, true},  {1'600'000, 300'000, true},
        {2'200'000, 150'000, true}, {2'000'000, 0, false}, {4'000'000, 100'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boardAfterUs) + " changing every " + std::to_string(c.changesEveryUs));
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(5));
        game->showPanel();
        const std::int64_t pressAt = desktop.clock;
        const std::int64_t boardAt = pressAt + c.boardAfterUs;
        desktop.afterWait = [&] {
            if (desktop.clock >= boardAt) return game->showBoard();
            // Another pair's removal drawn over the panel's place.
            const std::int64_t step = c.changesEveryUs > 0 ? (desktop.clock - pressAt) / c.changesEveryUs : 0;
            desktop.images[kGame].setPixel(300, 300, static_cast<std::int32_t>(0x101010 * (step % 8)));
        };
        press();
        desktop.afterWait = nullptr;
        EXPECT_EQ(running(), c.starts) << status();
        if (!c.starts) {
            EXPECT_EQ(status(), statusText(Status::NotABoard));
            EXPECT_TRUE(clicks().empty());
            continue;
        }
        tickStopBox();
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_EQ(game->wrong, 0);
    }
}

// F4 right after a stop comes while the run's last pairs are still drawn
// going, at the fastest speed a dozen or more of them: the press starts the
// run however long the game draws a removal (up to about a second), and the
// run clears the board. What follows the stop and is no board stays refused:
// the results panel, or a picture that keeps changing and never shows one.
enum class AfterTheStop { Board, Panel, NoBoardChanging };
struct RestartCase {
    std::int64_t removalUs;
    std::int64_t pressAfterStopUs;
    AfterTheStop after;
};

class RestartWhileRemovalsAreDrawn : public RunTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartWhileRemovalsAreDrawn, StartsAndClearsTheBoardOrIsRefusedOverNoBoard) {
    const RestartCase& c = GetParam();
    openGame(testing::clearableLayout(9, 40));
    game->removeDelayUs = c.removalUs;
    tickStopBox();
    press();
    tickFor(150'000);
    ASSERT_TRUE(running());
    press();
    ASSERT_FALSE(running());
    const std::int32_t removedAtStop = game->removed;
    desktop.clock += c.pressAfterStopUs;
    if (c.after != AfterTheStop::Board) game->showPanel();
    if (c.after == AfterTheStop::NoBoardChanging) {
        desktop.afterWait = [this] {  // a countdown, say: it never holds still
            desktop.images[kGame].setPixel(300, 300, static_cast<std::int32_t>(desktop.clock & 0xFFFFFF));
        };
    }
    const std::size_t clicksBefore = clicks().size();
    press();
    desktop.afterWait = nullptr;
    if (c.after != AfterTheStop::Board) {
        EXPECT_FALSE(running());
        EXPECT_EQ(status(), statusText(Status::NotABoard));
        EXPECT_EQ(clicks().size(), clicksBefore);
        return;
    }
    ASSERT_TRUE(running()) << status();
    tickUntilStopped();
    EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left, " << removedAtStop << " pairs at the stop";
    EXPECT_LE(game->wrong, 2);
}

std::vector<RestartCase> restartCases() {
    std::vector<RestartCase> cases;
    for (const std::int64_t removal : {150'000, 300'000, 450'000, 1'000'000}) {
        for (const std::int64_t after : {0, 20'000, 150'000, 250'000, 450'000, 700'000, 1'000'000})
            cases.push_back({removal, after, AfterTheStop::Board});
        cases.push_back({removal, 150'000, AfterTheStop::Panel});
        cases.push_back({removal, 150'000, AfterTheStop::NoBoardChanging});
    }
    return cases;
}

void PrintTo(const RestartCase& c, std::ostream* out) {
    *out << "removal " << c.removalUs << " us, F4 " << c.pressAfterStopUs << " us after the stop";
}

std::string restartCaseName(const ::testing::TestParamInfo<RestartCase>& info) {
    const RestartCase& c = info.param;
    const std::string after = c.after == AfterTheStop::Board   ? "board"
                              : c.after == AfterTheStop::Panel ? "panel"
                                                               : "changingNoBoard";
    return "removal" + std::to_string(c.removalUs / 1000) + "ms_F4After" + std::to_string(c.pressAfterStopUs / 1000) +
           "ms_" + after;
}

INSTANTIATE_TEST_SUITE_P(Run, RestartWhileRemovalsAreDrawn, ::testing::ValuesIn(restartCases()), restartCaseName);

TEST_F(RunTest, APanelAtF4IsNoBoardAndTeachesNothing) {
    openGame(testing::emptyLayout());
    game->showPanel();
    press();
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::NotABoard));
    EXPECT_TRUE(state.blankTile.empty()) << "a flat patch of the panel is no empty cell";
    EXPECT_TRUE(clicks().empty());

    game->deal(testing::clearableLayout(5));
    press();
    EXPECT_TRUE(running());
    EXPECT_EQ(state.blankTile, testing::makeTile(0).exportData());
}

// A run belongs to the game window F4 found: when it closes, a second game
// window with the same title is not taken over.
TEST_F(RunTest, ARunStaysWithItsGameWindow) {
    openGame(testing::clearableLayout(6));
    tickStopBox(false);
    press();
    tickFor(100'000);
    desktop.views.erase(kGame);
    desktop.showWindow("QQ游戏 - 连连看角色版", 5000, WindowRect{100, 80, 900, 680},
                       testing::makeCapture(testing::clearableLayout(7)));
    const std::size_t clicksBefore = clicks().size();
    tickFor(2'000'000);
    EXPECT_EQ(clicks().size(), clicksBefore);
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::GameClosedWhileClicking));
}

TEST_F(RunTest, ClicksAStretchedGameAtItsPhysicalPoints) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.views[kGame].monitorDpi = 144;  // 150 %
    desktop.onClick = nullptr;              // the fake game does not map stretched points
    press();
    // (27, 200) and (58, 200) in the game's own pixels, centred at 1.5x.
    EXPECT_EQ(clicks(), (Events{"click 141 380 0", "click 187 380 0"}));
}

}  // namespace
}  // namespace pelmora
