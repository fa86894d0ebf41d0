#include "board/picture_likeness.h"

#include <gtest/gtest.h>

#include <cstring>

#include "synthetic_capture.h"

namespace pelmora {
namespace {

using testing::makeTile;

TileBytes picture(std::int32_t kind) { return makeTile(kind).exportData(); }

// Paints `count` pixels of an export, in reading order from `first`, with a
// colour no synthetic picture uses.
TileBytes drawnOver(TileBytes bytes, std::int32_t first, std::int32_t count) {
    const std::uint32_t ink = 0x00FF00FFu;
    for (std::int32_t i = first; i < first + count; ++i) {
        std::memcpy(bytes.data() + kTileHeaderSize + 4 * static_cast<std::size_t>(i), &ink, 4);
    }
    return bytes;
}

// Makes picture `to` agree with `from` in the first `count` pixels.
TileBytes sharing(const TileBytes& from, TileBytes to, std::int32_t count) {
    std::memcpy(to.data() + kTileHeaderSize, from.data() + kTileHeaderSize, 4 * static_cast<std::size_t>(count));
    return to;
}

TEST(DifferingPixels, CountsPixelsNotBytesAndStopsAtEnough) {
    const TileBytes a = picture(3);
    EXPECT_EQ(differingPixels(a, a), 0);
    EXPECT_EQ(differingPixels(a, drawnOver(a, 100, 37)), 37);
    EXPECT_EQ(differingPixels(a, drawnOver(a, 0, 700), 50), 50);
    EXPECT_EQ(differingPixels(a, TileBytes{}), kTilePixelCount);
}

TEST(DrawnOverLimit, BelowHalfTheDistanceAndHalfTheTile) {
    struct Case {
        std::int32_t distance, limit;
    } cases[] = {{780, 390}, {700, 350}, {101, 51}, {100, 50}, {2, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(drawnOverLimit(c.distance), c.limit) << c.distance;
}

// A drawing of any size up to the limit is read as the tile under it, and
// never as another: a picture is at most one reference's neighbour.
class PictureReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::int32_t kind = 1; kind <= 6; ++kind) pictures_.push_back(picture(kind));
        for (std::int32_t kind = 1; kind <= 6; ++kind) reader_.add(kind, pictures_[static_cast<std::size_t>(kind - 1)]);
    }
    std::vector<TileBytes> pictures_;
    PictureReader reader_;
};

TEST_F(PictureReaderTest, ReadsATileThroughAnyDrawingBelowTheLimit) {
    ASSERT_EQ(reader_.limit(), kTilePixelCount / 2);
    for (std::int32_t kind = 1; kind <= 6; ++kind) {
        const TileBytes& clean = pictures_[static_cast<std::size_t>(kind - 1)];
        for (std::int32_t first : {0, 200, 389}) {
            EXPECT_EQ(reader_.read(drawnOver(clean, first, reader_.limit() - 1)), kind) << kind << " from " << first;
        }
        EXPECT_EQ(reader_.read(drawnOver(clean, 0, reader_.limit())), std::nullopt) << kind;
        EXPECT_EQ(reader_.read(clean), kind);
    }
}

TEST_F(PictureReaderTest, TilesThatShareMuchOfTheirPictureLowerTheLimit) {
    // Kind 7 shares 600 of its 780 pixels with kind 1: only drawings under
    // 90 pixels are read, and a drawing over kind 7 that brings it nearer to
    // kind 1 reads as neither.
    const TileBytes near = sharing(pictures_[0], picture(7), 600);
    reader_.add(7, near);  // outlives the reader's use below
    ASSERT_EQ(reader_.smallestDistance(), 180);
    ASSERT_EQ(reader_.limit(), 90);
    EXPECT_EQ(reader_.read(drawnOver(near, 690, 89)), 7);
    const TileBytes halfway = sharing(pictures_[0], near, 690);  // 90 from either
    EXPECT_EQ(reader_.read(halfway), std::nullopt);
    // Each tile's limit is its own: the two close tiles do not make the
    // others harder to read.
    EXPECT_EQ(reader_.read(drawnOver(pictures_[1], 0, 380)), 2);
}

TEST_F(PictureReaderTest, PicturesOfOneNameDoNotLowerTheLimit) {
    const TileBytes marked = drawnOver(pictures_[1], 0, 10);
    reader_.add(2, marked);
    EXPECT_EQ(reader_.limit(), kTilePixelCount / 2);
    EXPECT_EQ(reader_.read(drawnOver(pictures_[1], 0, 20)), 2);
}

}  // namespace
}  // namespace pelmora
