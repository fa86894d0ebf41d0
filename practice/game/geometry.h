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
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of window pixels: left and top included, width and height long.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }   // first column past the rectangle
    int bottom() const { return top + height; }  // first row past the rectangle
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The pixels that a and b share (empty when they do not meet).
Rect intersection(Rect a, Rect b);

// Window point of the top-left pixel of the tile at cell c.
inline Point tileCorner(Cell c) { return {kFirstTileLeft + kPitchX * (c.x - 1), kFirstTileTop + kPitchY * (c.y - 1)}; }

// The centre of the tile at c, where a path drawn through c runs. Cells of
// the ring around the board (column 0 or 20, row 0 or 12) have one too.
inline Point tileCentre(Cell c) {
    const Point corner = tileCorner(c);
    return {corner.x + kTileWidth / 2, corner.y + kTileHeight / 2};
}

inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// A rectangle moved by an offset.
inline Rect moved(Rect r, Point by) { return {r.left + by.x, r.top + by.y, r.width, r.height}; }

// The cell whose pitch box (the tile plus the gaps right of and below it)
// contains the window point p, or nothing when the point is off the board.
std::optional<Cell> cellAt(Point p);

}  // namespace practice
