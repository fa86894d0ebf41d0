#pragma once

#include <cstddef>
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

// The headers of every BMP that decodeBmp reads fit in this many first bytes
// (file header, a BITMAPV5HEADER, and the masks only a shorter header adds).
inline constexpr std::size_t kMaxBmpHeadersSize = 14 + 124;

// What the headers alone say of a BMP file, so that a reader can judge a file
// before it reads (or even allocates for) the pixels.
struct BmpHeaders {
    enum class Verdict {
        readable,     // decodeBmp reads it if the file holds fileSizeNeeded bytes
        notBmp,       // does not start with "BM"
        truncated,    // starts with "BM" but ends inside its own headers
        unsupported,  // a BMP, but not one decodeBmp reads (or a damaged one)
    };
    Verdict verdict = Verdict::notBmp;
    std::int32_t width = 0;
    std::int32_t height = 0;  // always positive
    std::int16_t depth = 0;
    std::uint64_t fileSizeNeeded = 0;  // the pixels' offset plus their size
    // Where the rows lie, so that a reader can fetch just the rows it needs.
    bool topDown = false;           // the first stored row is the top one
    std::uint64_t pixelOffset = 0;  // of the first stored row
    std::uint64_t rowStride = 0;    // bytes from one stored row to the next
};

// Reads the headers from the first bytes of a file (up to
// kMaxBmpHeadersSize of them, fewer when the file is shorter).
BmpHeaders readBmpHeaders(std::span<const std::uint8_t> firstBytes);

}  // namespace pelmora
