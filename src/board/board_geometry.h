#pragma once

#include <cstdint>

#include "board/board.h"
#include "platform/desktop.h"

namespace pelmora {

// Where the board lies in the game window's own image, measured from the
// window's top-left corner: the tiles are read from x 14 to 598 and y 185 to
// 565. Right and bottom are one past the last pixel.
inline constexpr WindowRect kBoardArea{14, 185, 599, 566};

// Where a cell is clicked in the game window's own image. Rows are 34 px
// apart here while the tiles sit 35 px apart, so the click drifts up through
// the tile from row 1 to row 11 yet stays inside it.
inline constexpr std::int32_t clickOffsetX(GridPoint p) { return p.x * 31 + 13 - 15; }
inline constexpr std::int32_t clickOffsetY(GridPoint p) { return p.y * 34 + 180 - 17; }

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
ScreenPoint clickPointOf(GridPoint p, const WindowView& view);

// The screen pixels covered by an area of the window's own image.
WindowRect screenAreaOf(const WindowRect& imageArea, const WindowView& view);

}  // namespace pelmora
