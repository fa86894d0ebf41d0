#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tile_pixels.h"

namespace tile_likeness {

// Something a game draws over part of a tile, in sizes 1..largestSize (a
// drawing of one size only has largestSize 1) and in `variants` places or
// shapes per size (four corners, four directions, several random draws).
struct Drawing {
    std::string name;
    std::string sizeUnit;  // what a size counts, for the report; empty for one size only
    int largestSize = 1;
    int variants = 1;
    // Pixels the drawing covers at a size (the largest of its variants).
    std::function<int(int size)> coveredPixels;
    std::function<void(TilePixels& tile, int size, int variant)> draw;
};

// The drawings measured, as games of this kind draw them over a tile.
std::vector<Drawing> gameDrawings();

// The colours they use: the practice game's selection frame and path line,
// and a badge colour of its own.
inline constexpr Colour kFrameColour = 0x00FF4020;
inline constexpr Colour kPathColour = 0x00FFE14D;
inline constexpr Colour kBadgeColour = 0x00D42A2A;

}  // namespace tile_likeness
