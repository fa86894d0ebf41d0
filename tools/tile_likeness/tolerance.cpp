/*
 * Measures how much can be drawn over tiles before the reader stops reading them as themselves.
 * Each picture is exported and read, the outcome is counted, and its pixel difference from the
 * untouched export updates the extremes. A tile's index is also its export's index and its name in
 * the reader, so all three must keep the same order.
 */
#include "tolerance.h"

#include <algorithm>

namespace tile_likeness {

namespace {

enum class Reading { kItself, kNothing, kAnother };

Reading readingOf(const TilePixels& drawnOver, std::int32_t name, const pelmora::PictureReader& reader) {
    const auto read = reader.read(exportOf(drawnOver));
    if (!read) return Reading::kNothing;
    return *read == name ? Reading::kItself : Reading::kAnother;
}

// Tallies one picture; returns whether it was read as its own tile.
bool tally(Reading reading, Tolerance& tolerance) {
    switch (reading) {
        case Reading::kItself: ++tolerance.readAsItself; return true;
        case Reading::kNothing: ++tolerance.readAsNothing; return false;
        default: ++tolerance.readAsAnother; return false;
    }
}

// How close the pictures came to the limit, from below and from above.
void noteDiffering(const TilePixels& drawnOver, const pelmora::TileBytes& original, Reading reading,
                   Tolerance& tolerance) {
    const int differing = pelmora::differingPixels(exportOf(drawnOver), original);
    // A picture read as another tile moves neither extreme.
    if (reading == Reading::kItself) tolerance.mostDifferingRead = std::max(tolerance.mostDifferingRead, differing);
    // Zero means none noted yet, so the first unread picture sets the value and later ones can
    // only lower it.
    if (reading == Reading::kNothing &&
        (tolerance.fewestDifferingUnread == 0 || differing < tolerance.fewestDifferingUnread))
        tolerance.fewestDifferingUnread = differing;
}

}  // namespace

Tolerance toleranceOf(const Drawing& drawing, const std::vector<NamedTile>& tiles,
                      const std::vector<pelmora::TileBytes>& exports, const pelmora::PictureReader& reader) {
    Tolerance tolerance;
    // Stays false once any size fails: if sizes 1, 2 and 4 pass but 3 does not, the result is 2.
    bool everyTileSoFar = true;
    for (int size = 1; size <= drawing.largestSize; ++size) {
        bool everyTile = true;
        for (int variant = 0; variant < drawing.variants; ++variant) {
            for (std::size_t i = 0; i < tiles.size(); ++i) {
                // A fresh copy each time, so drawings do not pile up on one tile.
                TilePixels drawnOver = tiles[i].pixels;
                drawing.draw(drawnOver, size, variant);
                const Reading reading = readingOf(drawnOver, static_cast<std::int32_t>(i), reader);
                // No early exit on a failure, since the counts and extremes cover every size.
                if (!tally(reading, tolerance)) everyTile = false;
                noteDiffering(drawnOver, exports[i], reading, tolerance);
            }
        }
        everyTileSoFar = everyTileSoFar && everyTile;
        if (everyTileSoFar) {
            tolerance.largestReadSize = size;
            tolerance.largestReadCovers = drawing.coveredPixels(size);
        }
    }
    return tolerance;
}

Tolerance toleranceOfPictures(const std::vector<NamedTile>& drawnOver, const std::vector<NamedTile>& tiles,
                              const std::vector<pelmora::TileBytes>& exports, const pelmora::PictureReader& reader) {
    Tolerance tolerance;
    bool everyTile = true;
    for (const NamedTile& picture : drawnOver) {
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].name != picture.name) continue;
            const Reading reading = readingOf(picture.pixels, static_cast<std::int32_t>(i), reader);
            if (!tally(reading, tolerance)) everyTile = false;
            noteDiffering(picture.pixels, exports[i], reading, tolerance);
        }
    }
    // Pictures have no size here, so 1 stands for no matched picture misread, which also holds
    // when no name matched; the covered pixels stay 0.
    tolerance.largestReadSize = everyTile ? 1 : 0;
    return tolerance;
}

}  // namespace tile_likeness
