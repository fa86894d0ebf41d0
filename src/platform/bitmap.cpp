#include "platform/bitmap.h"

#include <algorithm>
#include <optional>

#include "platform/bmp_decode.h"

namespace pelmora {

namespace {

bool isSupportedDepth(std::int16_t depth) { return depth == 24 || depth == 32; }

void putLittleEndian(std::uint8_t* out, std::uint32_t value, std::size_t byteCount) {
    for (std::size_t i = 0; i < byteCount; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

Bitmap::Bitmap() = default;

std::int16_t Bitmap::bitDepth() const { return depth_; }
std::int32_t Bitmap::width() const { return static_cast<std::int32_t>(columns_); }
std::int32_t Bitmap::height() const { return static_cast<std::int32_t>(rows_); }

bool Bitmap::create(std::int32_t width, std::int32_t height, std::int16_t depth) {
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    if (!isSupportedDepth(depth)) return false;
    // assign reuses the storage when it is large enough (a tile re-created for
    // every cell) and otherwise allocates before letting the old pixels go.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    columns_ = static_cast<std::size_t>(width);
    rows_ = static_cast<std::size_t>(height);
    depth_ = depth;
    return true;
}

void Bitmap::reserve(std::int32_t width, std::int32_t height) {
    if (width < 0 || height < 0 || width > kMaxImageSide || height > kMaxImageSide) return;
    const std::size_t wanted = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (pixels_.capacity() >= wanted) return;
    // Written in full once, so that every page is really there: a first
    // write to a fresh page is what a first capture would otherwise pay for.
    std::vector<std::uint32_t> storage(wanted, 0);
    storage.resize(pixels_.size());
    std::copy(pixels_.begin(), pixels_.end(), storage.begin());
    pixels_.swap(storage);
}

bool Bitmap::loadFromBytes(std::span<const std::uint8_t> bytes) {
    std::optional<DecodedImage> image = decodeBmp(bytes);
    if (!image) return false;
    pixels_.swap(image->pixels);
    columns_ = static_cast<std::size_t>(image->width);
    rows_ = static_cast<std::size_t>(image->height);
    depth_ = image->depth;
    return true;
}

void Bitmap::writePixels(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                         std::int32_t stride, const std::uint32_t* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // Clip to the image on 64 bits, so no offset can wrap.
    const std::int64_t firstX = std::max<std::int64_t>(left, 0);
    const std::int64_t firstY = std::max<std::int64_t>(top, 0);
    const std::int64_t endX =
        std::min<std::int64_t>(static_cast<std::int64_t>(left) + width, static_cast<std::int64_t>(columns_));
    const std::int64_t endY =
        std::min<std::int64_t>(static_cast<std::int64_t>(top) + height, static_cast<std::int64_t>(rows_));
    for (std::int64_t y = firstY; y < endY; ++y) {
        const std::uint32_t* source = pixels + (y - top) * stride + (firstX - left);
        std::uint32_t* target = pixels_.data() + y * static_cast<std::int64_t>(columns_) + firstX;
        for (std::int64_t x = firstX; x < endX; ++x)
            *target++ = storable(static_cast<std::int32_t>(*source++ & 0x00FFFFFFu));
    }
}

std::vector<std::uint8_t> Bitmap::exportData() const {
    // width (int32), height (int32), depth (int16), then every pixel as
    // 4 bytes, row by row from the top; all little-endian.
    constexpr std::size_t kHeaderSize = 10;
    std::vector<std::uint8_t> out(kHeaderSize + pixels_.size() * 4);
    std::uint8_t* cursor = out.data();
    putLittleEndian(cursor, static_cast<std::uint32_t>(columns_), 4);
    putLittleEndian(cursor + 4, static_cast<std::uint32_t>(rows_), 4);
    putLittleEndian(cursor + 8, static_cast<std::uint16_t>(depth_), 2);
    cursor += kHeaderSize;
    const std::uint32_t mask = depth_ == 24 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    for (const std::uint32_t pixel : pixels_) {
        putLittleEndian(cursor, pixel & mask, 4);
        cursor += 4;
    }
    return out;
}

}  // namespace pelmora
