#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelmora {

// General-purpose lossless compression (zlib). Analysis uses only the length.
std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes);

}  // namespace pelmora
