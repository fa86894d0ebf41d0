#pragma once

#include <string>
#include <vector>

#include "tile_pixels.h"

namespace tile_likeness {

// The practice game's 40 tile pictures, each as the 26 x 30 area that
// Pelmora samples of the 27 x 31 tile the game draws (its top-left part).
std::vector<NamedTile> practiceTiles();

// Every .ppm (binary P6, 8 bits a channel) and .bmp file of a folder, named
// by file name, in name order. Each must already be 26 x 30: scaling is the
// renderer's business, as it is a game's. Throws std::runtime_error, saying
// which file, on a file it cannot use.
std::vector<NamedTile> folderTiles(const std::string& folder);

}  // namespace tile_likeness
