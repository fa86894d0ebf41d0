#pragma once

#include <cstdint>

#include "board/board.h"
#include "platform/desktop.h"

namespace pelmora {

// Where the board is expected in the game window's own image, measured from
// the window's top-left corner: the tiles are read from x 14 to 598 and y
// 185 to 565. Right and bottom are one past the last pixel.
inline constexpr WindowRect kBoardArea{14, 185, 599, 566};

// The tiles sit on a pitch of 31 x 35 pixels; each is drawn 27 x 31, of
// which analysis reads the first 26 x 30 (kTileWidth x kTileHeight).
inline constexpr std::int32_t kPitchX = 31;
inline constexpr std::int32_t kPitchY = 35;
inline constexpr std::int32_t kDrawnTileWidth = 27;
inline constexpr std::int32_t kDrawnTileHeight = 31;

// How far the board was found from where it is expected: the window's
// frame, caption or the game's version can put it elsewhere in the window's
// rectangle. Positive is right and down.
struct BoardOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    bool isZero() const { return dx == 0 && dy == 0; }
    friend bool operator==(const BoardOffset&, const BoardOffset&) = default;
};

// The board is looked for up to half a pitch away each way: one pitch
// further would be the same lattice with the columns or rows counted wrong.
inline constexpr std::int32_t kSearchAcross = kPitchX / 2;  // 15
inline constexpr std::int32_t kSearchDown = kPitchY / 2;    // 17

// What a capture copies: the board area widened by the search, cut to the
// window's image (a board 15 px left begins one pixel left of the window).
inline constexpr WindowRect kCaptureArea{0, kBoardArea.top - kSearchDown, kBoardArea.right + kSearchAcross,
                                         kBoardArea.bottom + kSearchDown};

// The board area of a board found at offset, cut to the window's image.
WindowRect boardAreaAt(BoardOffset offset);

// Top-left pixel of the tile of column x, row y as the game draws it.
inline GridPoint tileCorner(std::int32_t x, std::int32_t y, BoardOffset offset = {}) {
    return {kBoardArea.left + offset.dx + kPitchX * (x - 1), kBoardArea.top + offset.dy + kPitchY * (y - 1)};
}

// Top-left source pixel from which analysis reads the tile of column x, row
// y: its corner, except that a board whose first column begins left of the
// window is read from one pixel in (a tile is drawn one pixel wider than it
// is read), so that every column is read alike.
inline GridPoint tileOrigin(std::int32_t x, std::int32_t y, BoardOffset offset = {}) {
    const GridPoint corner = tileCorner(x, y, offset);
    return {corner.x - (kBoardArea.left + offset.dx < 0 ? kBoardArea.left + offset.dx : 0), corner.y};
}

// Where a cell is clicked in the game window's own image: the middle of the
// tile as drawn, 13 px from its left and right edges and 15 px from its top
// and bottom, in every row. (The old fixed numbers, rows 34 px apart on
// tiles 35 px apart, drifted from 12 px below a tile's top in row 1 to 2 px
// in row 11, so a board 3 px lower lost its bottom row.)
inline GridPoint clickOffset(GridPoint p, BoardOffset offset = {}) {
    const GridPoint corner = tileCorner(p.x, p.y, offset);
    return {corner.x + kDrawnTileWidth / 2, corner.y + kDrawnTileHeight / 2};
}

// How many screen pixels one pixel of the window's own image takes, as a
// ratio of two DPIs (screen over window).
struct ImageScale {
    std::int32_t screenDpi = 96;
    std::int32_t windowDpi = 96;

    bool isOne() const { return screenDpi == windowDpi; }
};

ImageScale imageScaleOf(const WindowView& view);

// The screen pixel that shows the centre of the image pixel at offset from
// the window's corner (exact integer arithmetic; offset itself at scale one).
std::int32_t screenOffset(std::int32_t imageOffset, ImageScale scale);

// The screen point at which a click on cell p lands on the window's image.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
ScreenPoint clickPointOf(GridPoint p, const WindowView& view, BoardOffset offset = {});

// The screen pixels covered by an area of the window's own image.
WindowRect screenAreaOf(const WindowRect& imageArea, const WindowView& view);

}  // namespace pelmora
