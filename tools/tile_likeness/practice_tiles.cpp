/*
 * Copies the practice game's tile pictures of types 1 to 40 into named tiles, without the last
 * column and row.
 */
#include "game/pictures.h"
#include "tile_sets.h"

namespace tile_likeness {

std::vector<NamedTile> practiceTiles() {
    static_assert(practice::kTileWidth == kWidth + 1 && practice::kTileHeight == kHeight + 1,
                  "the capture samples the game's tile less its last column and row");
    std::vector<NamedTile> tiles;
    for (int type = 1; type <= 40; ++type) {
        const practice::TilePicture& picture = practice::tilePicture(type);
        NamedTile tile{"type " + std::to_string(type), {}};
        // Picture rows are 27 pixels long, one more than a tile's, so x 0, y 1 is element 27.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                tile.pixels.at(x, y) = picture[static_cast<std::size_t>(y * practice::kTileWidth + x)];
        tiles.push_back(tile);
    }
    return tiles;
}

}  // namespace tile_likeness
