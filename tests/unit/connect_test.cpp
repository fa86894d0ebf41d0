/*
 * Checks the rule for joining two tiles: a path through empty cells of the board with at most two
 * corners. Hand-made cases hold each step of the literal rules to its expected answer and
 * canConnect to the overall one. Random boards then compare both the literal rules and Connections
 * with a separate path search that counts turns. The search shares only the board and cellIndex
 * with them, so a mistake in the joining logic should show as a disagreement.
 */
#include "solver/connect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "board_builder.h"
#include "literal_pair_search.h"

namespace pelmora {
namespace {

using testing::boardWithTiles;
namespace literal = testing::literal;

// The answers are not exclusive: in the cases below, twoCorners is also true wherever a straight
// or one-corner path exists, while oneCorner is false for a straight one.
struct Verdicts {
    bool straight;
    bool oneCorner;
    bool twoCorners;
    bool any;
};

struct ConnectCase {
    std::string name;
    std::vector<GridPoint> tiles;  // a and b are added as tiles unless bEmpty
    GridPoint a;
    GridPoint b;
    Verdicts expected;
    // Stays last with a default, so that only the case with an empty b has to give it.
    bool bEmpty = false;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of raw
// bytes.
void PrintTo(const ConnectCase& c, std::ostream* os) { *os << c.name; }

class ConnectRules : public ::testing::TestWithParam<ConnectCase> {};

// Each step of the literal rules answers as the rules say, and the fast
// connection test gives their overall answer for two tiles.
TEST_P(ConnectRules, EachTestAnswersAsTheRulesSay) {
    const ConnectCase& c = GetParam();
    Board board;
    // Obstacles go in first and a and b after them, so the two end points keep their own types
    // even if a case lists their cells as obstacles.
    for (GridPoint p : c.tiles) board.at(p).typeId = 7;
    board.at(c.a).typeId = 1;
    board.at(c.b).typeId = c.bEmpty ? 0 : 1;
    EXPECT_EQ(literal::connectStraight(board, c.a, c.b), c.expected.straight) << "straight";
    EXPECT_EQ(literal::connectOneCorner(board, c.a, c.b), c.expected.oneCorner) << "one corner";
    EXPECT_EQ(literal::connectTwoCorners(board, c.a, c.b), c.expected.twoCorners) << "two corners";
    EXPECT_EQ(literal::canConnect(board, c.a, c.b), c.expected.any) << "literal canConnect";
    // With b empty, the literal rules refuse (3, 2) to (7, 2) as straight yet join it with two
    // corners. The fast function is not held to that answer.
    if (!c.bEmpty) {
        EXPECT_EQ(canConnect(board, c.a, c.b), c.expected.any) << "canConnect";
    }
}

// Board notes: (x, y) is column, row; every cell not listed is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectRules,
    ::testing::Values(
        ConnectCase{"RowNeighbours", {}, {3, 2}, {4, 2}, {true, false, true, true}},
        ConnectCase{"ColumnNeighbours", {}, {3, 2}, {3, 3}, {true, false, true, true}},
        ConnectCase{"StraightAcrossEmptyRow", {}, {2, 4}, {9, 4}, {true, false, true, true}},
        ConnectCase{"StraightRightToLeft", {}, {9, 4}, {2, 4}, {true, false, true, true}},
        ConnectCase{"StraightUpAColumn", {}, {6, 9}, {6, 2}, {true, false, true, true}},
        ConnectCase{"PointWithItself", {}, {5, 5}, {5, 5}, {false, false, false, false}},
        ConnectCase{"BlockedRowGoesAroundBelow", {{4, 5}}, {3, 5}, {5, 5}, {false, false, true, true}},
        ConnectCase{"BlockedRowAndRowBelowGoesAbove",
                    {{4, 5}, {3, 6}, {4, 6}, {5, 6}},
                    {3, 5},
                    {5, 5},
                    {false, false, true, true}},
        ConnectCase{
            "NoVirtualBorderTop", {{2, 1}, {1, 2}, {2, 2}, {3, 2}}, {1, 1}, {3, 1}, {false, false, false, false}},
        ConnectCase{"NoVirtualBorderTopSwapped",
                    {{2, 1}, {1, 2}, {2, 2}, {3, 2}},
                    {3, 1},
                    {1, 1},
                    {false, false, false, false}},
        ConnectCase{
            "NoVirtualBorderLeft", {{1, 4}, {2, 3}, {2, 4}, {2, 5}}, {1, 3}, {1, 5}, {false, false, false, false}},
        ConnectCase{"NoVirtualBorderBottom",
                    {{18, 11}, {17, 10}, {18, 10}, {19, 10}},
                    {17, 11},
                    {19, 11},
                    {false, false, false, false}},
        ConnectCase{"NoVirtualBorderRight",
                    {{19, 6}, {18, 5}, {18, 6}, {18, 7}},
                    {19, 5},
                    {19, 7},
                    {false, false, false, false}},
        ConnectCase{"OneCornerThroughFirstCorner", {}, {2, 2}, {5, 6}, {false, true, true, true}},
        ConnectCase{"OneCornerThroughSecondCorner", {{5, 2}}, {2, 2}, {5, 6}, {false, true, true, true}},
        ConnectCase{"BothCornersTakenTwoCorners", {{5, 2}, {2, 6}}, {2, 2}, {5, 6}, {false, false, true, true}},
        ConnectCase{"OppositeCornersOfEmptyBoard", {}, {1, 1}, {19, 11}, {false, true, true, true}},
        ConnectCase{"TopRowBlockedGoesThroughRowTwo", {{10, 1}}, {1, 1}, {19, 1}, {false, false, true, true}},
        ConnectCase{"EmptyBNeverStraight", {}, {3, 2}, {7, 2}, {false, false, true, true}, true}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return info.param.name; });

// Independent reference: fewest turns from a to every tile, by a 0-1
// breadth-first search over (cell, heading) through empty on-board cells.
// A tile is reached by stepping onto it; nothing passes through it.
constexpr int kUnreached = 1 << 20;

// Gives the fewest turns by cell index, with kUnreached for tiles no path reaches and for cells
// that hold no tile. The extra element is there because indexes start at 1.
std::vector<int> fewestTurnsFrom(const Board& board, GridPoint a) {
    // Read in pairs with kDy: right, left, down, up.
    constexpr int kDx[] = {1, -1, 0, 0};
    constexpr int kDy[] = {0, 0, 1, -1};
    std::vector<int> toCell(kCellCount + 1, kUnreached);
    std::vector<int> toState(kCellCount * 4, kUnreached);
    std::deque<std::pair<GridPoint, int>> queue;
    // Four slots a cell, one for each heading: (1, 1) heading right is 0, and (19, 11) heading up
    // is 208 * 4 + 3 = 835, the last one.
    auto slot = [](GridPoint p, int d) { return (cellIndex(p.x, p.y) - 1) * 4 + d; };
    auto arrive = [&](GridPoint next, int d, int t, bool straightOn) {
        // Leaving the board is not allowed, so no path runs around its outside. The start is a
        // tile itself and cannot be passed through again.
        if (next.x < 1 || next.x > kBoardColumns || next.y < 1 || next.y > kBoardRows || next == a) return;
        const int index = cellIndex(next.x, next.y);
        if (!board.isEmpty(next.x, next.y)) {
            // Only the count is noted. The tile is not queued, so the search never goes on from
            // it.
            toCell[index] = std::min(toCell[index], t);
            return;
        }
        // Only a strictly better count goes on, which also ends the search: a state cannot be
        // queued again without improving.
        if (t >= toState[slot(next, d)]) return;
        toState[slot(next, d)] = t;
        // A step straight on costs nothing and goes to the front, a turn costs one and goes to the
        // back. That keeps the queue in order of turns.
        if (straightOn) queue.push_front({next, d});
        else queue.emplace_back(next, d);
    };
    // The first step is free in all four directions, since leaving a is not a turn.
    for (int d = 0; d < 4; ++d) arrive({a.x + kDx[d], a.y + kDy[d]}, d, 0, true);
    while (!queue.empty()) {
        const auto [p, d] = queue.front();
        queue.pop_front();
        // Reads the best count known now, so a state queued twice is handled correctly whichever
        // entry comes first.
        const int t = toState[slot(p, d)];
        // Turning straight back is tried too and costs one turn. It cannot give a better count,
        // because it retraces the path or passes a corner that a direct turn leaves more cheaply.
        for (int nd = 0; nd < 4; ++nd) arrive({p.x + kDx[nd], p.y + kDy[nd]}, nd, t + (nd == d ? 0 : 1), nd == d);
    }
    return toCell;
}

TEST(ConnectRules, RefusesAPathThatNeedsThreeCorners) {
    // a (1,1) can only leave downward; b (4,2) can only be entered from (5,2),
    // which is reached only from below: down, right, up, left is three corners.
    const Board board = boardWithTiles({{1, 1}, {2, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}, {6, 2}, {4, 3}});
    const GridPoint a{1, 1};
    const GridPoint b{4, 2};
    // Proves that a path exists and needs exactly three turns; otherwise the refusals below could
    // come from b being walled in.
    ASSERT_EQ(fewestTurnsFrom(board, a)[cellIndex(b.x, b.y)], 3);
    EXPECT_FALSE(canConnect(board, a, b));
    EXPECT_FALSE(canConnect(board, b, a));
    EXPECT_FALSE(literal::canConnect(board, a, b));
}

TEST(ConnectRulesProperty, AgreesWithAnIndependentPathSearchOnRandomBoards) {
    // A fixed seed, so a failing round can be repeated.
    std::mt19937 random(20261213);
    int joinable = 0;
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        // Ten densities in turn, from 0.15 at round 0 to 0.15 + 0.7 * 0.9 = 0.78 at round 9, so
        // both open and crowded boards occur.
        const double density = 0.15 + 0.7 * (round % 10) / 10.0;
        std::bernoulli_distribution holdsTile(density);
        Board board;
        std::vector<GridPoint> tiles;
        for (std::int32_t y = 1; y <= kBoardRows; ++y) {
            for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
                if (holdsTile(random)) {
                    // All tiles share one type, so only the path can decide whether a pair joins.
                    board.at({x, y}).typeId = 1;
                    tiles.push_back({x, y});
                }
            }
        }
        // Built once for the round; the board must not change while it is in use.
        const Connections connections(board);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const std::vector<int> turns = fewestTurnsFrom(board, tiles[i]);
            // Takes each pair once. The swapped order gets its own check below.
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                const GridPoint a = tiles[i];
                const GridPoint b = tiles[j];
                // Two turns is the limit. An unreached tile holds kUnreached, far above it, and so
                // counts as not joinable.
                const bool expected = turns[cellIndex(b.x, b.y)] <= 2;
                ASSERT_EQ(connections.join(a, b), expected)
                    << "round " << round << " a=(" << a.x << "," << a.y << ") b=(" << b.x << "," << b.y << ")";
                ASSERT_EQ(connections.join(b, a), expected)
                    << "swapped, round " << round << " a=(" << a.x << "," << a.y << ") b=(" << b.x << "," << b.y << ")";
                ASSERT_EQ(literal::canConnect(board, a, b), expected)
                    << "literal, round " << round << " a=(" << a.x << "," << a.y << ") b=(" << b.x << "," << b.y << ")";
                joinable += expected;
                ++checked;
            }
        }
    }
    // The boards must exercise both answers, or the comparison proves little.
    EXPECT_GT(joinable, checked / 50);
    // Each answer must make up more than about one pair in fifty: of 50,000 pairs, between 1,001
    // and 48,999 must be joinable.
    EXPECT_LT(joinable, checked - checked / 50);
}

TEST(ConnectRules, LeaveTheBoardAsItWas) {
    Board board = boardWithTiles({{4, 5}, {3, 5}, {5, 5}, {3, 6}});
    const Board before = board;
    // The tile at (4, 5) blocks the row and (3, 6) the way below, so the path has to go round
    // above. The answer itself does not matter here.
    canConnect(board, {3, 5}, {5, 5});
    for (std::int32_t i = 1; i <= kCellCount; ++i) EXPECT_EQ(board.cell(i).typeId, before.cell(i).typeId);
}

}  // namespace
}  // namespace pelmora
