#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelmora {

// An in-memory image with a size, a bit depth and addressable pixels.
// Pixel (0, 0) is the top-left one; x grows to the right, y downward.
// Every operation stays usable after any failure, on any input.
class Bitmap {
public:
    Bitmap();  // empty image (0 x 0), depth 32

    std::int16_t bitDepth() const;
    std::int32_t width() const;
    std::int32_t height() const;

    // Discards the content and makes a width x height image of that depth.
    bool create(std::int32_t width, std::int32_t height, std::int16_t depth);

    // Makes room for a width x height image, so that a later create of that
    // size allocates nothing and writes to memory already in use. The image
    // itself is unchanged.
    void reserve(std::int32_t width, std::int32_t height);

    // Replaces the content with the image encoded in bytes (a BMP file).
    // Returns false, and leaves the image as it was, when the bytes are not a
    // BMP it can read.
    bool loadFromBytes(std::span<const std::uint8_t> bytes);

    // Writes a block of pixels (colours as 0x00RRGGBB, rows from the top,
    // stride pixels apart) with its first pixel at (left, top). The part that
    // falls outside the image is left out.
    void writePixels(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height, std::int32_t stride,
                     const std::uint32_t* pixels);

    // Outside the image getPixel returns kOutsideColour and setPixel does nothing.
    std::int32_t getPixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, std::int32_t colour);

    // Fixed layout (size, depth, pixels): equal bitmaps give equal bytes and any
    // differing pixel gives different bytes.
    std::vector<std::uint8_t> exportData() const;

    static constexpr std::int32_t kOutsideColour = 0;

    // The stored pixels of row y, left to right, as getPixel reads them; empty
    // outside the image. Lets a caller copy whole runs of a row at once.
    std::span<const std::uint32_t> row(std::int32_t y) const {
        if (!contains(0, y)) return {};
        return {pixels_.data() + offsetOf(0, y), columns_};
    }

private:
    bool contains(std::int32_t x, std::int32_t y) const {
        // A negative coordinate wraps to a value far above any size.
        return static_cast<std::uint32_t>(x) < columns_ && static_cast<std::uint32_t>(y) < rows_;
    }
    std::size_t offsetOf(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * columns_ + static_cast<std::size_t>(x);
    }
    // A 24-bit image holds only the red, green and blue bytes of a colour.
    std::uint32_t storable(std::int32_t colour) const {
        const auto value = static_cast<std::uint32_t>(colour);
        return depth_ == 24 ? value & 0x00FFFFFFu : value;
    }

    // The size is kept as std::size_t on purpose: a pixel store (uint32) may
    // alias any int32 object, so int32 members would have to be re-read after
    // every setPixel; size_t ones stay in registers through a copying loop.
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    std::int16_t depth_ = 32;
    std::vector<std::uint32_t> pixels_;
};

// Pixel access is defined here so that the sampling loops of analysis inline
// it: it runs about 175,000 times per board.
inline std::int32_t Bitmap::getPixel(std::int32_t x, std::int32_t y) const {
    if (!contains(x, y)) return kOutsideColour;
    return static_cast<std::int32_t>(pixels_[offsetOf(x, y)]);
}

inline void Bitmap::setPixel(std::int32_t x, std::int32_t y, std::int32_t colour) {
    if (!contains(x, y)) return;
    pixels_[offsetOf(x, y)] = storable(colour);
}

}  // namespace pelmora
