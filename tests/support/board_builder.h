#pragma once

#include <initializer_list>

#include "board/board.h"

namespace pelmora::testing {

// A board whose listed cells hold a tile of the given type; all others empty.
inline Board boardWithTiles(std::initializer_list<GridPoint> tiles, std::int32_t typeId = 1) {
    Board board;
    for (GridPoint p : tiles) board.at(p).typeId = typeId;
    return board;
}

// Rows of 19 numbers, top row first: the typeIds of the whole board.
inline Board boardFromRows(const std::int32_t (&rows)[kBoardRows][kBoardColumns]) {
    Board board;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) board.at({x, y}).typeId = rows[y - 1][x - 1];
    }
    return board;
}

}  // namespace pelmora::testing
