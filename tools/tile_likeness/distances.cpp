/*
 * Takes each unordered pair of exports once and condenses the pixel distances into the figures of
 * Distances. The two vectors run in parallel: tiles only supplies the names for the indices found
 * in exports. Fewer than two exports make no pair, and the result is then all zeros.
 */
#include "distances.h"

#include <algorithm>
#include <cmath>

#include "board/picture_likeness.h"

namespace tile_likeness {

namespace {

// The list must be sorted and not empty. For 780 values a share of 0.01 gives ceil(7.8) = 8, the
// eighth smallest, at index 7.
std::int32_t nearestRank(const std::vector<std::int32_t>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

Distances distancesOf(const std::vector<NamedTile>& tiles, const std::vector<pelmora::TileBytes>& exports) {
    Distances result;
    std::vector<std::int32_t> all;
    std::vector<std::int32_t> nearest(exports.size(), pelmora::kTilePixelCount);
    // One above a tile's pixel count, so the first pair compared already sets closestPair.
    result.smallest = pelmora::kTilePixelCount + 1;
    for (std::size_t i = 0; i < exports.size(); ++i) {
        for (std::size_t j = i + 1; j < exports.size(); ++j) {
            const std::int32_t distance = pelmora::differingPixels(exports[i], exports[j]);
            all.push_back(distance);
            nearest[i] = std::min(nearest[i], distance);
            nearest[j] = std::min(nearest[j], distance);
            if (distance < result.smallest) {
                result.smallest = distance;
                result.closestPair = tiles[i].name + " and " + tiles[j].name;
            }
        }
    }
    if (all.empty()) return {};
    std::sort(all.begin(), all.end());
    result.pairs = static_cast<int>(all.size());
    result.firstPercentile = nearestRank(all, 0.01);
    result.median = nearestRank(all, 0.5);
    std::sort(nearest.begin(), nearest.end());
    result.medianNearest = nearestRank(nearest, 0.5);
    result.largestNearest = nearest.back();
    return result;
}

}  // namespace tile_likeness
