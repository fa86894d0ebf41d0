/*
 * Builds a whole BMP in memory: encodeBmp allocates the zeroed buffer once, then putLe overwrites
 * header fields and pixels in place at fixed offsets.
 */
#pragma once

// Writes a Bitmap as BMP file bytes, the way a window snapshot hands them
// over: BITMAPFILEHEADER + BITMAPINFOHEADER, 24 or 32 bits per pixel.

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace pelmora::testing {

enum class RowOrder { BottomUp, TopDown };

// Stores the low byte first whatever the host's byte order: 0x1234 in 4 bytes becomes 34 12 00 00.
// It never grows out, so at + bytes must not pass out.size().
inline void putLe(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Offsets of the header fields, for tests that damage them.
namespace bmp_field {
inline constexpr std::size_t kFileSize = 2, kPixelOffset = 10, kInfoSize = 14, kWidth = 18, kHeight = 22, kPlanes = 26,
                             kBits = 28, kCompression = 30, kHeadersEnd = 54;
}

inline std::vector<std::uint8_t> encodeBmp(const Bitmap& image, int bitsPerPixel = 32,
                                           RowOrder order = RowOrder::BottomUp) {
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    const std::size_t bytesPerPixel = static_cast<std::size_t>(bitsPerPixel) / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, so stride is
    // 16.
    const std::size_t stride = (width * bytesPerPixel + 3) / 4 * 4;
    // The zero fill also supplies the row padding and the fields not written below, such as
    // compression 0, meaning uncompressed.
    std::vector<std::uint8_t> out(bmp_field::kHeadersEnd + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    putLe(out, bmp_field::kFileSize, static_cast<std::uint32_t>(out.size()), 4);
    putLe(out, bmp_field::kPixelOffset, bmp_field::kHeadersEnd, 4);
    putLe(out, bmp_field::kInfoSize, 40, 4);
    putLe(out, bmp_field::kWidth, static_cast<std::uint32_t>(width), 4);
    const auto rows = static_cast<std::int32_t>(height);
    // A negative height marks top-down rows; -2 is stored as FE FF FF FF.
    putLe(out, bmp_field::kHeight, static_cast<std::uint32_t>(order == RowOrder::TopDown ? -rows : rows), 4);
    putLe(out, bmp_field::kPlanes, 1, 2);
    putLe(out, bmp_field::kBits, static_cast<std::uint32_t>(bitsPerPixel), 2);
    for (std::size_t y = 0; y < height; ++y) {
        // Bottom-up files start with the image's last row: at height 3, y = 0 goes to file row 2.
        const std::size_t fileRow = order == RowOrder::TopDown ? y : height - 1 - y;
        std::size_t at = bmp_field::kHeadersEnd + fileRow * stride;
        for (std::size_t x = 0; x < width; ++x, at += bytesPerPixel) {
            const auto colour =
                static_cast<std::uint32_t>(image.getPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)));
            // The lowest byte lands first, where BMP keeps blue; 24 bits drop the top byte.
            putLe(out, at, colour, static_cast<int>(bytesPerPixel));
        }
    }
    return out;
}

}  // namespace pelmora::testing
