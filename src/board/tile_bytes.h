#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora {

// The exported bytes of one tile picture. Tiles are compared only by these
// bytes: equal means same length and same bytes, and two empty ones are equal,
// which is exactly std::vector's operator==.
using TileBytes = std::vector<std::uint8_t>;

// Size of a tile image; its source area in the capture is one column and
// one row larger, and that extra column and row are never stored.
inline constexpr std::int32_t kTileWidth = 26;
inline constexpr std::int32_t kTileHeight = 30;

// A tile's export is Bitmap::exportData's layout: width (int32), height
// (int32), depth (int16), then 4 bytes per pixel, row by row, little-endian.
inline constexpr std::size_t kTileHeaderSize = 10;
inline constexpr std::size_t kTileRowSize = 4 * static_cast<std::size_t>(kTileWidth);
inline constexpr std::size_t kTileExportSize = kTileHeaderSize + kTileRowSize * kTileHeight;

}  // namespace pelmora
