// Rearranging the tiles: the same cells and types, a new arrangement that
// still clears, and the same one for the same seed.
#include <gtest/gtest.h>

#include <map>

#include "clears_backwards.h"
#include "game/random.h"
#include "game/rearrange.h"

namespace practice {
namespace {

// Makes boards in two ways, a dealt game with its last placements taken off and random cells
// filled with pairs, puts them through rearrangeTiles and compares the result with the input. The
// comparison wants the same cells filled and the same number of tiles of each type, while the
// types may change places. The returned Deal, not just its grid, then goes to
// expectClearsBackwards. The last two tests cover the seed and the board without tiles.
std::map<int, int> typeCounts(const Grid& grid) {
    std::map<int, int> counts;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) ++counts[grid.at(c)];
    });
    return counts;
}

void expectSameCellsAndTypes(const Grid& before, const Grid& after, const std::string& what) {
    // The assertion returns from the lambda only, so the other cells and the type counts below are
    // still checked after a mismatch.
    forEachCell(
        [&](Cell c) { ASSERT_EQ(before.isEmpty(c), after.isEmpty(c)) << what << " cell " << c.x << "," << c.y; });
    EXPECT_EQ(typeCounts(before), typeCounts(after)) << what;
}

// A deal part-way through: its last `removed` placements taken off again.
Grid partlyCleared(const Deal& deal, int removed) {
    Grid grid = deal.grid;
    for (int i = 0; i < removed; ++i) {
        // Counts back from the end: with 104 placements and 103 removed, the last index is 1 and
        // only placed[0] stays. A count above the number of placements would wrap the unsigned
        // index.
        const Pair& pair = deal.placed[deal.placed.size() - 1 - static_cast<std::size_t>(i)];
        grid.set(pair.a, 0);
        grid.set(pair.b, 0);
    }
    return grid;
}

TEST(RearrangeTiles, KeepsCellsAndTypesAndStillClearsAtEveryStageOfAGame) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const Deal deal = dealBoard(seed, 104, 35);
        for (int removed : {0, 1, 20, 52, 90, 102, 103}) {
            const Grid before = partlyCleared(deal, removed);
            const Deal after = rearrangeTiles(before, seed);
            const std::string what = "seed " + std::to_string(seed) + " after " + std::to_string(removed);
            expectSameCellsAndTypes(before, after.grid, what);
            expectClearsBackwards(after, what);
        }
    }
}

TEST(RearrangeTiles, StillClearsOnScatteredBoards) {
    // Layout files can hold any shape: random cells at every density.
    Random random(4242);
    for (int board = 0; board < 120; ++board) {
        Grid grid;
        const int density = 5 + random.below(95);
        std::vector<Cell> cells;
        forEachCell([&](Cell c) {
            if (random.below(100) < density) cells.push_back(c);
        });
        // An odd tile would have no partner, and the board could then never clear.
        if (cells.size() % 2) cells.pop_back();
        // Neighbours in the list share a type: cells 0 and 1 get type 1, cells 2 and 3 type 2.
        // From cell 80 the types start again at 1, so one type can have four tiles or more.
        for (std::size_t i = 0; i < cells.size(); ++i) grid.set(cells[i], static_cast<int>(i / 2 % 40) + 1);
        const Deal after = rearrangeTiles(grid, static_cast<std::uint64_t>(board));
        expectSameCellsAndTypes(grid, after.grid, "board " + std::to_string(board));
        expectClearsBackwards(after, "board " + std::to_string(board));
    }
}

TEST(RearrangeTiles, TheSameSeedGivesTheSameBoardAndAnotherSeedAnother) {
    const Grid before = partlyCleared(dealBoard(7, 104, 35), 10);
    EXPECT_EQ(rearrangeTiles(before, 7).grid, rearrangeTiles(before, 7).grid);
    EXPECT_NE(rearrangeTiles(before, 7).grid, rearrangeTiles(before, 8).grid);
    EXPECT_NE(rearrangeTiles(before, 7).grid, before);
}

TEST(RearrangeTiles, AnEmptyBoardStaysEmpty) {
    const Deal after = rearrangeTiles(Grid{}, 3);
    EXPECT_EQ(after.grid, Grid{});
    EXPECT_TRUE(after.placed.empty());
}

}  // namespace
}  // namespace practice
