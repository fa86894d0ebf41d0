// Clicks: where they land and what they do to the board and the selection.
#include <gtest/gtest.h>

#include "game/game.h"

namespace practice {
namespace {

// The point Pelmora clicks for a cell, relative to the window.
Point pelmoraClickPoint(Cell c) { return {31 * c.x - 2, 34 * c.y + 163}; }

// The click points step 34 pixels a row while the rows are 35 apart, so the point climbs within
// the tile: 12 pixels below the corner in row 1 (197 against 185), only 2 in row 11 (537 against
// 535). Across, it stays 15 pixels from the left in every column.
TEST(CellAt, EveryPointThatPelmoraClicksHitsItsCell) {
    forEachCell([](Cell c) {
        const auto hit = cellAt(pelmoraClickPoint(c));
        // Leaves only the lambda, for this cell, so that the dereference below never meets an
        // empty result.
        ASSERT_TRUE(hit);
        EXPECT_EQ(*hit, c);
    });
}

// cell is empty where the point must miss the board.
struct HitCase {
    Point point;
    std::optional<Cell> cell;
};

// GoogleTest finds this by its name and prints the case with it when a test fails.
void PrintTo(const HitCase& c, std::ostream* out) {
    *out << "point " << c.point.x << "," << c.point.y << " -> ";
    if (c.cell) *out << "cell " << c.cell->x << "," << c.cell->y;
    else *out << "no cell";
}

class CellAtTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(CellAtTable, UsesThePitchBoxFromTheTileCorner) {
    const auto [point, cell] = GetParam();
    EXPECT_EQ(cellAt(point), cell) << point.x << "," << point.y;
}

// A box is 31 x 35 pixels from the tile corner. Cell (1, 1) spans x 14 to 44 and y 185 to 219;
// column 19 starts at 14 + 18 * 31 = 572 and row 11 at 185 + 10 * 35 = 535, so the last point that
// hits is (602, 569).
INSTANTIATE_TEST_SUITE_P(
    Edges, CellAtTable,
    ::testing::Values(HitCase{{14, 185}, Cell{1, 1}}, HitCase{{13, 185}, std::nullopt},
                      HitCase{{14, 184}, std::nullopt},
                      HitCase{{44, 219}, Cell{1, 1}},  // the gap right of and below a tile is still its box
                      HitCase{{45, 219}, Cell{2, 1}}, HitCase{{44, 220}, Cell{1, 2}}, HitCase{{572, 535}, Cell{19, 11}},
                      HitCase{{602, 569}, Cell{19, 11}}, HitCase{{603, 569}, std::nullopt},
                      HitCase{{602, 570}, std::nullopt}, HitCase{{0, 0}, std::nullopt},
                      HitCase{{-20, 200}, std::nullopt}, HitCase{{799, 599}, std::nullopt}));

class GameClicks : public ::testing::Test {
protected:
    // Type 1 at (1, 1) and (3, 1) with type 2 between them; type 3 at (5, 5)
    // shut in by type 4 tiles, with its twin at (10, 10).
    static Grid board() {
        // Ten tiles: two each of types 1, 2 and 3, four of type 4. Every type is even in number,
        // so the board can be cleared completely.
        Grid grid;
        grid.set({1, 1}, 1);
        grid.set({2, 1}, 2);
        grid.set({3, 1}, 1);
        grid.set({19, 11}, 2);
        grid.set({5, 5}, 3);
        grid.set({10, 10}, 3);
        for (Cell c : {Cell{4, 5}, Cell{6, 5}, Cell{5, 4}, Cell{5, 6}}) grid.set(c, 4);
        return grid;
    }

    // Clicks through the point and not the cell, so the hit test takes part in every test below.
    ClickResult click(Cell c) { return game.click(pelmoraClickPoint(c)); }

    // GoogleTest builds a new fixture for each test, so removals do not carry over.
    Game game{board(), Edge::Inside};
};

TEST_F(GameClicks, FirstClickSelectsAndAClickOnTheSelectedTileDeselects) {
    EXPECT_EQ(click({1, 1}).outcome, Outcome::Select);
    EXPECT_EQ(game.selected(), (Cell{1, 1}));
    EXPECT_EQ(click({1, 1}).outcome, Outcome::Deselect);
    EXPECT_FALSE(game.selected());
}

// Type 2 at (2, 1) blocks the straight line, so the pair joins with two turns through the empty
// row 2.
TEST_F(GameClicks, AJoinablePairOfOneTypeIsRemoved) {
    click({1, 1});
    const ClickResult result = click({3, 1});
    EXPECT_EQ(result.outcome, Outcome::Remove);
    EXPECT_EQ(result.cell, (Cell{3, 1}));
    EXPECT_FALSE(result.cleared);
    EXPECT_TRUE(game.grid().isEmpty({1, 1}));
    EXPECT_TRUE(game.grid().isEmpty({3, 1}));
    EXPECT_FALSE(game.selected());
}

// A rejected click needs no deselecting first: the tile just clicked takes the selection over and
// the board keeps all its tiles.
TEST_F(GameClicks, AnyOtherSecondClickBecomesTheSelection) {
    click({1, 1});
    EXPECT_EQ(click({2, 1}).outcome, Outcome::Reject);  // another type
    EXPECT_EQ(game.selected(), (Cell{2, 1}));
    click({5, 5});
    EXPECT_EQ(game.selected(), (Cell{5, 5}));
    EXPECT_EQ(click({10, 10}).outcome, Outcome::Reject);  // same type, no path
    EXPECT_EQ(game.selected(), (Cell{10, 10}));
    EXPECT_EQ(game.grid().tileCount(), board().tileCount());
}

// Off the board the result has no cell; on an empty cell it names the cell. The final click shows
// that the selection outlived both misses, since it completes the pair begun at (1, 1).
TEST_F(GameClicks, MissesOffTheBoardOrOnEmptyCellsChangeNothing) {
    click({1, 1});
    const ClickResult offBoard = game.click({700, 300});
    EXPECT_EQ(offBoard.outcome, Outcome::Miss);
    EXPECT_FALSE(offBoard.cell);
    const ClickResult emptyCell = click({8, 8});
    EXPECT_EQ(emptyCell.outcome, Outcome::Miss);
    EXPECT_EQ(emptyCell.cell, (Cell{8, 8}));
    EXPECT_EQ(game.selected(), (Cell{1, 1}));
    EXPECT_EQ(click({3, 1}).outcome, Outcome::Remove);
}

// The type 4 tiles have to go before (5, 5), which they shut in on all four sides.
TEST_F(GameClicks, TheLastPairReportsCleared) {
    click({1, 1});
    click({3, 1});
    click({2, 1});
    // Six tiles are still there after this second pair.
    EXPECT_FALSE(click({19, 11}).cleared);
    for (Cell c : {Cell{4, 5}, Cell{6, 5}, Cell{5, 4}, Cell{5, 6}}) click(c);  // two pairs of type 4
    click({5, 5});
    const ClickResult last = click({10, 10});
    EXPECT_EQ(last.outcome, Outcome::Remove);
    EXPECT_TRUE(last.cleared);
    EXPECT_EQ(game.grid().tileCount(), 0);
}

// The type 9 tiles close off (1, 1) and (3, 1) to the side and below, so the only way between them
// leads over the top edge of the board.
TEST(GameBorder, PairsOnAnEdgeJoinAroundTheBoardOnlyWithTheBorder) {
    Grid grid;
    for (Cell c : {Cell{2, 1}, Cell{1, 2}, Cell{2, 2}, Cell{3, 2}}) grid.set(c, 9);
    grid.set({1, 1}, 1);
    grid.set({3, 1}, 1);
    for (auto [edge, outcome] : {std::pair{Edge::Inside, Outcome::Reject}, std::pair{Edge::Around, Outcome::Remove}}) {
        Game game(grid, edge);
        game.click(pelmoraClickPoint({1, 1}));
        EXPECT_EQ(game.click(pelmoraClickPoint({3, 1})).outcome, outcome);
    }
}

}  // namespace
}  // namespace practice
