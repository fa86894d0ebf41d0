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
// picture R when fewer of its pixels differ from R than R's limit, which is
// below half the distance n(R) from R to the nearest reference of another
// name. No picture can be that close to two references R and S: then
// d(R, S) <= d(P, R) + d(P, S) < (n(R) + n(S)) / 2 <= d(R, S), since d(R, S)
// is at least n(R) and at least n(S). Whatever is drawn over a tile, it is
// read as that tile or as nothing, never as another tile, as long as the
// drawing covers fewer pixels than the limit. The limit never reaches half
// the tile either: a picture is read as a tile only when most of its pixels
// are that tile's.

inline constexpr std::int32_t kTilePixelCount = kTileWidth * kTileHeight;  // 780

// Pixels in which two exports differ, counted up to `enough` (the count
// stops there: callers only ask whether it is below a limit). Exports of
// other sizes differ in every pixel.
std::int32_t differingPixels(const TileBytes& a, const TileBytes& b, std::int32_t enough = kTilePixelCount);

// Fewer pixels than this may differ for a picture to be read as a
// reference whose nearest reference of another name is `nearestDistance`
// pixels away.
std::int32_t drawnOverLimit(std::int32_t nearestDistance);

// A set of reference pictures, each with a name (a type number; 0 may stand
// for the empty cell), that reads pictures through drawings.
class PictureReader {
public:
    // The pictures must outlive the reader and stay unchanged. A picture
    // equal to one already added under the same name is not added again.
    void add(std::int32_t name, const TileBytes& picture);

    // The name of the one reference picture that `picture` is read as, or
    // nothing when it is close to none.
    std::optional<std::int32_t> read(const TileBytes& picture) const;

    // The smallest of the references' limits: a drawing over fewer pixels
    // than this is read through over any of them.
    std::int32_t limit() const;
    // The smallest distance between two reference pictures of different
    // names (kTilePixelCount with fewer than two).
    std::int32_t smallestDistance() const;

private:
    struct Reference {
        std::int32_t name = 0;
        const TileBytes* picture = nullptr;
        std::int32_t nearest = kTilePixelCount;  // to a reference of another name
    };
    void settle() const;

    mutable std::vector<Reference> references_;
    mutable bool settled_ = true;
};

}  // namespace pelmora
