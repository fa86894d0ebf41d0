#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/tile_bytes.h"

namespace pelmora {

// Reading a tile through what a game draws over part of it: a selection
// frame, a tint, a badge, a path line, the pointer's highlight.
//
// Two pictures are compared by how many of their pixels differ (a pixel is
// equal only when all its bytes are). A picture P is read as the reference
// picture R when fewer of its pixels differ from R than the reader's limit.
// The limit is below half of the reference set's smallest distance between
// two of its pictures, so no picture can be that close to two of them: if
// d(P, R) < D/2 and d(R, S) >= D, then d(P, S) >= D - d(P, R) > D/2. Whatever
// is drawn over a tile, it is read as that tile or as nothing, never as
// another tile, as long as the drawing covers fewer pixels than the limit.
// The limit never reaches half the tile either: a picture is read as a tile
// only when most of its pixels are that tile's.

inline constexpr std::int32_t kTilePixelCount = kTileWidth * kTileHeight;  // 780

// Pixels in which two exports differ, counted up to `enough` (the count
// stops there: callers only ask whether it is below a limit). Exports of
// other sizes differ in every pixel.
std::int32_t differingPixels(const TileBytes& a, const TileBytes& b, std::int32_t enough = kTilePixelCount);

// The most pixels a drawing may cover for a picture still to be read as a
// tile, for pictures at least `smallestDistance` pixels apart.
std::int32_t drawnOverLimit(std::int32_t smallestDistance);

// A set of reference pictures, each with a name (a type number; 0 may stand
// for the empty cell), that reads pictures through drawings.
class PictureReader {
public:
    // The pictures must outlive the reader and stay unchanged. Pictures
    // equal to one already added are not added again.
    void add(std::int32_t name, const TileBytes& picture);

    // The name of the one reference picture that `picture` is read as, or
    // nothing when it is close to none.
    std::optional<std::int32_t> read(const TileBytes& picture) const;

    // The limit in force: fewer differing pixels than this read as a match.
    std::int32_t limit() const;
    // The smallest distance between two reference pictures of different
    // names (kTilePixelCount with fewer than two).
    std::int32_t smallestDistance() const;

private:
    struct Reference {
        std::int32_t name;
        const TileBytes* picture;
    };
    void settle() const;

    std::vector<Reference> references_;
    mutable bool settled_ = true;
    mutable std::int32_t smallestDistance_ = kTilePixelCount;
};

}  // namespace pelmora
