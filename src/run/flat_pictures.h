#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/tile_bytes.h"

namespace pelmora {

// Remembers which pictures compress like a flat patch, so that a picture met
// on every look is compressed once.
class FlatPictures {
public:
    bool isFlat(const TileBytes& picture);

private:
    std::unordered_map<std::uint64_t, std::vector<std::pair<TileBytes, bool>>> known_;
};

}  // namespace pelmora
