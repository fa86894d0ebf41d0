/*
 * Builds a BMP in memory: 54 bytes of headers, then the pixels, with the multi-byte values going
 * through one little-endian writer.
 */
#include "game/bmp.h"

namespace practice {

namespace {

// Shifting takes the lowest byte first whatever the machine's own byte order: 2835 (0x0B13) in 4
// bytes becomes 13 0B 00 00.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Picture& picture) {
    constexpr std::uint32_t kHeaders = 14 + 40;
    // At 4 bytes a pixel, a row is already the multiple of 4 that BMP requires, so no padding is
    // counted or written. 800 x 600 gives 1,920,000 bytes.
    const auto pixelBytes = static_cast<std::uint32_t>(picture.width * picture.height * 4);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaders + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    putLittleEndian(out, kHeaders + pixelBytes, 4);  // file size
    putLittleEndian(out, 0, 4);                      // reserved
    putLittleEndian(out, kHeaders, 4);               // pixel data offset
    putLittleEndian(out, 40, 4);                     // BITMAPINFOHEADER
    putLittleEndian(out, static_cast<std::uint32_t>(picture.width), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(picture.height), 4);  // positive: bottom-up rows
    putLittleEndian(out, 1, 2);                                           // planes
    putLittleEndian(out, 32, 2);                                          // bits per pixel
    putLittleEndian(out, 0, 4);                                           // BI_RGB
    putLittleEndian(out, pixelBytes, 4);
    putLittleEndian(out, 2835, 4);  // 72 dpi
    putLittleEndian(out, 2835, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0, 4);
    // Starts at the last row because the positive height above promises bottom-up order.
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) putLittleEndian(out, picture.at(x, y), 4);
    return out;
}

}  // namespace practice
