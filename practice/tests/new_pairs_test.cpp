// New pairs dropped on a board in play: on empty cells, of types the board
// has, every one removable at once with all of them in place, as many as
// asked while there is room, and the same for the same seed.
#include <gtest/gtest.h>

#include <set>

#include "game/deal.h"
#include "game/new_pairs.h"

namespace practice {
namespace {

struct NewPairsCase {
    std::string name;
    int dealt = 104;  // pairs of the deal (seed 81)
    int removed = 0;  // of them, the last placed, taken off before
    int count = 1;    // new pairs asked for
    Edge edge = Edge::Inside;
    int fewest = 0;  // pairs placed, at least
    int most = 0;    // and at most
};

void PrintTo(const NewPairsCase& c, std::ostream* out) { *out << c.name; }

Grid boardInPlay(int dealt, int removed) {
    const Deal deal = dealBoard(81, dealt, 35);
    Grid grid = deal.grid;
    for (int i = 0; i < removed; ++i) {
        const Pair& pair = deal.placed[deal.placed.size() - 1 - static_cast<std::size_t>(i)];
        grid.set(pair.a, 0);
        grid.set(pair.b, 0);
    }
    return grid;
}

class NewPairs : public ::testing::TestWithParam<NewPairsCase> {};

TEST_P(NewPairs, LieOnEmptyCellsAndAreAllRemovableAtOnce) {
    const NewPairsCase& c = GetParam();
    const Grid grid = boardInPlay(c.dealt, c.removed);
    std::set<int> typesOnBoard;
    forEachCell([&](Cell cell) {
        if (!grid.isEmpty(cell)) typesOnBoard.insert(grid.at(cell));
    });
    const auto pairs = chooseNewPairs(grid, c.count, c.edge, 7);
    EXPECT_GE(static_cast<int>(pairs.size()), c.fewest);
    EXPECT_LE(static_cast<int>(pairs.size()), c.most);
    Grid after = grid;
    for (const NewPair& pair : pairs) {
        for (Cell cell : {pair.a, pair.b}) {
            EXPECT_TRUE(Grid::contains(cell));
            EXPECT_TRUE(after.isEmpty(cell)) << cell.x << "," << cell.y << ": an empty cell, and only once";
            after.set(cell, pair.type);
        }
        EXPECT_TRUE(typesOnBoard.contains(pair.type)) << "type " << pair.type;
    }
    for (const NewPair& pair : pairs)
        EXPECT_TRUE(canJoin(after, pair.a, pair.b, c.edge))
            << pair.a.x << "," << pair.a.y << " - " << pair.b.x << "," << pair.b.y << " with every new pair placed";
    EXPECT_EQ(chooseNewPairs(grid, c.count, c.edge, 7), pairs) << "the same seed, the same pairs";
}

INSTANTIATE_TEST_SUITE_P(Boards, NewPairs,
                         ::testing::Values(NewPairsCase{"OneAfterTheFirstPairs", 104, 2, 1, Edge::Inside, 1, 1},
                                           NewPairsCase{"EightNearTheEnd", 104, 98, 8, Edge::Inside, 8, 8},
                                           NewPairsCase{"ThreeMidGame", 104, 40, 3, Edge::Inside, 3, 3},
                                           NewPairsCase{"RoundTheBoard", 104, 60, 10, Edge::Around, 10, 10},
                                           // Five empty cells: two pairs at most.
                                           NewPairsCase{"MoreThanThereIsRoomFor", 104, 2, 8, Edge::Inside, 0, 2},
                                           NewPairsCase{"NoRoomAtAll", 104, 0, 3, Edge::Inside, 0, 0},
                                           NewPairsCase{"NoTileToTakeATypeFrom", 1, 1, 3, Edge::Inside, 0, 0},
                                           NewPairsCase{"ManyOnAnAlmostEmptyBoard", 20, 19, 24, Edge::Inside, 24, 24}),
                         [](const auto& info) { return info.param.name; });

TEST(NewPairsSeed, AnotherSeedGivesOtherPairs) {
    const Grid grid = boardInPlay(104, 50);
    EXPECT_NE(chooseNewPairs(grid, 5, Edge::Inside, 7), chooseNewPairs(grid, 5, Edge::Inside, 8));
}

}  // namespace
}  // namespace practice
