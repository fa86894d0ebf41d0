/*
 * Pins down how a board is addressed: columns and rows count from 1, indexes run along a row
 * before going on to the next, and a new board has all 209 cells empty.
 */
#include "board/board.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// The index is (y - 1) * 19 + x, so (1, 2) gives 20 and (19, 11) gives 190 + 19 = 209.
TEST(CellIndex, CornersAndRowWrap) {
    struct Case {
        std::int32_t x, y, index;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{19, 1, 19}, Case{1, 2, 20}, Case{19, 11, 209}}) {
        EXPECT_EQ(cellIndex(c.x, c.y), c.index) << c.x << "," << c.y;
    }
}

TEST(CellIndex, EveryCellHasItsOwnIndexInScanOrder) {
    std::int32_t expected = 1;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) EXPECT_EQ(cellIndex(x, y), expected++);
    }
}

TEST(Board, StartsWith209EmptyCells) {
    const Board board;
    EXPECT_EQ(board.columns(), 19);
    EXPECT_EQ(board.rows(), 11);
    EXPECT_EQ(board.cellCount(), 209);
    for (std::int32_t i = 1; i <= 209; ++i) {
        EXPECT_EQ(board.cell(i).typeId, 0);
        EXPECT_TRUE(board.cell(i).image.empty());
    }
}

// The second argument is matched against what the dying process prints.
TEST(BoardDeathTest, IndexOutsideTheBoardStopsWithItsDirection) {
    Board board;
    EXPECT_DEATH(board.cell(0), "below 1");
    EXPECT_DEATH(board.cell(-5), "below 1");
    EXPECT_DEATH(board.cell(210), "above the cell count 209");
}

}  // namespace
}  // namespace pelmora
