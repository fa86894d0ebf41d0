// --board-offset: the game drawn away from its usual place in the window, as
// another frame, caption or version of the real game puts it. The picture
// moves whole, and clicks and redrawn areas follow it.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/render.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

using test_support::clickPoint;
using test_support::FakeClock;
using test_support::LinesLog;
using test_support::smallBoard;

// The extremes of the range each way, and a few between.
const Point kOffsets[] = {{0, 0}, {0, 3}, {5, 0}, {-4, -7}, {11, -13}, {-15, 17}, {15, -17}, {-15, -17}, {15, 17}};

// The window picture of a scene drawn with offset is the plain one moved:
// what moves out of the window is cut, what it uncovers is background.
void expectMovedPicture(const Picture& plain, const Picture& moved, Point offset) {
    for (int y = 0; y < moved.height; ++y)
        for (int x = 0; x < moved.width; ++x) {
            const int fromX = x - offset.x, fromY = y - offset.y;
            const bool inside = fromX >= 0 && fromY >= 0 && fromX < plain.width && fromY < plain.height;
            const Colour want = inside ? plain.at(fromX, fromY) : kBackground;
            if (moved.at(x, y) != want) {
                ADD_FAILURE() << "pixel " << x << "," << y << " with offset " << offset.x << "," << offset.y;
                return;
            }
        }
}

TEST(BoardOffset, MovesTheWholePictureTilesSelectionPathsAndPanel) {
    const Deal deal = dealBoard(11, 104, 35);
    const std::vector<FadingPair> fading{{{1, 1}, {1, 3}, 5, {{1, 1}, {1, 3}}, 0}};
    Grid board = deal.grid;
    board.set({1, 1}, 0);
    board.set({1, 3}, 0);
    for (const Point offset : kOffsets) {
        Scene scene{board, Cell{19, 11}, fading};
        scene.marks.insert({4, 4});
        const Picture plain = renderWindow(scene);
        scene.boardOffset = offset;
        expectMovedPicture(plain, renderWindow(scene), offset);

        Scene panel{board, std::nullopt, {}, Panel{1, 2, 104, 1}};
        const Picture plainPanel = renderWindow(panel);
        panel.boardOffset = offset;
        expectMovedPicture(plainPanel, renderWindow(panel), offset);
    }
}

class BoardOffsetTable : public ::testing::Test {
protected:
    Table makeTable(Point offset) {
        Disturbances d;
        d.boardOffset = offset;
        return Table(Game(smallBoard(), Edge::Inside), d, log, clock);
    }
    static Point movedBy(Point p, Point offset) { return {p.x + offset.x, p.y + offset.y}; }

    FakeClock clock;
    LinesLog log;
};

// A click hits the cell drawn under it; the log keeps the window point; the
// areas a change returns are where the window shows them, and redrawing
// only those gives the picture drawn whole.
TEST_F(BoardOffsetTable, ClicksHitTheTilesWhereTheyAreDrawnAndRedrawThere) {
    for (const Point offset : kOffsets) {
        SCOPED_TRACE(::testing::Message() << "offset " << offset.x << "," << offset.y);
        log.lines.clear();
        Table table = makeTable(offset);
        Picture picture = renderWindow(table.scene());
        const Point first = movedBy(clickPoint({1, 1}), offset);
        const std::vector<Rect> selected = table.click(first);
        EXPECT_EQ(selected, std::vector<Rect>{moved(cellArea({1, 1}), offset)});
        for (const Rect& area : selected) redrawArea(picture, table.scene(), area);
        EXPECT_EQ(picture.pixels, renderWindow(table.scene()).pixels);

        const std::vector<Rect> removed = table.click(movedBy(clickPoint({3, 1}), offset));
        for (const Rect& area : removed) redrawArea(picture, table.scene(), area);
        EXPECT_EQ(picture.pixels, renderWindow(table.scene()).pixels);
        EXPECT_TRUE(table.game().grid().isEmpty({1, 1}));
        EXPECT_EQ(log.lines.at(0),
                  "0.000 click " + std::to_string(first.x) + " " + std::to_string(first.y) + " 1 1 select");
    }
}

// The game's own geometry is the board's: a point left of and above tile
// (1, 1) by the offset misses, on either side of the range.
TEST_F(BoardOffsetTable, APointOffTheMovedBoardMisses) {
    for (const Point offset : {Point{15, 17}, Point{-15, -17}}) {
        Table table = makeTable(offset);
        const Point corner = movedBy(tileCorner({1, 1}), offset);
        table.click({corner.x - 3, corner.y + 5});
        table.click({corner.x + 5, corner.y - 3});
        EXPECT_FALSE(table.game().selected());
        table.click({corner.x, corner.y});
        EXPECT_EQ(table.game().selected(), (Cell{1, 1}));
    }
}

TEST_F(BoardOffsetTable, HoverFollowsTheMovedBoard) {
    const Point offset{-4, -7};
    Disturbances d;
    d.boardOffset = offset;
    d.hover = true;
    Table table(Game(smallBoard(), Edge::Inside), d, log, clock);
    EXPECT_EQ(table.hover(movedBy(clickPoint({3, 1}), offset)), std::vector<Rect>{moved(cellArea({3, 1}), offset)});
    EXPECT_EQ(table.scene().hovered, (Cell{3, 1}));
}

}  // namespace
}  // namespace practice
