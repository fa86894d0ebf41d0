#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pelmora {

// Largest width or height a decoded image may have; bounds every allocation.
inline constexpr std::int32_t kMaxImageSide = 16384;

// A decoded image: pixels row by row from the top, each 0x00RRGGBB.
struct DecodedImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t depth = 0;  // 24 or 32, as the file stores it
    std::vector<std::uint32_t> pixels;
};

// Decodes a Windows BMP file: a BITMAPFILEHEADER followed by a
// BITMAPINFOHEADER (or the V4/V5 headers, of which only the BITMAPINFOHEADER
// fields are used), 24 or 32 bits per pixel, uncompressed (or 32-bit
// bit fields with the standard masks), bottom-up or top-down rows.
// Any other byte string, however damaged, gives nullopt.
std::optional<DecodedImage> decodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace pelmora
