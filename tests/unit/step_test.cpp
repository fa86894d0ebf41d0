#include "solver/step.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "board_builder.h"
#include "fakes.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

using testing::boardWithTiles;
using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;

using Events = std::vector<std::string>;

// Blocking tiles, each of a type of its own so that no two of them pair up.
void addWalls(Board& board, std::initializer_list<GridPoint> walls) {
    std::int32_t type = 100;
    for (GridPoint wall : walls) board.at(wall).typeId = type++;
}

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 4660;

// The game's picture as a fresh capture sees it: every cell empty.
Bitmap clearedGame() { return testing::makeCapture(testing::emptyLayout()); }

class SolverStep : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    ProgramState state;

    SolverStep() {
        desktop.showWindow(kGameTitle, kGame, WindowRect{100, 80, 900, 680}, clearedGame());
        state.gameWindow = kGame;
        state.gameWindowRect = WindowRect{100, 80, 900, 680};  // as the start took it
        controls.periods[ControlId::clickTimer] = 1;
    }

    // One tick on the given board, which comes back as the tick left it.
    Events tick(Board& board) {
        log.events.clear();
        std::swap(state.board, board);
        solveStep(state, desktop, controls);
        std::swap(state.board, board);
        return log.events;
    }
    std::vector<std::string> clicks() const {
        std::vector<std::string> found;
        for (const std::string& e : log.events) {
            if (e.rfind("click", 0) == 0) found.push_back(e);
        }
        return found;
    }
    std::string status() { return controls.contents[ControlId::statusLine]; }
};

TEST_F(SolverStep, ClicksANeighbourPairAtItsScreenPointsTenMillisecondsApartAndEmptiesIt) {
    Board board = boardWithTiles({{1, 1}, {2, 1}});
    board.at({1, 1}).image = {1, 2, 3};
    EXPECT_EQ(tick(board), (Events{"click 129 277 0", "wait 10", "click 160 277 0"}));
    EXPECT_EQ(board.at({1, 1}).typeId, 0);
    EXPECT_EQ(board.at({2, 1}).typeId, 0);
    EXPECT_EQ(board.at({1, 1}).image, (TileBytes{1, 2, 3})) << "emptying a cell keeps its picture";
    tick(board);
    EXPECT_TRUE(clicks().empty()) << "nothing left, box unticked: nothing is clicked";
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1) << "and the tool keeps running";
}

TEST(ClickPair, PutsTheFourCornerCellsWhereTheGameHasThem) {
    struct Case { GridPoint cell; std::int32_t x, y; };
    const WindowRect rect{-1000, 20, -200, 620};  // on a monitor left of the primary
    for (const Case& c : {Case{{1, 1}, 29, 197}, Case{{19, 1}, 587, 197}, Case{{1, 11}, 29, 537},
                          Case{{19, 11}, 587, 537}}) {
        EventLog log;
        FakeDesktop desktop(log);
        desktop.showWindow(kGameTitle, kGame, rect);
        ProgramState state;
        state.gameWindow = kGame;
        state.gameWindowRect = rect;
        clickPair(state, desktop, c.cell, c.cell);
        const std::string click = "click " + std::to_string(rect.left + c.x) + " " + std::to_string(rect.top + c.y) + " 0";
        EXPECT_EQ(log.events, (Events{click, "wait 10", click})) << c.cell.x << "," << c.cell.y;
    }
}

TEST_F(SolverStep, TakesTheFirstTileWithAJoinablePartnerAndItsEarliestJoinablePartner) {
    // Type 1 at cellIndex 5, 40 and 100: 5 and 40 are walled apart, 5 and 100
    // are not. Type 2 at (1,1)/(1,3) is walled apart by (1,2) and (2,1)-(2,3).
    Board board;
    auto put = [&](std::int32_t index, std::int32_t type) { board.cell(index).typeId = type; };
    put(5, 1);    // (5, 1)
    put(40, 1);   // (2, 3)
    put(100, 1);  // (5, 6)
    put(cellIndex(1, 1), 2);
    put(cellIndex(1, 3), 2);
    addWalls(board, {{1, 2}, {2, 1}, {2, 2}, {3, 3}, {2, 4}, {3, 2}, {1, 4}});
    ASSERT_EQ(cellIndex(2, 3), 40);
    const Events events = tick(board);
    EXPECT_EQ(events, (Events{"click 253 277 0", "wait 10", "click 253 447 0"}));
    EXPECT_EQ(board.cell(5).typeId, 0);
    EXPECT_EQ(board.cell(100).typeId, 0);
    EXPECT_EQ(board.cell(40).typeId, 1) << "the walled-in partner stays";
    EXPECT_EQ(board.at({1, 1}).typeId, 2);
}

TEST_F(SolverStep, PassesOverATileWithNoJoinablePartnerAndRemovesAPairFurtherOnInTheSameTick) {
    // (1,1) and (3,1) are type 1 and blocked; type 2 at (10,4)/(12,4) is free.
    Board board = boardWithTiles({{1, 1}, {3, 1}});
    addWalls(board, {{2, 1}, {1, 2}, {2, 2}, {3, 2}});
    board.at({10, 4}).typeId = 2;
    board.at({12, 4}).typeId = 2;
    EXPECT_EQ(tick(board), (Events{"click 408 379 0", "wait 10", "click 470 379 0"}));
}

TEST_F(SolverStep, RemovesOnePairPerTickAndSeesTheEmptiedCellsOnTheNextTick) {
    // Row 1 reads A B B A over a wall. The As are blocked by the Bs, so the
    // first tick takes the Bs; the next one joins the As straight.
    Board board;
    board.at({1, 1}).typeId = 1;
    board.at({2, 1}).typeId = 2;
    board.at({3, 1}).typeId = 2;
    board.at({4, 1}).typeId = 1;
    addWalls(board, {{1, 2}, {2, 2}, {3, 2}, {4, 2}});
    EXPECT_EQ(tick(board), (Events{"click 160 277 0", "wait 10", "click 191 277 0"}));
    EXPECT_EQ(board.at({1, 1}).typeId, 1);
    EXPECT_EQ(tick(board), (Events{"click 129 277 0", "wait 10", "click 222 277 0"}));
}

TEST_F(SolverStep, ATileWhoseTwinsComeEarlierIsOnlyEverAPartner) {
    // The later tile of a pair has no partners of its own: the pair is taken
    // from its earlier tile, which is clicked first.
    Board board = boardWithTiles({{7, 2}, {7, 9}}, 3);
    EXPECT_EQ(tick(board), (Events{"click 315 311 0", "wait 10", "click 315 549 0"}));
}

struct AutoStopCase {
    const char* name;
    bool boxTicked;
    Events expected;
};

class SolverAutoStop : public SolverStep, public ::testing::WithParamInterface<AutoStopCase> {};

TEST_P(SolverAutoStop, StopsByItselfOnlyWhenTheBoxIsTicked) {
    controls.checkedFlags[ControlId::stopWhenDoneBox] = GetParam().boxTicked;
    controls.periods[ControlId::clickTimer] = 1000;
    for (ControlId c : {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider}) {
        controls.disabledFlags[c] = true;
    }
    // Two blocked tiles of one type: a board with tiles but no pair. The
    // game, looked at afresh, shows a cleared board.
    Board board = boardWithTiles({{1, 1}, {3, 1}});
    addWalls(board, {{2, 1}, {1, 2}, {2, 2}, {3, 2}});
    const Events events = tick(board);
    const std::string find = std::string("find ") + kGameTitle;
    const Events lookAgain{find, "capture 4660 screen", "wait " + std::to_string(kSteadyGapMs), find, "capture 4660 screen"};
    Events expected = lookAgain;
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverAutoStop,
    ::testing::Values(AutoStopCase{"Ticked",
                                   true,
                                   {"period clickTimer 0", "enable fastestButton", "enable secondsBox", "enable millisecondsBox",
                                    "enable speedSlider", "title 已经停止自动点击",
                                    std::string("content statusLine ") + statusText(Status::NoPairLeft)}},
                      AutoStopCase{"Unticked", false, {}}),
    [](const ::testing::TestParamInfo<AutoStopCase>& info) { return std::string(info.param.name); });

TEST_F(SolverStep, AnEmptyBoardClicksNothing) {
    Board board;
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    const Events events = tick(board);
    for (const std::string& e : events) EXPECT_NE(e.rfind("click", 0), 0u) << e;
    EXPECT_EQ(controls.windowTitle, "已经停止自动点击");
}

// Every click is checked against the game window as it stands right then;
// a click that would land anywhere else is not sent, and the tool stops.
TEST_F(SolverStep, NeverClicksAnythingButTheGame) {
    struct Case {
        const char* name;
        std::function<void(FakeDesktop&)> arrange;
        Status status;
    };
    const std::vector<Case> cases = {
        {"closed", [](FakeDesktop& d) { d.views.clear(); }, Status::GameClosedWhileClicking},
        {"minimised", [](FakeDesktop& d) { d.views[kGame].minimized = true; }, Status::GameMinimizedWhileClicking},
        {"hidden on its way out", [](FakeDesktop& d) { d.views[kGame].visible = false; }, Status::GameClosedWhileClicking},
        {"covered", [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0x99}; }; },
         Status::CoveredWhileClicking},
        {"moved off every window", [](FakeDesktop& d) { d.windowAtPoint = [](std::int32_t, std::int32_t) { return WindowHandle{0}; }; },
         Status::CoveredWhileClicking},
    };
    for (const Case& c : cases) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        caseDesktop.showWindow(kGameTitle, kGame, WindowRect{100, 80, 900, 680});
        c.arrange(caseDesktop);
        ProgramState caseState;
        caseState.gameWindow = kGame;
        caseState.gameWindowRect = WindowRect{100, 80, 900, 680};
        caseState.board = boardWithTiles({{1, 1}, {2, 1}});
        caseControls.periods[ControlId::clickTimer] = 1;
        caseControls.disabledFlags[ControlId::millisecondsBox] = true;
        solveStep(caseState, caseDesktop, caseControls);
        for (const std::string& e : caseLog.events) EXPECT_NE(e.rfind("click", 0), 0u) << c.name << ": " << e;
        EXPECT_EQ(caseControls.periods[ControlId::clickTimer], 0) << c.name;
        EXPECT_FALSE(caseControls.disabledFlags[ControlId::millisecondsBox]) << c.name;
        EXPECT_EQ(caseControls.windowTitle, "已经停止自动点击") << c.name;
        EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(c.status)) << c.name;
        EXPECT_EQ(caseState.board.at({1, 1}).typeId, 1) << c.name << ": the model keeps the pair it did not remove";
    }
}

TEST_F(SolverStep, AGameThatGoesBetweenThePairsClicksWithholdsTheSecond) {
    Board board = boardWithTiles({{1, 1}, {2, 1}});
    desktop.afterClick = [this] { desktop.views.clear(); };  // closed right after the first click
    tick(board);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click 129 277 0"}));
    EXPECT_EQ(status(), statusText(Status::GameClosedWhileClicking));
    EXPECT_EQ(board.at({2, 1}).typeId, 1);
}

// A moved game is followed: clicks are placed from where it stands now. Its
// clicks still on their way land where it stood, so after a move the board
// is read afresh once the game has settled.
TEST_F(SolverStep, ClicksFollowAGameThatWasMoved) {
    state.gameWindowRect = desktop.views[kGame].rect;
    Board board = boardWithTiles({{1, 1}, {2, 1}, {5, 5}, {6, 5}});
    board.at({5, 5}).typeId = board.at({6, 5}).typeId = 2;
    tick(board);
    desktop.views[kGame].rect = WindowRect{400, 300, 1200, 900};
    testing::CellLayout layout = testing::emptyLayout();
    layout[static_cast<std::size_t>(cellIndex(5, 5) - 1)] = 3;
    layout[static_cast<std::size_t>(cellIndex(6, 5) - 1)] = 3;
    desktop.images[kGame] = testing::makeCapture(layout);
    tick(board);
    EXPECT_TRUE(clicks().empty()) << "nothing is clicked right after the move";
    desktop.clock += kSettleMs;
    tick(board);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click 553 633 0", "click 584 633 0"}));
    EXPECT_EQ(state.gameWindowRect.left, 400);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1);
}

TEST_F(SolverStep, ASystemThatDropsTheClicksStopsTheTool) {
    Board board = boardWithTiles({{1, 1}, {2, 1}});
    desktop.clicksTaken = false;
    tick(board);
    EXPECT_EQ(clicks().size(), 1u);
    EXPECT_EQ(status(), statusText(Status::GameElevated));
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
}

TEST_F(SolverStep, ClicksAStretchedGameAtItsPhysicalPoints) {
    Board board = boardWithTiles({{1, 1}, {2, 1}});
    desktop.views[kGame].monitorDpi = 144;  // 150 %
    tick(board);
    // (29, 197) and (60, 197) in the game's own pixels, centred at 1.5x.
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click 144 376 0", "click 190 376 0"}));
}

// When the model runs dry the game may still hold pairs: a dropped click,
// the player's own click, a reshuffle. The tick looks again before it gives up.
TEST_F(SolverStep, ADrySpellLooksAtTheGameAgainAndPlaysOn) {
    testing::CellLayout layout = testing::emptyLayout();
    layout[0] = 7;  // (1, 1) and (2, 1) still show a pair the model thinks is gone
    layout[1] = 7;
    desktop.images[kGame] = testing::makeCapture(layout);
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    Board board;  // the model: nothing left
    tick(board);
    EXPECT_EQ(clicks(), (std::vector<std::string>{"click 129 277 0", "click 160 277 0"}));
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1) << "still running";

    // Cleared for real now. Right after a pair the game is still drawing it,
    // so the tick waits; once settled, one more look, then the tool stops.
    desktop.images[kGame] = clearedGame();
    tick(board);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "capture 4660 screen"), 0);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1) << "not settled yet: no verdict";
    desktop.clock += kSettleMs;
    tick(board);
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(status(), statusText(Status::NoPairLeft));
}

// Pictures on the board that clicks cannot remove (or a game that takes no
// clicks) must not be clicked again and again.
TEST_F(SolverStep, AFreshLookThatStillShowsTheClickedTilesEndsTheDrySpell) {
    testing::CellLayout layout = testing::emptyLayout();
    layout[0] = 7;
    layout[1] = 7;
    desktop.images[kGame] = testing::makeCapture(layout);  // stays, whatever is clicked
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    Board board;
    tick(board);
    EXPECT_EQ(clicks().size(), 2u);
    desktop.clock += kSettleMs;
    tick(board);
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(status(), statusText(Status::NoPairLeft));
}

// A game still drawing removals sent earlier shows a board that changes
// between two reads: no verdict and no clicks until it holds still.
TEST_F(SolverStep, ABoardThatChangesBetweenTheTwoReadsIsNotPlayed) {
    testing::CellLayout layout = testing::emptyLayout();
    layout[0] = 7;
    layout[1] = 7;
    desktop.images[kGame] = testing::makeCapture(layout);
    desktop.afterWait = [this] {
        desktop.images[kGame] = clearedGame();
        desktop.afterWait = nullptr;
    };
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    Board board;
    tick(board);
    EXPECT_TRUE(clicks().empty());
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1) << "still running: no verdict on a moving board";
    desktop.clock += kSettleMs;
    tick(board);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(status(), statusText(Status::NoPairLeft));
}

TEST_F(SolverStep, WhileIdleWithoutTheStopBoxItLooksAgainAtMostEveryHalfSecond) {
    Board board;
    auto looks = [&] {
        tick(board);
        return std::count(log.events.begin(), log.events.end(), "capture 4660 screen");
    };
    EXPECT_EQ(looks(), 2) << "a look reads the board twice";
    desktop.clock += 499;
    EXPECT_EQ(looks(), 0);
    desktop.clock += 1;
    EXPECT_EQ(looks(), 2);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1) << "the box is unticked: it keeps watching";
}

TEST_F(SolverStep, AGameThatVanishedWhenLookedAtAgainStopsWithTheReason) {
    Board board;
    desktop.views[kGame].minimized = true;
    tick(board);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(status(), statusText(Status::GameMinimizedWhileClicking));
}

TEST(CollectPartners, AppendsLaterSameTypeCellsInScanOrderAndOnlyAppends) {
    Board board = boardWithTiles({{5, 1}, {19, 1}, {1, 2}, {4, 11}}, 4);
    board.at({3, 1}).typeId = 4;  // earlier than index 5: never a partner
    board.at({6, 1}).typeId = 5;  // other type
    PointList partners{{9, 9}};
    EXPECT_TRUE(collectPartners(board, 5, 4, partners));
    EXPECT_EQ(partners, (PointList{{9, 9}, {19, 1}, {1, 2}, {4, 11}}));
    PointList none;
    EXPECT_FALSE(collectPartners(board, cellIndex(4, 11), 4, none));
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace pelmora
