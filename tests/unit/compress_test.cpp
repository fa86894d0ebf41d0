/*
 * Checks that compressBytes packs without loss into a form zlib can unpack, and that the packed
 * size tells blank tiles from pictures. One-colour tiles must come out below kBlankThreshold, and
 * gradients, shapes and the synthetic tiles at or above it. A change to the compression, to the
 * bitmap export or to the threshold can therefore break either side.
 */
#include "platform/compress.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "board/analysis.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CompressBytes, IsLossless) {
    Bytes input(5000);
    // The remainder keeps values within a byte: 15 gives 225, and 16 gives 256 % 251 = 5.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<std::uint8_t>(i * i % 251);
    const Bytes packed = compressBytes(input);
    ASSERT_FALSE(packed.empty());
    Bytes unpacked(input.size());
    // Goes in as the room available and comes back as the number of bytes written, which is why it
    // is compared afterwards.
    uLongf size = static_cast<uLongf>(unpacked.size());
    ASSERT_EQ(uncompress(unpacked.data(), &size, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    EXPECT_EQ(size, input.size());
    EXPECT_EQ(unpacked, input);
}

// The blank threshold rests on this: the export of a one-colour 26 x 30 tile
// compresses below it, whatever the colour and depth.
TEST(CompressBytes, AUniformTileCompressesBelowTheBlankThreshold) {
    for (const std::int16_t depth : {std::int16_t{24}, std::int16_t{32}}) {
        for (const std::int32_t colour : {0x000000, 0xFFFFFF, testing::kEmptyCellColour, 0x123456}) {
            Bitmap tile;
            tile.create(kTileWidth, kTileHeight, depth);
            for (std::int32_t y = 0; y < kTileHeight; ++y) {
                for (std::int32_t x = 0; x < kTileWidth; ++x) tile.setPixel(x, y, colour);
            }
            EXPECT_LT(compressBytes(tile.exportData()).size(), kBlankThreshold) << depth << " " << colour;
        }
    }
}

// Takes a plain function pointer, so the lambdas passed to it cannot capture anything.
Bitmap tileOf(std::int32_t (*colourAt)(std::int32_t x, std::int32_t y)) {
    Bitmap tile;
    tile.create(kTileWidth, kTileHeight, 32);
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::int32_t x = 0; x < kTileWidth; ++x) tile.setPixel(x, y, colourAt(x, y));
    }
    return tile;
}

TEST(CompressBytes, PictureTilesDoNot) {
    struct Picture {
        const char* name;
        std::int32_t (*colourAt)(std::int32_t, std::int32_t);
    };
    const Picture pictures[] = {
        {"horizontal gradient", [](std::int32_t x, std::int32_t) { return x * 9 << 16 | x * 5; }},
        {"vertical gradient", [](std::int32_t, std::int32_t y) { return y * 8 << 8 | 40; }},
        {"disc on a plain ground",
         [](std::int32_t x, std::int32_t y) {
             const std::int32_t dx = x - 13, dy = y - 15;
             // Inside the disc the squared distance, at most 79, is added to the blue byte: 0x20 +
             // 79 is 0x6F, so it never carries into green.
             return dx * dx + dy * dy < 80 ? 0xD02020 + (dx * dx + dy * dy) : 0xF0E0C0;
         }},
        {"shaded face",
         [](std::int32_t x, std::int32_t y) {
             const std::int32_t dx = x - 13, dy = y - 14;
             const bool eye = (x == 9 || x == 17) && y == 11;
             return eye ? 0 : (dx * dx + dy * dy < 100 ? (0xF0 - y * 3) << 16 | (0xC0 - x * 2) << 8 : 0x3060A0 + y);
         }},
    };
    for (const Picture& p : pictures) {
        // A size equal to the threshold counts as a picture, matching the strict comparison for
        // uniform tiles.
        EXPECT_GE(compressBytes(tileOf(p.colourAt).exportData()).size(), kBlankThreshold) << p.name;
    }
    for (std::int32_t kind = 1; kind <= 40; ++kind) {
        EXPECT_GE(compressBytes(testing::makeTile(kind).exportData()).size(), kBlankThreshold) << "kind " << kind;
    }
}

}  // namespace
}  // namespace pelmora
