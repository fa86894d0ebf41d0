/*
 * Turns a tile's pixels into the bytes Pelmora compares, and lightens single colours channel by
 * channel.
 */
#include "tile_pixels.h"

#include <cmath>

#include "platform/bitmap.h"

namespace tile_likeness {

pelmora::TileBytes exportOf(const TilePixels& tile) {
    // Through Bitmap, so that the bytes are exactly those a capture's tile has.
    pelmora::Bitmap bitmap;
    bitmap.create(kWidth, kHeight, 32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bitmap.setPixel(x, y, static_cast<std::int32_t>(tile.at(x, y)));
    return bitmap.exportData();
}

// Share must lie within 0 to 1, or a channel leaves its 8 bits and spoils its neighbour. Channel
// 100 at share 0.5 gives 177.5, rounded to 178.
Colour lightened(Colour colour, double share) {
    Colour result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double channel = static_cast<double>((colour >> shift) & 0xFF);
        const auto moved = static_cast<Colour>(std::lround(channel + (255.0 - channel) * share));
        result |= moved << shift;
    }
    return result;
}

}  // namespace tile_likeness
