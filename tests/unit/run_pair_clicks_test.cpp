// The run, against a fake game: A pair's clicks: the last pair's guard, a pair cut by a cover or a dropped click,
// clicks only on the game, a moved game.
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

using testing::EventLog;
using testing::Events;
using testing::FakeControls;
using testing::FakeDesktop;
using testing::FakeGame;
using testing::kGame;
using testing::kGameRect;
using testing::kHotkey;
using testing::kTickUs;
using testing::layoutOf;
using testing::RunTest;

// Every earlier pair seen answered and none lost: the game holds nothing
// selected but the last pair's first tile, so its partner goes 10 ms after
// it as any other pair's does, with no wait for the game.
TEST_F(RunTest, TheLastPairGoesAsAnyOtherWhenEveryEarlierPairWasAnswered) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    tickStopBox();
    press();
    tickUntilStopped();
    ASSERT_TRUE(game->cleared());
    const auto third = std::find(log.events.begin(), log.events.end(), "click 251 420 0");
    const auto fourth = std::find(log.events.begin(), log.events.end(), "click 375 420 0");
    ASSERT_LT(third, fourth);
    Events waits;
    std::copy_if(third, fourth, std::back_inserter(waits),
                 [](const std::string& e) { return e.rfind("wait", 0) == 0; });
    EXPECT_EQ(waits, Events{"wait 10"});
}

// The last pair's first click pairs with a tile the game still held
// selected after a lost click, and clears the board: a panel follows. The
// partner is not clicked: it would land on the panel.
TEST_F(RunTest, TheLastPairsSecondClickWaitsForTheGameAndSparesAPanel) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    game->dropClicks = {4};  // the last pair's partner: its first tile stays selected
    tickStopBox(false);
    desktop.afterClick = [this] {
        if (game->cleared()) game->showPanel();
    };
    press();
    tickFor(3'000'000);
    ASSERT_TRUE(game->cleared());
    EXPECT_EQ(game->wrong, 0) << "no click on the panel, no click on an empty cell";
}

// The same, and the click that clears the board freezes the game: the
// screen goes on showing the board as it was, with the partner there to
// click. The partner waits for a game that answers, and then sees the panel.
TEST_F(RunTest, TheLastPairsSecondClickWaitsOutAGameFrozenByTheClickThatClearedIt) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{9, 5}, 4}}));
    game->dropClicks = {4};
    game->freezeAfterClick = 7;  // the click that clears the board (the fake draws no selection)
    game->freezeForUs = 1'200'000;
    tickStopBox(false);
    desktop.onClick = [this, answer = desktop.onClick](std::int32_t x, std::int32_t y) {
        const Bitmap before = desktop.images[kGame];
        answer(x, y);
        if (game->frozen()) desktop.images[kGame] = before;  // a frozen game draws nothing
    };
    desktop.beforeCapture = [this, inner = desktop.beforeCapture, panel = false]() mutable {
        inner();
        if (panel || game->frozen() || !game->cleared()) return;
        game->showPanel();
        panel = true;
    };
    press();
    tickFor(8'000'000);
    ASSERT_TRUE(game->cleared());
    EXPECT_EQ(game->clicks, 7);
    EXPECT_EQ(game->clicksWhileFrozen, 0);
    EXPECT_EQ(game->wrong, 0) << "no click on the panel";
    expectBoardSummary("第1局", 2, false);
}

// A window comes over the board between the two clicks of a pair: the
// partner is withheld and the first tile stays selected in the game. Once
// the board shows again the pair is finished with its partner alone (a
// click on the selected tile would take it back), with no wrong click.
TEST_F(RunTest, APairCutByACoverIsFinishedWithItsPartner) {
    openGame(testing::clearableLayout(8));
    tickStopBox();
    press();
    tickFor(100'000);
    std::int32_t clicksSeen = 0;
    desktop.afterClick = [&] {
        if (++clicksSeen != 1) return;
        desktop.covers = {{0x99, false}};
        game->showPanel();
    };
    tick();
    desktop.afterClick = nullptr;
    ASSERT_EQ(clicksSeen, 1) << "the partner is withheld";
    tickFor(300'000);
    desktop.covers.clear();
    game->showBoard();
    tickUntilStopped();
    EXPECT_TRUE(game->cleared());
    EXPECT_EQ(game->wrong, 0);
}

// A window came over a click's point as the system delivered it, and the
// desktop dropped the click. A dropped first click gets no partner (it would
// select a tile alone); a dropped partner leaves the first tile selected,
// and the pair is finished before any other click. Either way the run waits
// for the board, then clears it without a wrong click.
TEST_F(RunTest, AClickDroppedAtDeliveryLeavesNoTileSelectedAlone) {
    struct Case {
        const char* name;
        int dropClick;  // 1: the pair's first click, 2: its partner
        std::size_t clicksSent;
    };
    for (const Case& c : {Case{"first click", 1, 1}, Case{"partner", 2, 2}}) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(8));
        tickStopBox();
        press();
        tickFor(100'000);
        const std::size_t clicksBefore = clicks().size();
        // That click never reaches the game: the desktop counts it dropped.
        int clickOfPair = 0;
        const auto answer = desktop.onClick;
        desktop.onClick = [&](std::int32_t x, std::int32_t y) {
            if (++clickOfPair != c.dropClick) return answer(x, y);
            ++desktop.dropped;
        };
        tick();
        desktop.onClick = answer;
        ASSERT_EQ(clicks().size(), clicksBefore + c.clicksSent);
        EXPECT_TRUE(running());
        EXPECT_EQ(status(), statusText(Status::WaitingForBoard));
        tickUntilStopped();
        EXPECT_TRUE(game->cleared());
        EXPECT_EQ(game->wrong, 0);
    }
}

// Every click is checked against the game window as it stands right then;
// a click that would land anywhere else is not sent: the tool stops, or
// waits while another window lies at the point.
TEST_F(RunTest, NeverClicksAnythingButTheGame) {
    struct Case {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
        Status status;
    };
    const std::vector<Case> cases = {
        {"closed", [](FakeDesktop& d) { d.views.clear(); }, Status::GameClosedWhileClicking},
        {"minimised", [](FakeDesktop& d) { d.views[kGame].minimized = true; }, Status::GameMinimizedWhileClicking},
        {"hidden on its way out", [](FakeDesktop& d) { d.views[kGame].visible = false; },
         Status::GameClosedWhileClicking},
        {"covered",
         [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0x99}; }; },
         Status::WaitingForBoard},
        {"moved off every window",
         [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0}; }; },
         Status::WaitingForBoard},
    };
    for (const Case& c : cases) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        FakeGame caseGame(caseDesktop, kGame, kGameRect,
                          layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{7, 7}, 4}, {{9, 7}, 4}}));
        ProgramState caseState;
        caseState.hotkeyId = kHotkey;
        onHotkey(caseState, caseDesktop, caseControls, kHotkey, 0);
        ASSERT_EQ(caseGame.removed, 1) << c.name;
        c.arrange(caseDesktop);
        caseLog.events.clear();
        caseDesktop.clock += kTickUs;
        onClickTimer(caseState, caseDesktop, caseControls);
        for (const std::string& e : caseLog.events) EXPECT_NE(e.rfind("click", 0), 0u) << c.name << ": " << e;
        EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(c.status)) << c.name;
        if (c.status == Status::WaitingForBoard) {
            // Another window at the point waits, clicking nothing, and one
            // that stays ends the run.
            for (std::int32_t t = 0; t < 2500 && caseControls.periods[ControlId::clickTimer] != 0; ++t) {
                caseDesktop.clock += kTickUs;
                onClickTimer(caseState, caseDesktop, caseControls);
            }
            for (const std::string& e : caseLog.events) EXPECT_NE(e.rfind("click", 0), 0u) << c.name << ": " << e;
            EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(Status::CoveredWhileClicking)) << c.name;
        }
        EXPECT_EQ(caseControls.periods[ControlId::clickTimer], 0) << c.name;
        EXPECT_FALSE(caseControls.disabledFlags[ControlId::millisecondsBox]) << c.name;
        EXPECT_EQ(caseControls.windowTitle, "已经停止自动点击") << c.name;
        EXPECT_EQ(caseState.board.at({7, 7}).typeId != 0, true)
            << c.name << ": the model keeps the pair it did not remove";
    }
}

TEST_F(RunTest, AGameThatGoesBetweenThePairsClicksWithholdsTheSecond) {
    openGame(layoutOf({{{1, 1}, 3}, {{2, 1}, 3}}));
    desktop.afterClick = [this] { desktop.views.clear(); };  // closed right after the first click
    press();
    EXPECT_EQ(clicks(), (Events{"click 127 280 0"}));
    EXPECT_EQ(status(), statusText(Status::GameClosedWhileClicking));
    EXPECT_FALSE(running());
}

// A moved or resized game is followed: clicks are placed from where it
// stands now. Its clicks still on their way land where it stood, so after a
// move the board is read afresh once the game has settled.
TEST_F(RunTest, ClicksFollowAGameThatWasMovedOrResized) {
    struct Case {
        const char* name;
        WindowRect rect;
        Events clicks;
    };
    for (const Case& c : {Case{"moved", WindowRect{400, 300, 1200, 900}, {"click 551 640 0", "click 582 640 0"}},
                          Case{"resized", WindowRect{100, 80, 700, 500}, {"click 251 420 0", "click 282 420 0"}}}) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        FakeGame caseGame(caseDesktop, kGame, kGameRect,
                          layoutOf({{{1, 1}, 3}, {{2, 1}, 3}, {{5, 5}, 4}, {{6, 5}, 4}}));
        ProgramState caseState;
        caseState.hotkeyId = kHotkey;
        onHotkey(caseState, caseDesktop, caseControls, kHotkey, 0);
        caseDesktop.views[kGame].rect = c.rect;
        caseLog.events.clear();
        caseDesktop.clock += kTickUs;
        onClickTimer(caseState, caseDesktop, caseControls);
        EXPECT_TRUE(std::none_of(caseLog.events.begin(), caseLog.events.end(),
                                 [](const std::string& e) { return e.rfind("click", 0) == 0; }))
            << c.name << ": nothing is clicked right after the change";
        caseDesktop.clock += 500'000;
        caseLog.events.clear();
        onClickTimer(caseState, caseDesktop, caseControls);
        Events sent;
        std::copy_if(caseLog.events.begin(), caseLog.events.end(), std::back_inserter(sent),
                     [](const std::string& e) { return e.rfind("click", 0) == 0; });
        EXPECT_EQ(sent, c.clicks) << c.name;
        EXPECT_EQ(caseState.run.gameWindowRect.right, c.rect.right) << c.name;
        EXPECT_NE(caseControls.periods[ControlId::clickTimer], 0) << c.name;
    }
}

}  // namespace
}  // namespace pelmora
