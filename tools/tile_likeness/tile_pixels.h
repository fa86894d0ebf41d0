#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/tile_bytes.h"

namespace tile_likeness {

// The 26 x 30 pixels of a tile as Pelmora samples them, 0x00RRGGBB row by row.
inline constexpr int kWidth = pelmora::kTileWidth;
inline constexpr int kHeight = pelmora::kTileHeight;
inline constexpr int kPixelCount = kWidth * kHeight;

using Colour = std::uint32_t;

struct TilePixels {
    std::array<Colour, kPixelCount> pixels{};

    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
};

struct NamedTile {
    std::string name;
    TilePixels pixels;
};

// The export Pelmora compares (a 32-bit capture's tile).
pelmora::TileBytes exportOf(const TilePixels& tile);

// The colour moved `share` of the way toward white, rounded as a game would.
Colour lightened(Colour colour, double share);

}  // namespace tile_likeness
