#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace pelmora {

// The image as a BMP file a picture viewer opens and Bitmap::loadFromBytes
// reads back: BITMAPFILEHEADER, BITMAPINFOHEADER, 32 bits a pixel, rows
// from the bottom, the fourth byte of each pixel zero.
std::vector<std::uint8_t> encodeBmp32(const Bitmap& image);

}  // namespace pelmora
