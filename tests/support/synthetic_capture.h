#pragma once

// Builds synthetic 800 x 600 captures of the game window: a background, and
// at each cell's tile area either the empty-cell picture or one of many
// distinct tile pictures, as the game draws them.

#include <array>
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "platform/bitmap.h"

namespace pelmora::testing {

inline constexpr std::int32_t kCaptureWidth = 800;
inline constexpr std::int32_t kCaptureHeight = 600;
// The source area of one tile: 27 x 31 pixels, of which analysis keeps 26 x 30.
inline constexpr std::int32_t kAreaWidth = 27;
inline constexpr std::int32_t kAreaHeight = 31;

inline constexpr std::int32_t kBackground = 0x203040;
inline constexpr std::int32_t kEmptyCellColour = 0x7A5C3E;

inline std::int32_t tileLeft(std::int32_t x) { return 14 + 31 * (x - 1); }
inline std::int32_t tileTop(std::int32_t y) { return 185 + 35 * (y - 1); }

// Colour of pixel (px, py) of picture `kind` (1, 2, ...): a gradient with a
// diamond whose size and colours depend on the kind, so that every kind is
// a different picture that compresses like a real one.
inline std::int32_t pictureColour(std::int32_t kind, std::int32_t px, std::int32_t py) {
    const std::int32_t dx = px > 13 ? px - 13 : 13 - px;
    const std::int32_t dy = py > 15 ? py - 15 : 15 - py;
    const bool inDiamond = dx + dy <= 4 + kind % 9;
    const std::int32_t red = (px * 9 + kind * 37) & 0xFF;
    const std::int32_t green = (py * 8 + kind * 53) & 0xFF;
    const std::int32_t blue = inDiamond ? (kind * 71) & 0xFF : (px * py + kind) & 0xFF;
    return (red << 16) | (green << 8) | blue;
}

// 0 = empty cell, k > 0 = picture k, per cell in cellIndex order.
using CellLayout = std::array<std::int32_t, kCellCount>;

// A capture whose every cell is empty.
inline CellLayout emptyLayout() {
    CellLayout layout{};
    return layout;
}

// A board like one in play: 200 tiles of `kinds` pictures, each shown an
// even number of times as pairs are, and 9 empty cells spread over it, with
// equal pictures far apart.
inline CellLayout fullLayout(std::int32_t kinds = 35) {
    CellLayout layout{};
    std::int32_t tile = 0;
    for (std::int32_t i = 0; i < kCellCount; ++i) {
        layout[static_cast<std::size_t>(i)] = i % 23 == 22 ? 0 : 1 + tile++ % 100 % kinds;
    }
    return layout;
}

// Paints the whole 27 x 31 source area of cell (x, y) with picture `kind`
// (0 = the empty-cell picture).
inline void paintCell(Bitmap& capture, std::int32_t x, std::int32_t y, std::int32_t kind) {
    for (std::int32_t py = 0; py < kAreaHeight; ++py) {
        for (std::int32_t px = 0; px < kAreaWidth; ++px) {
            const std::int32_t colour = kind == 0 ? kEmptyCellColour : pictureColour(kind, px, py);
            capture.setPixel(tileLeft(x) + px, tileTop(y) + py, colour);
        }
    }
}

inline Bitmap makeCapture(const CellLayout& layout, std::int16_t depth = 32) {
    Bitmap capture;
    capture.create(kCaptureWidth, kCaptureHeight, depth);
    for (std::int32_t y = 0; y < kCaptureHeight; ++y) {
        for (std::int32_t x = 0; x < kCaptureWidth; ++x) capture.setPixel(x, y, kBackground);
    }
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            paintCell(capture, x, y, layout[static_cast<std::size_t>(cellIndex(x, y) - 1)]);
        }
    }
    return capture;
}

// A standalone 26 x 30 tile bitmap showing picture `kind` (0 = empty cell).
inline Bitmap makeTile(std::int32_t kind, std::int16_t depth = 32) {
    Bitmap tile;
    tile.create(26, 30, depth);
    for (std::int32_t py = 0; py < 30; ++py) {
        for (std::int32_t px = 0; px < 26; ++px) {
            tile.setPixel(px, py, kind == 0 ? kEmptyCellColour : pictureColour(kind, px, py));
        }
    }
    return tile;
}

}  // namespace pelmora::testing
