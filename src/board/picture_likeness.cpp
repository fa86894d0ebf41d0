#include "board/picture_likeness.h"

#include <algorithm>
#include <cstring>

namespace pelmora {

std::int32_t differingPixels(const TileBytes& a, const TileBytes& b, std::int32_t enough) {
    if (a.size() != kTileExportSize || b.size() != kTileExportSize) return kTilePixelCount;
    std::int32_t differing = 0;
    const std::uint8_t* pa = a.data() + kTileHeaderSize;
    const std::uint8_t* pb = b.data() + kTileHeaderSize;
    for (std::int32_t i = 0; i < kTilePixelCount; ++i, pa += 4, pb += 4) {
        std::uint32_t x;
        std::uint32_t y;
        std::memcpy(&x, pa, 4);
        std::memcpy(&y, pb, 4);
        if (x != y && ++differing >= enough) return differing;
    }
    return differing;
}

std::int32_t drawnOverLimit(std::int32_t nearestDistance) {
    // Strictly below half the distance, and strictly below half the tile.
    const std::int32_t byDistance = (nearestDistance + 1) / 2;
    return std::min(byDistance, kTilePixelCount / 2);
}

void PictureReader::add(std::int32_t name, const TileBytes& picture) {
    for (const Reference& known : references_) {
        if (known.name == name && *known.picture == picture) return;
    }
    references_.push_back({name, &picture});
    settled_ = false;
}

void PictureReader::settle() const {
    if (settled_) return;
    for (Reference& reference : references_) reference.nearest = kTilePixelCount;
    for (std::size_t i = 0; i < references_.size(); ++i) {
        Reference& a = references_[i];
        for (std::size_t j = i + 1; j < references_.size(); ++j) {
            Reference& b = references_[j];
            if (a.name == b.name) continue;
            // Counting stops at the larger of the two nearest distances so
            // far: beyond it the pair changes neither.
            const std::int32_t distance = differingPixels(*a.picture, *b.picture, std::max(a.nearest, b.nearest));
            a.nearest = std::min(a.nearest, distance);
            b.nearest = std::min(b.nearest, distance);
        }
    }
    settled_ = true;
}

std::int32_t PictureReader::smallestDistance() const {
    settle();
    std::int32_t smallest = kTilePixelCount;
    for (const Reference& reference : references_) smallest = std::min(smallest, reference.nearest);
    return smallest;
}

std::int32_t PictureReader::limit() const { return drawnOverLimit(smallestDistance()); }

std::optional<std::int32_t> PictureReader::read(const TileBytes& picture) const {
    settle();
    // Within its reference's limit, a picture matches no other (see the
    // header), so the first match is the answer.
    for (const Reference& known : references_) {
        const std::int32_t within = drawnOverLimit(known.nearest);
        if (differingPixels(picture, *known.picture, within) < within) return known.name;
    }
    return std::nullopt;
}

}  // namespace pelmora
