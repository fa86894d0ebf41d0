#include "board/tile_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace pelmora {
namespace {

// A capture of noise, alpha bytes included, so that a misplaced, missed or
// unmasked byte anywhere shows.
Bitmap noise(std::int32_t width, std::int32_t height, std::int16_t depth, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bitmap image;
    image.create(width, height, depth);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) image.setPixel(x, y, static_cast<std::int32_t>(random()));
    }
    return image;
}

// The export as the rules define it: the tile cut into a Bitmap of its own.
TileBytes exportThroughABitmap(const Bitmap& image, GridPoint topLeft) {
    Bitmap tile;
    tile.create(kTileWidth, kTileHeight, image.bitDepth());
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::int32_t x = 0; x < kTileWidth; ++x) tile.setPixel(x, y, image.getPixel(topLeft.x + x, topLeft.y + y));
    }
    return tile.exportData();
}

struct Place {
    const char* name;
    GridPoint topLeft;
};

// Inside, touching each edge, reaching past each edge, and wholly outside.
const Place kPlaces[] = {
    {"inside", {7, 5}},
    {"top left corner", {0, 0}},
    {"bottom right corner", {34, 35}},
    {"past the right edge", {40, 3}},
    {"past the bottom edge", {2, 50}},
    {"past the left edge", {-5, 8}},
    {"above the top edge", {9, -29}},
    {"wholly outside", {200, 200}},
    {"far negative", {-1000, -1000}},
};

TEST(TileExport, IsTheBitmapsExportOfTheTileAndHashesAlikeFromCaptureAndBytes) {
    for (const std::int16_t depth : {std::int16_t{24}, std::int16_t{32}}) {
        const Bitmap image = noise(60, 65, depth, 7u + static_cast<std::uint32_t>(depth));
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(::testing::Message() << place.name << ", depth " << depth);
            TileBytes exported(3, 0xEE);  // leftovers of an earlier pass are replaced
            EXPECT_FALSE(exportTileAt(image, place.topLeft, exported));
            ASSERT_EQ(exported, exportThroughABitmap(image, place.topLeft));
            EXPECT_EQ(hashTileAt(image, place.topLeft), tileHash(exported));
        }
    }
}

// The comparison made while copying must see a difference in any byte of
// any pixel, and in the size and depth.
TEST(TileExport, TellsWhetherTheExportEqualsTheLikelyTile) {
    const Bitmap image = noise(60, 65, 32, 5);
    Bitmap shallow = noise(60, 65, 24, 5);
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const TileBytes same = exportThroughABitmap(image, place.topLeft);
        TileBytes out;
        EXPECT_TRUE(exportTileAt(image, place.topLeft, out, &same));
        EXPECT_EQ(out, same);
        for (std::size_t at = kTileHeaderSize; at < kTileExportSize; ++at) {
            TileBytes differing = same;
            differing[at] ^= 0x10;
            ASSERT_FALSE(exportTileAt(image, place.topLeft, out, &differing)) << "byte " << at;
            ASSERT_EQ(out, same);
        }
        TileBytes otherDepth = exportThroughABitmap(shallow, place.topLeft);
        std::copy(same.begin() + kTileHeaderSize, same.end(), otherDepth.begin() + kTileHeaderSize);
        EXPECT_FALSE(exportTileAt(image, place.topLeft, out, &otherDepth));
        TileBytes longer = same;
        longer.push_back(0);
        EXPECT_FALSE(exportTileAt(image, place.topLeft, out, &longer));
        const TileBytes none;
        EXPECT_FALSE(exportTileAt(image, place.topLeft, out, &none));
    }
}

TEST(TileExport, TheSameTileInTwoCapturesOfDifferentWidthsHashesAlike) {
    const Bitmap narrow = noise(30, 31, 32, 11);
    Bitmap wide;
    wide.create(97, 40, 32);
    for (std::int32_t y = 0; y < 31; ++y) {
        for (std::int32_t x = 0; x < 30; ++x) wide.setPixel(x + 50, y + 4, narrow.getPixel(x, y));
    }
    EXPECT_EQ(hashTileAt(narrow, {2, 1}), hashTileAt(wide, {52, 5}));
}

// A hash that missed part of a hashed row would send tiles differing only
// there to the same likely tile again and again: every byte of every pixel in
// those rows must count.
TEST(TileExport, EveryByteOfAHashedRowChangesTheHash) {
    Bitmap image = noise(kTileWidth, kTileHeight, 32, 3);
    std::set<std::uint64_t> hashes{hashTileAt(image, {0, 0})};
    std::size_t changes = 0;
    for (std::int32_t y = kFirstHashedRow; y < kTileHeight; y += kHashedRowStep) {
        for (std::int32_t x = 0; x < kTileWidth; ++x) {
            const std::int32_t original = image.getPixel(x, y);
            for (const std::uint32_t flip : {0x1u, 0x100u, 0x10000u, 0x1000000u}) {
                image.setPixel(x, y, static_cast<std::int32_t>(static_cast<std::uint32_t>(original) ^ flip));
                hashes.insert(hashTileAt(image, {0, 0}));
                ++changes;
            }
            image.setPixel(x, y, original);
        }
    }
    EXPECT_GE(changes, 4u * kTileWidth * 3);
    EXPECT_EQ(hashes.size(), 1 + changes);
}

}  // namespace
}  // namespace pelmora
