// The window picture as Pelmora sees it: tiles at the board geometry, empty
// cells that compress to almost nothing, tile pictures that do not, and a
// selection frame that never touches a tile.
#include <gtest/gtest.h>
#include <zlib.h>

#include "game/render.h"

namespace practice {
namespace {

// What Pelmora compares and compresses for a cell: the top-left 26 x 30
// pixels of the tile, 4 bytes each, after a small size header, compressed
// by zlib at its fastest level.
std::vector<std::uint8_t> tileExport(const Picture& picture, Cell c) {
    const Point corner = tileCorner(c);
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(26, 4);
    put(30, 4);
    put(32, 2);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 26; ++x) put(picture.at(corner.x + x, corner.y + y), 4);
    return bytes;
}

std::size_t compressedLength(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> out(size);
    EXPECT_EQ(compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED), Z_OK);
    return size;
}

// All 40 types in the first two rows, the rest of the board empty.
Grid everyType() {
    Grid grid;
    for (int type = 1; type <= 40; ++type) grid.set({(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}, type);
    return grid;
}

Cell cellOfType(int type) { return {(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}; }

TEST(TilePictures, EveryTypeCompressesFarAboveTheBlankThresholdAndTheEmptyCellFarBelow) {
    const Picture picture = renderWindow(everyType(), std::nullopt);
    for (int type = 1; type <= 40; ++type)
        EXPECT_GE(compressedLength(tileExport(picture, cellOfType(type))), 200u) << "type " << type;
    EXPECT_LT(compressedLength(tileExport(picture, {10, 10})), 80u);
}

TEST(TilePictures, EveryTypeLooksDifferentWhereACaptureSamples) {
    const Picture picture = renderWindow(everyType(), std::nullopt);
    std::vector<std::vector<std::uint8_t>> exports{tileExport(picture, {10, 10})};  // the empty cell first
    for (int type = 1; type <= 40; ++type) exports.push_back(tileExport(picture, cellOfType(type)));
    for (std::size_t i = 0; i < exports.size(); ++i)
        for (std::size_t j = i + 1; j < exports.size(); ++j)
            EXPECT_FALSE(exports[i] == exports[j]) << "types " << i << " and " << j;
}

// The back every tile shows while the board is face-down: one picture, not
// taken for an empty cell, and not for any tile.
TEST(BackPicture, IsLikeNoTileAndNotTheEmptyCell) {
    const Grid grid = everyType();
    const Picture faces = renderWindow(grid, std::nullopt);
    const Picture backs = renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, {}, {}, {}, true});
    const auto back = tileExport(backs, cellOfType(1));
    EXPECT_GE(compressedLength(back), 200u);
    EXPECT_NE(back, tileExport(faces, {10, 10})) << "the empty cell";
    for (int type = 1; type <= 40; ++type) {
        EXPECT_EQ(tileExport(backs, cellOfType(type)), back) << "type " << type << ": one back for all";
        const auto face = tileExport(faces, cellOfType(type));
        int same = 0;
        for (std::size_t i = 10; i + 4 <= face.size(); i += 4)
            same += std::equal(face.begin() + static_cast<long>(i), face.begin() + static_cast<long>(i) + 4,
                               back.begin() + static_cast<long>(i));
        EXPECT_LT(same * 10, 26 * 30) << "type " << type << ": the back shares " << same << " pixels with it";
    }
    EXPECT_EQ(tileExport(backs, {10, 10}), tileExport(faces, {10, 10})) << "an empty cell stays empty";
}

TEST(TilePictures, TwinsLookTheSameWhereverTheyStand) {
    Grid grid;
    grid.set({1, 1}, 17);
    grid.set({19, 11}, 17);
    const Picture picture = renderWindow(grid, std::nullopt);
    EXPECT_EQ(tileExport(picture, {1, 1}), tileExport(picture, {19, 11}));
}

bool sameTileArea(const Picture& a, const Picture& b, Cell c) {
    const Point corner = tileCorner(c);
    for (int y = corner.y; y < corner.y + kTileHeight; ++y)
        for (int x = corner.x; x < corner.x + kTileWidth; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

TEST(WindowPicture, SelectionFrameIsDrawnInTheGapsOnly) {
    const Grid grid = everyType();
    const Picture plain = renderWindow(grid, std::nullopt);
    for (Cell selected : {Cell{1, 1}, Cell{10, 2}, Cell{19, 11}}) {
        const Picture framed = renderWindow(grid, selected);
        forEachCell([&](Cell c) { EXPECT_TRUE(sameTileArea(plain, framed, c)) << c.x << "," << c.y; });
        const Point corner = tileCorner(selected);
        EXPECT_EQ(framed.at(corner.x - 1, corner.y + 10), kSelectionFrame);
        EXPECT_EQ(framed.at(corner.x + kTileWidth, corner.y + 10), kSelectionFrame);
        EXPECT_EQ(framed.at(corner.x + 10, corner.y - 2), kSelectionFrame);
        EXPECT_EQ(framed.at(corner.x + 10, corner.y + kTileHeight + 1), kSelectionFrame);
        EXPECT_EQ(plain.at(corner.x - 1, corner.y + 10), kBackground);
    }
}

TEST(WindowPicture, AFadingPairShowsBothTilesWithItsPathOverTheCells) {
    Grid grid;
    grid.set({2, 1}, 2);  // the pair (1, 1) - (3, 1) went round it through row 2
    const std::vector<FadingPair> fading{{{1, 1}, {3, 1}, 1, {{1, 1}, {1, 2}, {3, 2}, {3, 1}}, 0}};
    const Picture picture = renderWindow(Scene{grid, std::nullopt, fading});
    Grid whole = grid;
    whole.set({1, 1}, 1);
    whole.set({3, 1}, 1);
    const Picture before = renderWindow(whole, std::nullopt);
    EXPECT_TRUE(sameTileArea(picture, before, {2, 1}));
    for (Cell end : {Cell{1, 1}, Cell{3, 1}}) {
        const Point corner = tileCorner(end);
        EXPECT_EQ(picture.at(corner.x, corner.y), before.at(corner.x, corner.y)) << "the tile is still there";
        EXPECT_EQ(picture.at(tileCentre(end).x, tileCentre(end).y), kPathLine);
    }
    for (Cell on : {Cell{1, 2}, Cell{2, 2}, Cell{3, 2}}) {
        EXPECT_EQ(picture.at(tileCentre(on).x, tileCentre(on).y), kPathLine) << on.x << "," << on.y;
        EXPECT_EQ(picture.at(tileCentre(on).x, tileCentre(on).y + 2), kEmptyCell) << "three pixels wide";
    }
    EXPECT_EQ(picture.at(tileCentre({1, 1}).x, tileCorner({1, 2}).y - 2), kPathLine) << "over the gap";
    EXPECT_EQ(picture.at(tileCentre({2, 3}).x, tileCentre({2, 3}).y), kEmptyCell);
}

TEST(WindowPicture, APathRoundTheBoardIsCutAtThePictureEdge) {
    const std::vector<FadingPair> fading{{{1, 3}, {1, 5}, 4, {{1, 3}, {0, 3}, {0, 5}, {1, 5}}, 0}};
    const Picture picture = renderWindow(Scene{Grid{}, std::nullopt, fading});
    // Column 0's centre lies left of the picture: only the legs into the
    // board show, from the left edge on.
    EXPECT_LT(tileCentre({0, 3}).x + 1, 0);
    for (Cell end : {Cell{1, 3}, Cell{1, 5}}) {
        EXPECT_EQ(picture.at(0, tileCentre(end).y), kPathLine);
        EXPECT_EQ(picture.at(tileCentre(end).x, tileCentre(end).y), kPathLine);
    }
    EXPECT_EQ(picture.at(0, tileCentre({1, 4}).y), kBackground);
}

TEST(WindowPicture, TilesSitAtTheBoardGeometryOnTheBackground) {
    const Picture picture = renderWindow(everyType(), std::nullopt);
    EXPECT_NE(kEmptyCell, kBackground);
    forEachCell([&](Cell c) {
        const Point corner = tileCorner(c);
        // The pixels just outside the 27 x 31 area, on all four sides, are gaps.
        EXPECT_EQ(picture.at(corner.x - 1, corner.y), kBackground);
        EXPECT_EQ(picture.at(corner.x, corner.y - 1), kBackground);
        EXPECT_EQ(picture.at(corner.x + kTileWidth, corner.y + kTileHeight - 1), kBackground);
        EXPECT_EQ(picture.at(corner.x + kTileWidth - 1, corner.y + kTileHeight), kBackground);
        EXPECT_NE(picture.at(corner.x, corner.y), kBackground);
        EXPECT_NE(picture.at(corner.x + kTileWidth - 1, corner.y + kTileHeight - 1), kBackground);
    });
    const Point last = tileCorner({19, 11});
    EXPECT_EQ(last.x + kTileWidth - 1, 598);
    EXPECT_EQ(last.y + kTileHeight - 1, 565);
}

}  // namespace
}  // namespace practice
