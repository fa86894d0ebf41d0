/*
 * Builds the whole file in one zeroed buffer of final size: headers first, then each pixel at a
 * computed offset. Header fields left unwritten therefore read as 0, and writing numbers byte by
 * byte keeps the result independent of the host's byte order.
 */
#include "platform/bmp_encode.h"

#include <cstddef>

namespace pelmora {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;

void putLittleEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Needs out at its full size already, since both size fields come from out.size(): a 2x2 image
// gives 70 for the file and 70 - 54 = 16 for the pixels.
void writeHeaders(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height) {
    out[0] = 'B';
    out[1] = 'M';
    putLittleEndian(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    putLittleEndian(out, 10, kHeadersSize, 4);
    putLittleEndian(out, 14, kInfoHeaderSize, 4);
    putLittleEndian(out, 18, static_cast<std::uint32_t>(width), 4);
    putLittleEndian(out, 22, static_cast<std::uint32_t>(height), 4);
    putLittleEndian(out, 26, 1, 2);   // planes
    putLittleEndian(out, 28, 32, 2);  // bits per pixel; compression 0 = none
    putLittleEndian(out, 34, static_cast<std::uint32_t>(out.size() - kHeadersSize), 4);
    putLittleEndian(out, 38, 3780, 4);  // 96 DPI, in pixels per metre
    putLittleEndian(out, 42, 3780, 4);
}

}  // namespace

std::vector<std::uint8_t> encodeBmp32(const Bitmap& image) {
    const std::int32_t width = image.width();
    const std::int32_t height = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out(kHeadersSize + rowBytes * static_cast<std::size_t>(height), 0);
    writeHeaders(out, width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        // The positive height in the header means bottom-up rows, so y = 0 is stored last: at 54 +
        // 1 * 8 = 62 in a 2x2 image. Four-byte pixels need no row padding.
        std::size_t at = kHeadersSize + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        for (std::int32_t x = 0; x < width; ++x, at += 4) {
            // Low byte first, 0x00RRGGBB is stored as blue, green, red, zero.
            const auto colour = static_cast<std::uint32_t>(image.getPixel(x, y)) & 0x00FFFFFFu;
            putLittleEndian(out, at, colour, 4);
        }
    }
    return out;
}

}  // namespace pelmora
