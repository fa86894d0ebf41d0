#include "solver/step.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "board_builder.h"
#include "fakes.h"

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

class SolverStep : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    WindowRect rect{100, 80, 900, 680};

    Events tick(Board& board) {
        log.events.clear();
        solveStep(board, rect, desktop, controls);
        return log.events;
    }
};

TEST_F(SolverStep, ClicksANeighbourPairAtItsScreenPointsTenMillisecondsApartAndEmptiesIt) {
    Board board = boardWithTiles({{1, 1}, {2, 1}});
    board.at({1, 1}).image = {1, 2, 3};
    EXPECT_EQ(tick(board), (Events{"click 129 277 0", "wait 10", "click 160 277 0"}));
    EXPECT_EQ(board.at({1, 1}).typeId, 0);
    EXPECT_EQ(board.at({2, 1}).typeId, 0);
    EXPECT_EQ(board.at({1, 1}).image, (TileBytes{1, 2, 3})) << "emptying a cell keeps its picture";
    EXPECT_EQ(tick(board), Events{}) << "nothing left, box unticked: nothing happens";
}

TEST(ClickPair, PutsTheFourCornerCellsWhereTheGameHasThem) {
    struct Case { GridPoint cell; std::int32_t x, y; };
    const WindowRect rect{-1000, 20, 0, 0};
    for (const Case& c : {Case{{1, 1}, 29, 197}, Case{{19, 1}, 587, 197}, Case{{1, 11}, 29, 537},
                          Case{{19, 11}, 587, 537}}) {
        EventLog log;
        FakeDesktop desktop(log);
        clickPair(c.cell, c.cell, rect, desktop);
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
    // Two blocked tiles of one type: a board with tiles but no pair.
    Board board = boardWithTiles({{1, 1}, {3, 1}});
    addWalls(board, {{2, 1}, {1, 2}, {2, 2}, {3, 2}});
    EXPECT_EQ(tick(board), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolverAutoStop,
    ::testing::Values(AutoStopCase{"Ticked",
                                   true,
                                   {"period clickTimer 0", "enable fastestButton", "enable secondsBox", "enable millisecondsBox",
                                    "enable speedSlider", "title 已经停止自动点击"}},
                      AutoStopCase{"Unticked", false, {}}),
    [](const ::testing::TestParamInfo<AutoStopCase>& info) { return std::string(info.param.name); });

TEST_F(SolverStep, AnEmptyBoardClicksNothing) {
    Board board;
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    const Events events = tick(board);
    for (const std::string& e : events) EXPECT_NE(e.rfind("click", 0), 0u) << e;
    EXPECT_EQ(controls.windowTitle, "已经停止自动点击");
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
