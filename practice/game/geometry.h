#pragma once

#include <optional>

namespace practice {

// The board is 19 columns by 11 rows; cells are addressed 1-based.
inline constexpr int kColumns = 19;
inline constexpr int kRows = 11;

// The window is a borderless 800 x 600 picture.
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;

// A tile is drawn 27 x 31 pixels, on a pitch of 31 x 35 from the first corner.
inline constexpr int kTileWidth = 27;
inline constexpr int kTileHeight = 31;
inline constexpr int kPitchX = 31;
inline constexpr int kPitchY = 35;
inline constexpr int kFirstTileLeft = 14;
inline constexpr int kFirstTileTop = 185;

struct Cell {
    int x = 0;  // column, 1..19
    int y = 0;  // row, 1..11
};

inline bool operator==(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }

struct Point {
    int x = 0;
    int y = 0;
};

// Window point of the top-left pixel of the tile at cell c.
inline Point tileCorner(Cell c) {
    return {kFirstTileLeft + kPitchX * (c.x - 1), kFirstTileTop + kPitchY * (c.y - 1)};
}

// The cell whose pitch box (the tile plus the gaps right of and below it)
// contains the window point, or nothing when the point is off the board.
std::optional<Cell> cellAt(Point windowPoint);

}  // namespace practice
