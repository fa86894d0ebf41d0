// Placeholder so that the tree links; the real image facility replaces it.
#include "platform/bitmap.h"

namespace pelmora {

Bitmap::Bitmap() = default;
std::int16_t Bitmap::bitDepth() const { return depth_; }
std::int32_t Bitmap::width() const { return width_; }
std::int32_t Bitmap::height() const { return height_; }
bool Bitmap::create(std::int32_t width, std::int32_t height, std::int16_t depth) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    width_ = width;
    height_ = height;
    depth_ = depth;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return true;
}
bool Bitmap::loadFromBytes(std::span<const std::uint8_t>) { return false; }
std::int32_t Bitmap::getPixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsideColour;
    return static_cast<std::int32_t>(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]);
}
void Bitmap::setPixel(std::int32_t x, std::int32_t y, std::int32_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(colour);
}
TileBytes Bitmap::exportData() const { return {}; }

}  // namespace pelmora
