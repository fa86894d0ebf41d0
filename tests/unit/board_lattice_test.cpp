// Finding the board where the game draws it: captures moved by every offset
// within half a pitch, synthetic and in the practice game's own art, with
// drawings over the board, nearly empty boards, and pictures that show no
// board at all.
#include "board/board_lattice.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "board/analysis.h"
#include "game/deal.h"
#include "game/render.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

// A picture of one colour the size of plain.
Bitmap flatLike(const Bitmap& plain, std::int32_t colour) {
    Bitmap flat;
    flat.create(plain.width(), plain.height(), plain.bitDepth());
    const std::vector<std::uint32_t> fill(static_cast<std::size_t>(plain.width()) * plain.height(),
                                          static_cast<std::uint32_t>(colour));
    flat.writePixels(0, 0, plain.width(), plain.height(), plain.width(), fill.data());
    return flat;
}

// The capture of a game whose whole picture is drawn offset from where it
// usually is: what leaves the window is cut, what it uncovers is background.
Bitmap moved(const Bitmap& plain, BoardOffset offset, const Bitmap& background) {
    Bitmap capture = background;
    capture.writePixels(offset.dx, offset.dy, plain.width(), plain.height(), plain.width(), plain.row(0).data());
    return capture;
}

Bitmap bitmapOf(const practice::Picture& picture) {
    Bitmap capture;
    capture.create(picture.width, picture.height, 32);
    capture.writePixels(0, 0, picture.width, picture.height, picture.width, picture.pixels.data());
    return capture;
}

std::vector<BoardOffset> everyOffset() {
    std::vector<BoardOffset> offsets;
    for (std::int32_t dy = -kSearchDown; dy <= kSearchDown; ++dy)
        for (std::int32_t dx = -kSearchAcross; dx <= kSearchAcross; ++dx) offsets.push_back({dx, dy});
    return offsets;
}

// The typeIds analysis reads from a capture at the offset the search found,
// knowing the empty cell or not.
std::vector<std::int32_t> readAt(const Bitmap& capture, const TileBytes& blank = {}) {
    BoardReading reading;
    reading.blankTile = blank;
    reading.screenImage = capture;
    reading.screenCaptured = true;
    locateBoard(reading);
    analyzeBoard(reading);
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 1; i <= kCellCount; ++i) ids.push_back(reading.board.cell(i).typeId);
    return ids;
}

std::string named(BoardOffset offset) {
    return "offset " + std::to_string(offset.dx) + "," + std::to_string(offset.dy);
}

struct ArtCase {
    const char* name;
    Bitmap plain;
    std::int32_t background;
};

std::vector<ArtCase> fullBoards() {
    const practice::Deal deal = practice::dealBoard(7, 104, 35);
    return {{"synthetic", testing::makeCapture(testing::fullLayout()), testing::kBackground},
            {"practice art", bitmapOf(practice::renderWindow(deal.grid, std::nullopt)),
             static_cast<std::int32_t>(practice::kBackground)}};
}

// Every offset in the range is found exactly, and the board read there is
// the board read from the unmoved capture: the same grid, cell for cell.
TEST(BoardLattice, FindsAFullBoardMovedByEveryOffsetInTheRangeAndReadsItAlike) {
    for (const ArtCase& art : fullBoards()) {
        SCOPED_TRACE(art.name);
        BoardReading plain;
        plain.screenImage = art.plain;
        plain.screenCaptured = true;
        analyzeBoard(plain);
        const std::vector<std::int32_t> want = readAt(art.plain);
        const Bitmap background = flatLike(art.plain, art.background);
        for (const BoardOffset offset : everyOffset()) {
            const Bitmap capture = moved(art.plain, offset, background);
            ASSERT_EQ(findBoardOffset(capture), offset) << named(offset);
            // Reading is the same at every offset but the edges of the range
            // (a board cut by the window's left edge): those are all read, of
            // the rest one in five. Learning the empty cell afresh costs a
            // compression per picture: the corners learn it, the rest read
            // with it known.
            const bool acrossEdge = std::abs(offset.dx) == kSearchAcross, downEdge = std::abs(offset.dy) == kSearchDown;
            if (!acrossEdge && !downEdge && (offset.dx + offset.dy) % 5 != 0) continue;
            ASSERT_EQ(readAt(capture, acrossEdge && downEdge ? TileBytes{} : plain.blankTile), want) << named(offset);
        }
    }
}

// What the practice game draws over a board (a selection in the gaps or on
// the tile, the pointer's highlight, badges, a pair going with its path
// across the gaps, shrinking tiles) does not move the lattice.
TEST(BoardLattice, DrawingsOverTheBoardDoNotMoveIt) {
    practice::Grid grid = practice::dealBoard(3, 104, 35).grid;
    grid.set({4, 6}, 0);
    grid.set({9, 6}, 0);
    const std::vector<practice::FadingPair> fading{
        {{4, 6}, {9, 6}, 7, {{4, 6}, {4, 5}, {9, 5}, {9, 6}}, 0, false, false, 2, 3}};
    for (const practice::SelectLook look : {practice::SelectLook::Gap, practice::SelectLook::Tile}) {
        practice::Scene scene{grid, practice::Cell{2, 2}, fading};
        scene.selectLook = look;
        scene.hovered = practice::Cell{10, 10};
        scene.marks.insert({1, 1});
        scene.marks.insert({19, 11});
        for (const BoardOffset offset : {BoardOffset{0, 0}, BoardOffset{0, 3}, BoardOffset{5, 0}, BoardOffset{-4, -7},
                                         BoardOffset{11, -13}, BoardOffset{-15, 17}}) {
            scene.boardOffset = {offset.dx, offset.dy};
            EXPECT_EQ(findBoardOffset(bitmapOf(practice::renderWindow(scene))), offset) << named(offset);
        }
    }
}

// A board nearly cleared still shows its empty cells against the gaps.
TEST(BoardLattice, FindsANearlyEmptyBoard) {
    practice::Grid grid;
    grid.set({7, 4}, 3);
    grid.set({12, 9}, 3);
    testing::CellLayout layout{};
    layout[40] = layout[150] = 5;
    const Bitmap plainArt = bitmapOf(practice::renderWindow(grid, std::nullopt));
    const Bitmap plainSynthetic = testing::makeCapture(layout);
    const Bitmap artBackground = flatLike(plainArt, static_cast<std::int32_t>(practice::kBackground));
    const Bitmap syntheticBackground = flatLike(plainSynthetic, testing::kBackground);
    for (const BoardOffset offset : everyOffset()) {
        if ((offset.dx + offset.dy) % 4 != 0) continue;  // a quarter of them: the full boards take every one
        EXPECT_EQ(findBoardOffset(moved(plainArt, offset, artBackground)), offset) << named(offset);
        EXPECT_EQ(findBoardOffset(moved(plainSynthetic, offset, syntheticBackground)), offset) << named(offset);
    }
}

// No lattice anywhere in the range: the board is taken where it is
// expected, and its analysis finds no board there, as without the search.
TEST(BoardLattice, APictureWithoutGapsLeavesTheExpectedPlace) {
    const practice::Grid grid = practice::dealBoard(5, 104, 35).grid;
    practice::Scene panel{grid, std::nullopt, {}, practice::Panel{1, 3, 104, 2}};
    panel.boardOffset = {6, -9};
    Bitmap flat;
    flat.create(800, 600, 32);
    Bitmap noise;
    noise.create(800, 600, 32);
    std::mt19937 random(3);
    for (std::int32_t y = 0; y < 600; ++y)
        for (std::int32_t x = 0; x < 800; ++x) noise.setPixel(x, y, static_cast<std::int32_t>(random() & 0xFFFFFF));
    for (const Bitmap& capture : {bitmapOf(practice::renderWindow(panel)), flat, noise}) {
        EXPECT_EQ(findBoardOffset(capture), (BoardOffset{0, 0}));
    }
}

// Captures of any size, even none, are searched without reading past them.
TEST(BoardLattice, CapturesTooSmallForTheRangeAreSearchedSafely) {
    const Bitmap full = testing::makeCapture(testing::fullLayout());
    for (const auto& [width, height] :
         {std::pair{0, 0}, std::pair{100, 600}, std::pair{800, 200}, std::pair{590, 555}}) {
        Bitmap cut;
        cut.create(width, height, 32);
        if (width > 0 && height > 0) cut.writePixels(0, 0, width, height, 800, full.row(0).data());
        const BoardOffset found = findBoardOffset(cut);
        EXPECT_LE(std::abs(found.dx), kSearchAcross);
        EXPECT_LE(std::abs(found.dy), kSearchDown);
    }
}

// A board a pixel or more beyond the range is found a pitch nearer the
// other way, where it reads as no board: that it lies just out of reach is
// told, with where it lies. Boards within the range, and pictures without
// a lattice, are never taken for one.
TEST(BoardLattice, ABoardJustBeyondTheRangeIsTold) {
    const BoardOffset beyond[] = {{16, 0}, {0, 18}, {-16, 0}, {0, -18}, {17, 5}, {-3, 19}, {16, 18}, {20, 0}};
    for (const ArtCase& art : fullBoards()) {
        SCOPED_TRACE(art.name);
        const Bitmap background = flatLike(art.plain, art.background);
        for (const BoardOffset offset : beyond) {
            const Bitmap capture = moved(art.plain, offset, background);
            const BoardOffset found = findBoardOffset(capture);
            EXPECT_EQ(boardBeyondReach(capture, found), offset) << named(offset);
            // One pixel beyond is found at the far edge, where the board may
            // read whole but a column short: that is told too.
            const bool onePixel = std::abs(offset.dx) == kSearchAcross + 1 || std::abs(offset.dy) == kSearchDown + 1;
            EXPECT_EQ(boardJustBeyondReach(capture, found), onePixel) << named(offset);
        }
        for (const BoardOffset offset :
             {BoardOffset{0, 0}, BoardOffset{15, 0}, BoardOffset{0, 17}, BoardOffset{-15, -17}, BoardOffset{7, -9}}) {
            const Bitmap capture = moved(art.plain, offset, background);
            EXPECT_EQ(boardBeyondReach(capture, findBoardOffset(capture)), std::nullopt) << named(offset);
            EXPECT_FALSE(boardJustBeyondReach(capture, findBoardOffset(capture))) << named(offset);
        }
    }
    const practice::Grid grid = practice::dealBoard(5, 104, 35).grid;
    practice::Scene panel{grid, std::nullopt, {}, practice::Panel{1, 3, 104, 2}};
    Bitmap flat;
    flat.create(800, 600, 32);
    for (const Bitmap& capture : {bitmapOf(practice::renderWindow(panel)), flat}) {
        EXPECT_EQ(boardBeyondReach(capture, findBoardOffset(capture)), std::nullopt);
    }
}

// A reading that captured nothing keeps the board where it was found.
TEST(BoardLattice, LocatingWithoutACaptureKeepsTheOffset) {
    BoardReading reading;
    reading.boardOffset = {4, -2};
    reading.screenCaptured = false;
    locateBoard(reading);
    EXPECT_EQ(reading.boardOffset, (BoardOffset{4, -2}));
}

}  // namespace
}  // namespace pelmora
