#pragma once

#include <cstdint>
#include <vector>

#include "game/render.h"

namespace practice {

// The picture as a BMP file: 32 bits per pixel, uncompressed, bottom-up.
std::vector<std::uint8_t> encodeBmp(const Picture& picture);

}  // namespace practice
