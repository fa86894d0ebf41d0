#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/tile_bytes.h"

namespace pelmora {

// Position of one cell: x is the column (1 = leftmost), y the row (1 = top).
struct GridPoint {
    std::int32_t x;
    std::int32_t y;
};

inline bool operator==(GridPoint a, GridPoint b) { return a.x == b.x && a.y == b.y; }

inline constexpr std::int32_t kBoardColumns = 19;
inline constexpr std::int32_t kBoardRows = 11;
inline constexpr std::int32_t kCellCount = kBoardColumns * kBoardRows;  // 209

// 1-based index of the cell at (x, y), counting row by row from the top left.
// The row length is a constant of the rule, not read from any Board.
inline std::int32_t cellIndex(std::int32_t x, std::int32_t y) { return (y - 1) * kBoardColumns + x; }
inline std::int32_t cellIndex(GridPoint p) { return cellIndex(p.x, p.y); }

// The cell at a 1-based index, looked up rather than divided out: passes
// over the board turn indices into points in their inner loops.
inline constexpr std::array<GridPoint, kCellCount + 1> kCellPoints = [] {
    std::array<GridPoint, kCellCount + 1> points{};
    for (std::int32_t index = 1; index <= kCellCount; ++index) {
        points[static_cast<std::size_t>(index)] = {(index - 1) % kBoardColumns + 1, (index - 1) / kBoardColumns + 1};
    }
    return points;
}();
inline GridPoint pointOf(std::int32_t index) { return kCellPoints[static_cast<std::size_t>(index)]; }

// Type numbers from kUnreadTileTypes on mark a tile whose picture could not
// be read through what is drawn over it: a tile for the paths, of a type of
// its own (one number per cell), so it never pairs and no rule that counts
// the pictures of a type counts it.
inline constexpr std::int32_t kUnreadTileTypes = 1 << 24;
inline bool isUnreadTile(std::int32_t typeId) { return typeId >= kUnreadTileTypes; }
inline std::int32_t unreadTileType(std::int32_t index) { return kUnreadTileTypes + index; }

struct Cell {
    std::int32_t typeId = 0;  // 0 = empty
    TileBytes image;          // the tile sampled here by the last analysis
};

// The model of the playing field: 19 x 11 cells stored row by row.
// Every pass over it goes rows 1..11 outside, columns 1..19 inside, which is
// ascending cellIndex; "earlier" and "later" always mean that order.
class Board {
public:
    Board() = default;

    std::int32_t columns() const { return kBoardColumns; }
    std::int32_t rows() const { return kBoardRows; }
    std::int32_t cellCount() const { return kCellCount; }

    // index is 1-based; anything outside 1..209 is a programming error that
    // stops the program.
    Cell& cell(std::int32_t index) {
        checkIndex(index);
        return cells_[static_cast<std::size_t>(index - 1)];
    }
    const Cell& cell(std::int32_t index) const {
        checkIndex(index);
        return cells_[static_cast<std::size_t>(index - 1)];
    }

    Cell& at(GridPoint p) { return cell(cellIndex(p.x, p.y)); }
    const Cell& at(GridPoint p) const { return cell(cellIndex(p.x, p.y)); }

    bool isEmpty(std::int32_t x, std::int32_t y) const { return cell(cellIndex(x, y)).typeId == 0; }

private:
    static void checkIndex(std::int32_t index) {
        if (index < 1 || index > kCellCount) [[unlikely]]
            stopOnBadIndex(index);
    }
    [[noreturn]] static void stopOnBadIndex(std::int32_t index);

    std::array<Cell, kCellCount> cells_{};
};

// Ordered list of grid points, appended one at a time.
using PointList = std::vector<GridPoint>;

}  // namespace pelmora
