// The board of each round: the next seed for a dealt game, the same layout
// again for a layout file, and what the deal line says about it.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/round_board.h"

namespace practice {
namespace {

TEST(RoundBoard, ADealtGameDealsTheNextSeedWithTheSamePairsAndTypes) {
    const Board first = seededBoard(7, 30, 12);
    EXPECT_EQ(first.source, "7");
    EXPECT_EQ(roundBoard(first, 1).grid, first.grid);
    const Board third = roundBoard(first, 3);
    EXPECT_EQ(third.grid, dealBoard(9, 30, 12).grid);
    EXPECT_EQ(third.source, "9");
    EXPECT_EQ(third.seed, 9u);
    EXPECT_EQ(third.pairs, 30);
    EXPECT_EQ(third.types, 12);
    EXPECT_FALSE(third.fromLayout);
}

TEST(RoundBoard, TheSeedWrapsPastTheLargest) {
    const Board second = roundBoard(seededBoard(18446744073709551615ull, 5, 5), 2);
    EXPECT_EQ(second.seed, 0u);
    EXPECT_EQ(second.source, "0");
    EXPECT_EQ(second.grid, dealBoard(0, 5, 5).grid);
}

TEST(RoundBoard, ALayoutIsPlayedAgainAsItIs) {
    Grid grid;
    for (Cell c : {Cell{1, 1}, Cell{5, 5}, Cell{6, 5}, Cell{19, 11}}) grid.set(c, 8);
    grid.set({2, 1}, 3);
    grid.set({2, 2}, 3);
    const Board first = layoutBoard(grid, "board.txt");
    EXPECT_EQ(first.pairs, 3);
    EXPECT_EQ(first.types, 2);
    EXPECT_EQ(first.seed, 0u);
    const Board again = roundBoard(first, 4);
    EXPECT_EQ(again.grid, grid);
    EXPECT_EQ(again.source, "board.txt");
    EXPECT_EQ(again.seed, 0u);
    EXPECT_EQ(again.pairs, 3);
    EXPECT_EQ(again.types, 2);
}

}  // namespace
}  // namespace practice
