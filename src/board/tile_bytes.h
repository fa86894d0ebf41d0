#pragma once

#include <cstdint>
#include <vector>

namespace pelmora {

// The exported bytes of one tile picture. Tiles are compared only by these
// bytes: equal means same length and same bytes, and two empty ones are equal,
// which is exactly std::vector's operator==.
using TileBytes = std::vector<std::uint8_t>;

}  // namespace pelmora
