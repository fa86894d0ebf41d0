#pragma once

#include <array>
#include <cstdint>

#include "game/geometry.h"

namespace practice {

// Colours are 0x00RRGGBB, the layout of a 32-bit DIB pixel.
using Colour = std::uint32_t;

inline constexpr Colour kBackground = 0x00284A6E;   // window and gaps
inline constexpr Colour kEmptyCell = 0x00D8E4EE;    // one colour, so it compresses to almost nothing
inline constexpr Colour kSelectionFrame = 0x00FF4020;
inline constexpr Colour kPathLine = 0x00FFE14D;       // the path over a pair that is going

using TilePicture = std::array<Colour, kTileWidth * kTileHeight>;  // row by row

// The picture of tile type 1..40: a gradient, a shape and the type's number,
// the same on every call and different for every type.
const TilePicture& tilePicture(int type);

}  // namespace practice
