/*
 * Judges a picture flat by its zlib-compressed length and files the verdict under the picture's
 * hash.
 */
#include "run/flat_pictures.h"

#include "board/analysis.h"
#include "board/tile_export.h"

namespace pelmora {

bool FlatPictures::isFlat(const TileBytes& picture) {
    std::vector<std::pair<TileBytes, bool>>& sameHash = known_[tileHash(picture)];
    // Different pictures may share a hash, so only equal bytes reuse a verdict.
    for (const auto& [known, flat] : sameHash) {
        if (known == picture) return flat;
    }
    const bool flat = zlibCompressedLength(picture) < kBlankThreshold;
    sameHash.emplace_back(picture, flat);
    return flat;
}

}  // namespace pelmora
