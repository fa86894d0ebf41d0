// The path search, on hand-made boards and against a plain enumeration of
// every path of at most three segments on random boards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/path.h"
#include "game/random.h"

namespace practice {
namespace {

// All tiles get type 1, so any two of them are twins. A test that wants blockers of another type
// sets them itself.
Grid withTiles(std::initializer_list<Cell> tiles) {
    Grid grid;
    for (Cell c : tiles) grid.set(c, 1);
    return grid;
}

// One row of the table. The two flags hold the expected answer for each Edge value. Here around is
// true whenever inside is, since the ring outside the board only adds free cells.
struct PathCase {
    std::string name;
    std::vector<Cell> tiles;  // a and b are added to these
    Cell a, b;
    bool inside;  // joinable on the board alone
    bool around;  // joinable with --border
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PathCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class PathTable : public ::testing::TestWithParam<PathCase> {};

// The ends get type 1 and the obstacles type 2. Obstacles are set last, so a case must not list a
// or b among its tiles. Each question is also asked from b to a, because the answer may not depend
// on which tile is picked first.
TEST_P(PathTable, JoinsExactlyWhenAPathOfAtMostTwoCornersIsFree) {
    const PathCase& c = GetParam();
    Grid grid = withTiles({c.a, c.b});
    for (Cell t : c.tiles) grid.set(t, 2);
    EXPECT_EQ(canJoin(grid, c.a, c.b, Edge::Inside), c.inside);
    EXPECT_EQ(canJoin(grid, c.b, c.a, Edge::Inside), c.inside) << "swapped";
    EXPECT_EQ(canJoin(grid, c.a, c.b, Edge::Around), c.around);
    EXPECT_EQ(canJoin(grid, c.b, c.a, Edge::Around), c.around) << "swapped";
}

// In the border cases the direct line and the parallel line further in are both taken. For
// TopEdgeNeedsTheBorder, (2,1) blocks row 1 and row 2 is filled under both ends, which leaves only
// row 0. BothCornersTakenNeedsTwoCorners can still turn at (3,2) and (3,6). The enclosed tile has
// all four neighbours taken, so the border cannot help it. GoogleTest needs the names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Boards, PathTable,
    ::testing::Values(
        PathCase{"NeighboursInARow", {}, {3, 2}, {4, 2}, true, true},
        PathCase{"NeighboursInAColumn", {}, {3, 2}, {3, 3}, true, true},
        PathCase{"StraightAcrossEmptyCells", {}, {2, 4}, {9, 4}, true, true},
        PathCase{"BlockedStraightGoesRoundBelow", {{4, 5}}, {3, 5}, {5, 5}, true, true},
        PathCase{"BlockedBelowGoesRoundAbove", {{4, 5}, {3, 6}, {4, 6}, {5, 6}}, {3, 5}, {5, 5}, true, true},
        PathCase{"TopEdgeNeedsTheBorder", {{2, 1}, {1, 2}, {2, 2}, {3, 2}}, {1, 1}, {3, 1}, false, true},
        PathCase{"LeftEdgeNeedsTheBorder", {{1, 4}, {2, 3}, {2, 4}, {2, 5}}, {1, 3}, {1, 5}, false, true},
        PathCase{"BottomEdgeNeedsTheBorder", {{18, 11}, {17, 10}, {18, 10}, {19, 10}}, {17, 11}, {19, 11}, false, true},
        PathCase{"RightEdgeNeedsTheBorder", {{19, 5}, {18, 4}, {18, 5}, {18, 6}}, {19, 4}, {19, 6}, false, true},
        PathCase{"OneCornerFirstChoice", {}, {2, 2}, {5, 6}, true, true},
        PathCase{"OneCornerSecondChoice", {{5, 2}}, {2, 2}, {5, 6}, true, true},
        PathCase{"BothCornersTakenNeedsTwoCorners", {{5, 2}, {2, 6}}, {2, 2}, {5, 6}, true, true},
        PathCase{"OppositeCornersOfTheBoard", {}, {1, 1}, {19, 11}, true, true},
        PathCase{"TopRowBlockedGoesThroughRowTwo", {{10, 1}}, {1, 1}, {19, 1}, true, true},
        PathCase{"EnclosedTileNeverJoins", {{9, 5}, {11, 5}, {10, 4}, {10, 6}}, {10, 5}, {1, 1}, false, false}),
    [](const auto& info) { return info.param.name; });

// The corridor turns at (4,2), (4,4) and (6,4), one corner too many. Emptying (4,5) and (5,5) lets
// the path run down column 4 to row 5 and turn only at (4,2) and (4,5).
TEST(CanJoin, AZigzagCorridorWithThreeCornersDoesNotJoin) {
    // Every cell holds a tile except the corridor (3,2) (4,2) (4,3) (4,4)
    // (5,4) (6,4): right, down, right, down from (2, 2) to (6, 5).
    Grid grid;
    forEachCell([&](Cell c) { grid.set(c, 2); });
    for (Cell c : {Cell{3, 2}, Cell{4, 2}, Cell{4, 3}, Cell{4, 4}, Cell{5, 4}, Cell{6, 4}}) grid.set(c, 0);
    grid.set({2, 2}, 1);
    grid.set({6, 5}, 1);
    EXPECT_FALSE(canJoin(grid, {2, 2}, {6, 5}, Edge::Inside));
    EXPECT_FALSE(canJoin(grid, {2, 2}, {6, 5}, Edge::Around));
    grid.set({4, 5}, 0);  // opens right, down, right: two corners
    grid.set({5, 5}, 0);
    EXPECT_TRUE(canJoin(grid, {2, 2}, {6, 5}, Edge::Inside));
}

TEST(JoinPath, GivesTheEndsAndTheCorners) {
    Grid grid = withTiles({{2, 2}, {5, 6}});
    // The target (5,2) is still empty here, so joinPath does not ask for a tile at the end. A
    // straight join yields just its two ends.
    EXPECT_EQ(joinPath(grid, {2, 2}, {5, 2}, Edge::Inside), (std::vector<Cell>{{2, 2}, {5, 2}}));
    // With both single corners filled, a path needs two corners, hence four points. Several such
    // routes exist, through column 3 or 4 for instance, so only the length is checked.
    grid.set({5, 2}, 2);
    grid.set({2, 6}, 2);
    const auto twoCorners = joinPath(grid, {2, 2}, {5, 6}, Edge::Inside);
    ASSERT_TRUE(twoCorners);
    EXPECT_EQ(twoCorners->size(), 4u);
    // Here the blockers share type 1 with the ends and still block. Row 0 is the only way round
    // with two corners, so the exact points can be expected.
    const Grid edged = withTiles({{2, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {3, 1}});
    EXPECT_EQ(joinPath(edged, {1, 1}, {3, 1}, Edge::Around), (std::vector<Cell>{{1, 1}, {1, 0}, {3, 0}, {3, 1}}));
    EXPECT_FALSE(joinPath(edged, {1, 1}, {3, 1}, Edge::Inside));
}

TEST(CanJoin, ACellNeverJoinsItself) {
    const Grid grid = withTiles({{4, 4}});
    EXPECT_FALSE(canJoin(grid, {4, 4}, {4, 4}, Edge::Inside));
    EXPECT_FALSE(canJoin(grid, {4, 4}, {4, 4}, Edge::Around));
}

// Plain enumeration: a path a -> p -> q -> b whose corners p and q are any
// cells of the search area in line with a, each other and b.
bool openCell(const Grid& grid, Cell c, int margin) {
    // Margin 0 keeps to the board, margin 1 adds the ring of columns 0 and kColumns + 1 and rows 0
    // and kRows + 1.
    if (c.x < 1 - margin || c.x > kColumns + margin || c.y < 1 - margin || c.y > kRows + margin) return false;
    // Ring cells are not in the grid, so contains has to be asked before isEmpty.
    return !Grid::contains(c) || grid.isEmpty(c);
}

// Walks from one point to the other and tests each cell entered, including the last but not the
// first. The ends a and b hold tiles and are exempt. A segment of no length is clear, which lets
// referenceJoin treat straight and one-corner paths as two-corner ones. The points should be in
// line: otherwise the steps go diagonally and can miss the target.
bool segmentClear(const Grid& grid, Cell from, Cell to, Cell a, Cell b, int margin) {
    const int dx = (to.x > from.x) - (to.x < from.x), dy = (to.y > from.y) - (to.y < from.y);
    for (Cell c = from; !(c == to);) {
        c = {c.x + dx, c.y + dy};
        if (!(c == a) && !(c == b) && !openCell(grid, c, margin)) return false;
    }
    return true;
}

// Once p is chosen, q must be in line with both p and b, which leaves two candidates. For (1,1)
// and (3,1) with margin 1, p = (1,0) and q = (3,0) give the way over the top. p may equal a, and q
// may equal p or b.
bool referenceJoin(const Grid& grid, Cell a, Cell b, int margin) {
    if (a == b) return false;
    for (int px = 1 - margin; px <= kColumns + margin; ++px)
        for (int py = 1 - margin; py <= kRows + margin; ++py) {
            const Cell p{px, py};
            if (p.x != a.x && p.y != a.y) continue;
            for (Cell q : {Cell{p.x, b.y}, Cell{b.x, p.y}})
                if (segmentClear(grid, a, p, a, b, margin) && segmentClear(grid, p, q, a, b, margin) &&
                    segmentClear(grid, q, b, a, b, margin))
                    return true;
        }
    return false;
}

// A path that joinPath gives: from a to b, two to four points in line with
// each other (so at most two corners), every cell between them open.
void expectValidPath(const Grid& grid, Cell a, Cell b, int margin, const std::vector<Cell>& path) {
    // These come first because front and back need a non-empty path. A failed ASSERT leaves only
    // this helper, not the calling test.
    ASSERT_GE(path.size(), 2u);
    ASSERT_LE(path.size(), 4u);
    EXPECT_EQ(path.front(), a);
    EXPECT_EQ(path.back(), b);
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Cell from = path[i - 1], to = path[i];
        // Exactly one coordinate must match, so a repeated point fails as well as a diagonal.
        EXPECT_TRUE((from.x == to.x) != (from.y == to.y)) << "segment " << i << " is not straight";
        EXPECT_TRUE(segmentClear(grid, from, to, a, b, margin)) << "segment " << i << " crosses a tile";
        if (i >= 2) {
            // Points two apart that share a column or row mean the path ran straight on or doubled
            // back at the point between.
            EXPECT_FALSE((path[i - 2].x == to.x) || (path[i - 2].y == to.y)) << "point " << i - 1 << " is no corner";
        }
    }
}

TEST(CanJoin, AgreesWithEnumeratingEveryPathOnRandomBoards) {
    Random random(20240611);
    for (int board = 0; board < 150; ++board) {
        Grid grid;
        const int density = 35 + random.below(50);
        forEachCell([&](Cell c) { grid.set(c, random.below(100) < density ? 1 : 0); });
        for (int probe = 0; probe < 20; ++probe) {
            const Cell a{1 + random.below(kColumns), 1 + random.below(kRows)};
            const Cell b{1 + random.below(kColumns), 1 + random.below(kRows)};
            // The probed cells stay filled for later probes, so a board grows denser as it is
            // used. Both draws may hit the same cell, which must not join.
            grid.set(a, 1);
            grid.set(b, 1);
            ASSERT_EQ(canJoin(grid, a, b, Edge::Inside), referenceJoin(grid, a, b, 0))
                << "board " << board << " a (" << a.x << "," << a.y << ") b (" << b.x << "," << b.y << ")";
            ASSERT_EQ(canJoin(grid, a, b, Edge::Around), referenceJoin(grid, a, b, 1))
                << "border, board " << board << " a (" << a.x << "," << a.y << ") b (" << b.x << "," << b.y << ")";
            for (auto [edge, margin] : {std::pair{Edge::Inside, 0}, std::pair{Edge::Around, 1}}) {
                if (const auto path = joinPath(grid, a, b, edge)) expectValidPath(grid, a, b, margin, *path);
            }
        }
    }
}

TEST(JoinableFrom, MarksExactlyTheCellsThatCanJoinReaches) {
    Random random(77);
    for (int board = 0; board < 20; ++board) {
        Grid grid;
        forEachCell([&](Cell c) { grid.set(c, random.below(2)); });
        const Cell a{1 + random.below(kColumns), 1 + random.below(kRows)};
        for (Edge edge : {Edge::Inside, Edge::Around}) {
            // The result is stored row by row from index 0: with 19 columns, cell (2,3) is at 2 *
            // 19 + 1 = 39. Neither a nor b has to hold a tile here, and b also takes the value of
            // a.
            const auto joinable = joinableFrom(grid, a, edge);
            forEachCell([&](Cell b) {
                EXPECT_EQ(joinable[static_cast<std::size_t>((b.y - 1) * kColumns + (b.x - 1))],
                          canJoin(grid, a, b, edge));
            });
        }
    }
}

}  // namespace
}  // namespace practice
