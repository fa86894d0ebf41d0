#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tile_pixels.h"

namespace tile_likeness {

// How far apart the distinct tiles of a set are: differing pixels of every
// pair of two different tiles.
struct Distances {
    int pairs = 0;
    std::int32_t smallest = 0;
    std::int32_t firstPercentile = 0;  // nearest rank
    std::int32_t median = 0;
    std::string closestPair;  // "a and b"
    // Each tile's distance to its nearest other tile: the median over the
    // tiles, and the largest.
    std::int32_t medianNearest = 0;
    std::int32_t largestNearest = 0;
};

Distances distancesOf(const std::vector<NamedTile>& tiles, const std::vector<pelmora::TileBytes>& exports);

}  // namespace tile_likeness
