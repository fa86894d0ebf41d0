#pragma once

#include <vector>

#include "board/picture_likeness.h"
#include "drawings.h"

namespace tile_likeness {

// How one drawing, in every size and place, reads over every tile of a set.
struct Tolerance {
    // The largest size at which, with every smaller size too, every tile is
    // still read as itself (0: not even the smallest); and the pixels it covers.
    int largestReadSize = 0;
    int largestReadCovers = 0;
    // Over all sizes, places and tiles: pictures read as the tile drawn
    // over, as nothing, and as another tile (which must never happen).
    int readAsItself = 0;
    int readAsNothing = 0;
    int readAsAnother = 0;
    // The most differing pixels among pictures read as their own tile, and
    // the fewest among pictures read as nothing (0: no such picture).
    int mostDifferingRead = 0;
    int fewestDifferingUnread = 0;
};

// The reader holds the set's exports, named by their index in `tiles`.
Tolerance toleranceOf(const Drawing& drawing, const std::vector<NamedTile>& tiles,
                      const std::vector<pelmora::TileBytes>& exports, const pelmora::PictureReader& reader);

// How pictures drawn elsewhere (a tile set's own look of a selected tile,
// say) read: each is a drawing over the tile of the same name in `tiles`.
// Pictures whose name is no tile's are left out.
Tolerance toleranceOfPictures(const std::vector<NamedTile>& drawnOver, const std::vector<NamedTile>& tiles,
                              const std::vector<pelmora::TileBytes>& exports, const pelmora::PictureReader& reader);

}  // namespace tile_likeness
