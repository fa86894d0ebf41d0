#include "solver/planner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "board_builder.h"
#include "game/deal.h"
#include "literal_pair_search.h"
#include "solver/connect.h"

namespace pelmora {
namespace {

namespace literal = testing::literal;

constexpr std::int32_t kWall = 9;

// Rows of the top left corner of the board; every other cell, and every 9 in
// the rows, holds a wall: a tile of a type of its own, which never pairs up.
// Paths then stay inside the corner, as on a full board.
Board cornerBoard(const std::vector<std::vector<std::int32_t>>& rows) {
    Board board;
    std::int32_t wall = 1000;
    for (std::int32_t i = 1; i <= kCellCount; ++i) board.cell(i).typeId = wall++;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] != kWall)
                board.at({static_cast<std::int32_t>(x + 1), static_cast<std::int32_t>(y + 1)}).typeId = rows[y][x];
        }
    }
    return board;
}

Board practiceDeal(std::uint64_t seed) {
    const practice::Deal deal = practice::dealBoard(seed, 104, 35);
    Board board;
    practice::forEachCell([&](practice::Cell c) { board.at({c.x, c.y}).typeId = deal.grid.at(c); });
    return board;
}

void removePair(Board& board, const RemovablePair& pair) {
    board.at(pair.first).typeId = 0;
    board.at(pair.partner).typeId = 0;
}

// Whether some type still has two tiles or more.
bool pairsLeft(const Board& board) {
    std::set<std::int32_t> seen;
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        const std::int32_t type = board.cell(i).typeId;
        if (type != 0 && !seen.insert(type).second) return true;
    }
    return false;
}

Board playRowOrder(Board board) {
    while (const auto pair = findRemovablePair(board)) removePair(board, *pair);
    return board;
}

// Plays the planner's pairs until it has none, checking each against the
// rules on the board as it stands: one type, joined by canConnect, the
// earlier cell first.
Board playPlanner(Planner& planner, Board board) {
    while (const auto pair = planner.nextPair(board)) {
        const std::int32_t type = board.at(pair->first).typeId;
        EXPECT_NE(type, 0);
        EXPECT_EQ(board.at(pair->partner).typeId, type);
        EXPECT_TRUE(canConnect(board, pair->first, pair->partner));
        EXPECT_LT(cellIndex(pair->first.x, pair->first.y), cellIndex(pair->partner.x, pair->partner.y));
        if (::testing::Test::HasFailure()) break;
        removePair(board, *pair);
    }
    return board;
}

bool samePair(const std::optional<RemovablePair>& a, const std::optional<RemovablePair>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->first == b->first && a->partner == b->partner);
}

// The row order takes 1 at (1,1)-(1,2) and 2 at (2,1)-(2,2) first, which
// leaves the other 1s and 2s crossed, each pair walled off by the other.
// Taking the 2s of the left column first lets every pair go.
const std::vector<std::vector<std::int32_t>> kCrossedByRowOrder = {
    {1, 2, 1, 2},
    {1, 2, 2, 1},
};

TEST(Planner, ClearsASmallBoardTheRowOrderGetsStuckOn) {
    const Board board = cornerBoard(kCrossedByRowOrder);
    ASSERT_TRUE(pairsLeft(playRowOrder(board)));
    Planner planner;
    EXPECT_FALSE(pairsLeft(playPlanner(planner, board)));
}

// Practice deals (every one can be cleared) that the row order gets stuck
// on: the planner clears them to the last tile.
TEST(Planner, ClearsPracticeDealsTheRowOrderGetsStuckOn) {
    int stuckDeals = 0;
    for (std::uint64_t seed = 1; stuckDeals < 3; ++seed) {
        const Board board = practiceDeal(seed);
        if (!pairsLeft(playRowOrder(board))) continue;
        ++stuckDeals;
        Planner planner;
        const Board end = playPlanner(planner, board);
        EXPECT_EQ(end.cell(1).typeId, 0) << "seed " << seed;
        EXPECT_FALSE(pairsLeft(end)) << "seed " << seed;
        for (std::int32_t i = 1; i <= kCellCount; ++i)
            ASSERT_EQ(end.cell(i).typeId, 0) << "seed " << seed << " cell " << i;
    }
}

// Whether every type of the board can be brought down to one tile or none,
// tried every way with the literal rules: the yardstick for the search's
// shortcuts (whole types taken at once, dead positions remembered).
class ExhaustiveClearing {
public:
    bool clears(Board& board) {
        std::string key;
        for (std::int32_t i = 1; i <= kCellCount; ++i) key += board.cell(i).typeId != 0 ? '1' : '0';
        if (dead_.contains(key)) return false;
        bool anyPair = false;
        for (std::int32_t a = 1; a <= kCellCount; ++a) {
            for (std::int32_t b = a + 1; b <= kCellCount; ++b) {
                const std::int32_t type = board.cell(a).typeId;
                if (type == 0 || board.cell(b).typeId != type) continue;
                anyPair = true;
                const GridPoint pa{(a - 1) % kBoardColumns + 1, (a - 1) / kBoardColumns + 1};
                const GridPoint pb{(b - 1) % kBoardColumns + 1, (b - 1) / kBoardColumns + 1};
                if (!literal::canConnect(board, pa, pb)) continue;
                board.cell(a).typeId = board.cell(b).typeId = 0;
                const bool cleared = clears(board);
                board.cell(a).typeId = board.cell(b).typeId = type;
                if (cleared) return true;
            }
        }
        if (!anyPair) return true;
        dead_.insert(key);
        return false;
    }

private:
    std::set<std::string> dead_;
};

// Full corners of 5 x 4 cells, six to nine types (about one in four cannot be
// cleared): the planner clears exactly those an exhaustive search can clear,
// and plays the others out with pairs the rules allow.
TEST(Planner, ClearsExactlyTheCornersThatCanBeCleared) {
    std::mt19937 random(77);
    int clearable = 0;
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        const std::int32_t types = 6 + round % 4;
        std::vector<std::int32_t> cells(20, 0);
        for (std::size_t i = 0; i < cells.size(); i += 2)
            cells[i] = cells[i + 1] = static_cast<std::int32_t>(i / 2) % types + 1;
        std::shuffle(cells.begin(), cells.end(), random);
        std::vector<std::vector<std::int32_t>> rows(4);
        for (std::size_t i = 0; i < cells.size(); ++i) rows[i / 5].push_back(cells[i]);
        const Board board = cornerBoard(rows);

        Board copy = board;
        const bool canClear = ExhaustiveClearing{}.clears(copy);
        clearable += canClear;
        Planner planner;
        const auto first = planner.nextPair(board);
        EXPECT_FALSE(planner.lastCall().budgetHit) << "round " << round;
        EXPECT_EQ(planner.lastCall().fellBack, !canClear && first.has_value()) << "round " << round;
        planner.forget();
        EXPECT_EQ(pairsLeft(playPlanner(planner, board)), !canClear) << "round " << round;
        if (::testing::Test::HasFailure()) return;
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(clearable, rounds / 5);
    EXPECT_LT(clearable, rounds - rounds / 10);
}

// The plan is handed out a pair at a time, with no search, while the board
// follows it; ids renumbered by a later analysis do not matter. The board
// the last pair came from gets that pair again.
TEST(Planner, ReusesThePlanWhileTheBoardFollowsIt) {
    Board board = practiceDeal(5);
    Planner planner;
    auto pair = planner.nextPair(board);
    ASSERT_TRUE(pair);
    EXPECT_TRUE(planner.lastCall().planned);
    EXPECT_GT(planner.lastCall().nodes, 0);

    const RemovablePair notPlayed = *pair;
    pair = planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().reused);
    EXPECT_FALSE(planner.lastCall().planned);
    EXPECT_TRUE(samePair(pair, notPlayed));

    for (int step = 0; pair; ++step) {
        removePair(board, *pair);
        Board renumbered = board;
        if (step % 2 == 1) {
            for (std::int32_t i = 1; i <= kCellCount; ++i) {
                if (renumbered.cell(i).typeId != 0) renumbered.cell(i).typeId = 7000 - 13 * renumbered.cell(i).typeId;
            }
        }
        pair = planner.nextPair(renumbered);
        if (!pair) break;
        EXPECT_TRUE(planner.lastCall().reused) << "step " << step;
        EXPECT_FALSE(planner.lastCall().planned) << "step " << step;
        EXPECT_EQ(planner.lastCall().nodes, 0) << "step " << step;
        EXPECT_TRUE(canConnect(board, pair->first, pair->partner)) << "step " << step;
    }
    EXPECT_FALSE(pairsLeft(board));
}

struct Deviation {
    std::string name;
    std::function<void(Board& board, const RemovablePair& played)> change;
};

void PrintTo(const Deviation& d, std::ostream* os) { *os << d.name; }

class PlannerDeviation : public ::testing::TestWithParam<Deviation> {};

// After one pair is played, a board that is not what the plan expects is
// planned afresh, and its pair is one the rules allow there.
TEST_P(PlannerDeviation, PlansAfreshWhenTheBoardDiffers) {
    Board board = practiceDeal(11);
    Planner planner;
    const auto played = planner.nextPair(board);
    ASSERT_TRUE(played);
    removePair(board, *played);
    GetParam().change(board, *played);

    const auto pair = planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().planned);
    EXPECT_FALSE(planner.lastCall().reused);
    ASSERT_TRUE(pair);
    EXPECT_EQ(board.at(pair->first).typeId, board.at(pair->partner).typeId);
    EXPECT_TRUE(canConnect(board, pair->first, pair->partner));
    // Then the new plan, if one was found, is followed.
    if (planner.lastCall().fellBack) return;
    removePair(board, *pair);
    planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().reused);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PlannerDeviation,
    ::testing::Values(Deviation{"OneCellPutBack",
                                [](Board& board, const RemovablePair& played) { board.at(played.first).typeId = 77; }},
                      Deviation{"Reshuffled",
                                [](Board& board, const RemovablePair&) {
                                    std::vector<std::int32_t> tiles;
                                    for (std::int32_t i = 1; i <= kCellCount; ++i) {
                                        if (board.cell(i).typeId != 0) tiles.push_back(board.cell(i).typeId);
                                    }
                                    std::shuffle(tiles.begin(), tiles.end(), std::mt19937(3));
                                    std::size_t next = 0;
                                    for (std::int32_t i = 1; i <= kCellCount; ++i) {
                                        if (board.cell(i).typeId != 0) board.cell(i).typeId = tiles[next++];
                                    }
                                }},
                      Deviation{"TwoTypesSwappedInTwoCells",
                                [](Board& board, const RemovablePair&) {
                                    // Same empty cells, same ids overall, another partition.
                                    std::int32_t a = 1;
                                    while (board.cell(a).typeId == 0) ++a;
                                    std::int32_t b = a + 1;
                                    while (board.cell(b).typeId == 0 || board.cell(b).typeId == board.cell(a).typeId)
                                        ++b;
                                    std::swap(board.cell(a).typeId, board.cell(b).typeId);
                                }},
                      Deviation{"TwoTypesMerged",
                                [](Board& board, const RemovablePair&) {
                                    std::int32_t a = 1;
                                    while (board.cell(a).typeId == 0) ++a;
                                    std::int32_t b = a + 1;
                                    while (board.cell(b).typeId == 0 || board.cell(b).typeId == board.cell(a).typeId)
                                        ++b;
                                    const std::int32_t merged = board.cell(b).typeId;
                                    for (std::int32_t i = 1; i <= kCellCount; ++i) {
                                        if (board.cell(i).typeId == merged) board.cell(i).typeId = board.cell(a).typeId;
                                    }
                                }}),
    [](const ::testing::TestParamInfo<Deviation>& info) { return info.param.name; });

// Crossed 1s and 2s walled in can never go, so no order clears the board:
// the planner gives the row-order pair, and keeps doing so on the boards
// that follow without searching again, down to no pair.
TEST(Planner, FallsBackToTheRowOrderPairOnABoardThatCannotBeCleared) {
    Board board = cornerBoard({
        {1, 2, 9, 3, 0, 4},
        {2, 1, 9, 4, 0, 3},
    });
    Planner planner;
    auto pair = planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().planned);
    EXPECT_FALSE(planner.lastCall().budgetHit);
    EXPECT_TRUE(planner.lastCall().fellBack);
    EXPECT_TRUE(samePair(pair, findRemovablePair(board)));
    ASSERT_TRUE(pair);

    removePair(board, *pair);
    pair = planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().reused);
    EXPECT_TRUE(planner.lastCall().fellBack);
    EXPECT_TRUE(samePair(pair, findRemovablePair(board)));
    ASSERT_TRUE(pair);

    removePair(board, *pair);
    EXPECT_FALSE(planner.nextPair(board).has_value());
    EXPECT_TRUE(pairsLeft(board));
}

// Budgets too small for any plan: the row-order pair, no crash, and the
// positions searched within the budget. A search cut short proves nothing,
// so a later board is searched again, a few pairs on.
TEST(Planner, HonoursItsBudget) {
    for (const std::int64_t budget : {0, 1, 3}) {
        Board board = practiceDeal(7);
        Planner planner(budget);
        auto pair = planner.nextPair(board);
        EXPECT_TRUE(planner.lastCall().budgetHit) << "budget " << budget;
        EXPECT_TRUE(planner.lastCall().fellBack) << "budget " << budget;
        EXPECT_LE(planner.lastCall().nodes, budget);
        EXPECT_TRUE(samePair(pair, findRemovablePair(board))) << "budget " << budget;
        for (std::int32_t step = 1; step < Planner::kPairsBeforeSearchingAgain; ++step) {
            ASSERT_TRUE(pair);
            removePair(board, *pair);
            pair = planner.nextPair(board);
            EXPECT_FALSE(planner.lastCall().planned) << "budget " << budget << " step " << step;
            EXPECT_TRUE(planner.lastCall().fellBack) << "budget " << budget << " step " << step;
            EXPECT_TRUE(samePair(pair, findRemovablePair(board))) << "budget " << budget << " step " << step;
        }
        ASSERT_TRUE(pair);
        removePair(board, *pair);
        planner.nextPair(board);
        EXPECT_TRUE(planner.lastCall().planned) << "budget " << budget;
        EXPECT_TRUE(planner.lastCall().budgetHit) << "budget " << budget;
    }
}

TEST(Planner, GivesNoPairOnAnEmptyBoardOrAmongLoneTiles) {
    Planner planner;
    EXPECT_FALSE(planner.nextPair(Board{}).has_value());
    EXPECT_FALSE(planner.lastCall().fellBack);
    Board lone;
    for (std::int32_t i = 1; i <= kCellCount; ++i) lone.cell(i).typeId = i;
    EXPECT_FALSE(planner.nextPair(lone).has_value());
}

TEST(Planner, ForgetPlansAfreshOnTheSameBoard) {
    const Board board = practiceDeal(3);
    Planner planner;
    const auto first = planner.nextPair(board);
    planner.forget();
    const auto again = planner.nextPair(board);
    EXPECT_TRUE(planner.lastCall().planned);
    EXPECT_TRUE(samePair(first, again));
}

}  // namespace
}  // namespace pelmora
