// The BMP that --save-bmp writes: a standard 32-bit bottom-up file.
#include <gtest/gtest.h>

#include "game/bmp.h"

namespace practice {
namespace {

// Goes from the last byte back to the first, so the first ends up lowest: bytes 0x20, 0x03 give
// 0x0320, which is 800.
std::uint32_t readLittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Opposite corners get different colours, so rows written top-down or mirrored would be caught.
TEST(EncodeBmp, WritesHeadersAndRowsBottomUp) {
    Picture picture;
    picture.pixels[0] = 0x00112233;                                          // top-left
    picture.pixels[static_cast<std::size_t>(599 * 800 + 799)] = 0x00445566;  // bottom-right
    const auto bmp = encodeBmp(picture);
    // 54 is the 14-byte file header plus the 40-byte info header; rows of four-byte pixels need no
    // padding.
    ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 4u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(readLittleEndian(bmp, 2, 4), bmp.size());
    EXPECT_EQ(readLittleEndian(bmp, 10, 4), 54u);
    EXPECT_EQ(readLittleEndian(bmp, 18, 4), 800u);
    EXPECT_EQ(readLittleEndian(bmp, 22, 4), 600u);
    EXPECT_EQ(readLittleEndian(bmp, 28, 2), 32u);
    EXPECT_EQ(readLittleEndian(bmp, 30, 4), 0u);
    auto pixelAt = [&](int x, int y) {
        // The picture's last row is stored first, so pixelAt(0, 0) skips 599 rows, or 479200
        // pixels.
        return readLittleEndian(bmp, 54 + static_cast<std::size_t>(((599 - y) * 800 + x) * 4), 4);
    };
    EXPECT_EQ(pixelAt(0, 0), 0x00112233u);
    EXPECT_EQ(pixelAt(799, 599), 0x00445566u);
    EXPECT_EQ(bmp[54 + static_cast<std::size_t>(599 * 800 * 4)], 0x33);  // blue byte first
    EXPECT_EQ(pixelAt(1, 0), kBackground);
}

}  // namespace
}  // namespace practice
