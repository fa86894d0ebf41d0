#pragma once

#include <array>
#include <cstdint>

#include "game/geometry.h"

namespace practice {

// Colours are 0x00RRGGBB, the layout of a 32-bit DIB pixel.
using Colour = std::uint32_t;

inline constexpr Colour kBackground = 0x00284A6E;  // window and gaps
inline constexpr Colour kEmptyCell = 0x00D8E4EE;   // one colour, so it compresses to almost nothing
inline constexpr Colour kSelectionFrame = 0x00FF4020;
inline constexpr Colour kPathLine = 0x00FFE14D;       // the path over a pair that is going
inline constexpr Colour kSelectionTint = 0x00FFF4D6;  // the band of a tile selected with --select-look tile
inline constexpr Colour kHoverLight = 0x00FFFFFF;     // a tile under the pointer is drawn toward it
inline constexpr Colour kBadgeFill = 0x00FFC81E;      // a marked tile's badge
inline constexpr Colour kBadgeEdge = 0x00402408;
// The panel between two boards: flat colours that are neither the empty cell
// nor the gaps, so that no cell of it looks like a board's.
inline constexpr Colour kPanelFill = 0x004A2360;
inline constexpr Colour kPanelBand = 0x00733A8F;
inline constexpr Colour kPanelFrame = 0x00F0C04A;
inline constexpr Colour kPanelText = 0x00FFF6DC;

using TilePicture = std::array<Colour, kTileWidth * kTileHeight>;  // row by row

// from moved num / den of the way toward to, channel by channel, rounded.
Colour blend(Colour from, Colour to, int num, int den);

// The picture of tile type 1..40: a gradient, a shape and the type's number,
// the same on every call and different for every type.
const TilePicture& tilePicture(int type);

// The back every tile shows while the board is face-down: one picture for
// all types, a lattice on a dark ground that is like no tile's picture and
// not the empty cell.
const TilePicture& backPicture();

}  // namespace practice
