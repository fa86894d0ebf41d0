#include "solver/pair_search.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "board_builder.h"
#include "literal_pair_search.h"

namespace pelmora {
namespace {

std::string describe(const std::optional<RemovablePair>& pair) {
    if (!pair) return "no pair";
    std::ostringstream text;
    text << "(" << pair->first.x << "," << pair->first.y << ")-(" << pair->partner.x << "," << pair->partner.y << ")";
    return text.str();
}

// A random board: each cell holds a tile with the given probability, of one
// of `types` types numbered from `firstType` on.
Board randomBoard(std::mt19937& random, double density, std::int32_t types, std::int32_t firstType) {
    std::bernoulli_distribution holdsTile(density);
    Board board;
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        if (holdsTile(random)) board.cell(i).typeId = firstType + static_cast<std::int32_t>(random() % types);
    }
    return board;
}

// The pair chosen must be exactly the literal rule's: the first tile in scan
// order with a connectable later tile of its type, and the earliest such tile.
// Boards of every density, few or many types, and type numbers far beyond
// the cell count (as later analyses of one capture hand out).
TEST(FindRemovablePair, ChoosesTheLiteralRulesPairOnRandomBoards) {
    std::mt19937 random(424242);
    int found = 0;
    for (int round = 0; round < 3000; ++round) {
        const double density = 0.3 + 0.7 * (round % 8) / 7.0;
        // Few types pair up almost anywhere; many leave only a few pairs of a
        // type, often walled in on a full board.
        const std::int32_t types = round % 2 == 0 ? 2 + static_cast<std::int32_t>(random() % 60)
                                                  : 100 + static_cast<std::int32_t>(random() % 400);
        const std::int32_t firstType = round % 3 == 0 ? 1 : 1 + static_cast<std::int32_t>(random() % 2000000000);
        const Board board = randomBoard(random, density, types, firstType);
        const std::optional<RemovablePair> expected = testing::literal::findRemovablePair(board);
        ASSERT_EQ(describe(findRemovablePair(board)), describe(expected)) << "round " << round;
        found += expected.has_value();
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(found, 1000);
    EXPECT_GT(3000 - found, 150);
}

// A game played to its end: after every pair removed, the next pair is the
// literal rule's again.
TEST(FindRemovablePair, FollowsTheLiteralRulesThroughWholeGames) {
    std::mt19937 random(99);
    for (int game = 0; game < 40; ++game) {
        Board board = randomBoard(random, 1.0, 35, 1);
        for (int step = 0;; ++step) {
            const std::optional<RemovablePair> expected = testing::literal::findRemovablePair(board);
            const std::optional<RemovablePair> pair = findRemovablePair(board);
            ASSERT_EQ(describe(pair), describe(expected)) << "game " << game << " step " << step;
            if (!pair) break;
            board.at(pair->first).typeId = 0;
            board.at(pair->partner).typeId = 0;
        }
    }
}

TEST(FindRemovablePair, SkipsATileWhosePartnersAreBlockedAndTakesTheEarliestJoinablePartner) {
    // (1,1) has two partners, both walled off; (3,1) reaches (3,3) and (5,3).
    const std::int32_t rows[kBoardRows][kBoardColumns] = {
        {1, 9, 2, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {9, 9, 0, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 1, 2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    Board board = testing::boardFromRows(rows);
    // The 9s are walls of distinct types, so they never pair up themselves.
    std::int32_t wall = 100;
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        if (board.cell(i).typeId == 9) board.cell(i).typeId = wall++;
    }
    const std::optional<RemovablePair> pair = findRemovablePair(board);
    EXPECT_EQ(describe(pair), "(3,1)-(3,3)");
    EXPECT_EQ(describe(pair), describe(testing::literal::findRemovablePair(board)));
}

TEST(FindRemovablePair, FindsNothingOnAnEmptyBoardOrAmongLoneTiles) {
    EXPECT_FALSE(findRemovablePair(Board{}).has_value());
    Board lone;
    for (std::int32_t i = 1; i <= kCellCount; ++i) lone.cell(i).typeId = i;
    EXPECT_FALSE(findRemovablePair(lone).has_value());
}

}  // namespace
}  // namespace pelmora
