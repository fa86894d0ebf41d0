// The contest's props as the window draws them: face-down, every tile shows
// the one back (no badge; the pointer's light and the selection still drawn
// over it) and nothing else changes; dimmed, every pixel of the board area,
// and only those, at the brightness asked.
#include <gtest/gtest.h>

#include "game/render.h"

namespace practice {
namespace {

// All 40 types in the first two rows, the rest of the board empty.
Grid everyType() {
    Grid grid;
    // Types run along the rows: type 1 is at (1,1), type 20 wraps to (1,2) and type 40 lands on
    // (2,3).
    for (int type = 1; type <= 40; ++type) grid.set({(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}, type);
    return grid;
}

// Pixels are collected row by row, the order of backPicture, so the two can be compared directly.
std::vector<Colour> tileArea(const Picture& picture, Cell c) {
    const Point corner = tileCorner(c);
    std::vector<Colour> pixels;
    for (int y = corner.y; y < corner.y + kTileHeight; ++y)
        for (int x = corner.x; x < corner.x + kTileWidth; ++x) pixels.push_back(picture.at(x, y));
    return pixels;
}

// Only cells that hold a tile count. Empty cells and gaps give false, which puts them among the
// pixels that must not change.
bool inTile(int x, int y, const Grid& grid) {
    bool inside = false;
    forEachCell([&](Cell c) {
        const Point corner = tileCorner(c);
        inside = inside || (!grid.isEmpty(c) && x >= corner.x && x < corner.x + kTileWidth && y >= corner.y &&
                            y < corner.y + kTileHeight);
    });
    return inside;
}

TEST(FaceDown, EveryTileShowsTheBackAndNothingElseChanges) {
    const Grid grid = everyType();
    CellSet marks;
    marks.insert({3, 1});
    // The two scenes differ only in the last field, faceDown. Scene is filled by position, so a
    // new field placed before it would shift these values.
    const Picture faces = renderWindow(Scene{grid, Cell{5, 1}, {}, {}, SelectLook::Gap, {}, marks});
    const Picture backs = renderWindow(Scene{grid, Cell{5, 1}, {}, {}, SelectLook::Gap, {}, marks, {}, true});
    std::vector<Colour> back(backPicture().begin(), backPicture().end());
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) {
            EXPECT_EQ(tileArea(backs, c), back) << c.x << "," << c.y << " (a badge is hidden too)";
        }
    });
    int changedElsewhere = 0;
    for (int y = 0; y < faces.height; ++y)
        for (int x = 0; x < faces.width; ++x)
            changedElsewhere += !inTile(x, y, grid) && faces.at(x, y) != backs.at(x, y);
    EXPECT_EQ(changedElsewhere, 0) << "empty cells, gaps and the selection frame stay";
    // Equal pictures alone would also pass if the frame were absent from both, so one of its
    // pixels is checked by colour.
    const Point corner = tileCorner({5, 1});
    EXPECT_EQ(backs.at(corner.x - 1, corner.y + 10), kSelectionFrame);
}

TEST(FaceDown, TheLooksOverATileAreDrawnOverItsBack) {
    const Grid grid = everyType();
    const Picture backs = renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, {}, {}, {}, true});
    const Picture hovered = renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, Cell{2, 2}, {}, {}, true});
    const auto plain = tileArea(backs, {2, 2}), lit = tileArea(hovered, {2, 2});
    // The light is mixed three tenths over the back, pixel by pixel, so the back's pattern must
    // still be there beneath it.
    for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(lit[i], blend(plain[i], kHoverLight, 3, 10));
    // SelectLook::Tile draws inside the tile, so the pixel checked is in its own left column. With
    // SelectLook::Gap the frame starts one pixel further left.
    const Picture selected = renderWindow(Scene{grid, Cell{2, 2}, {}, {}, SelectLook::Tile, {}, {}, {}, true});
    EXPECT_EQ(selected.at(tileCorner({2, 2}).x, tileCorner({2, 2}).y + 15), kSelectionFrame);
}

// percent is the brightness that remains, not the amount taken away. boardOffset stays zero unless
// a case moves the board.
struct DimCase {
    std::string name;
    int percent;
    Point boardOffset{};
};

void PrintTo(const DimCase& c, std::ostream* out) { *out << c.name; }

class Dimmed : public ::testing::TestWithParam<DimCase> {};

// Renders one scene twice, changing only the brightness, and works out each expected pixel from
// the bright picture. Selection and hover are on, so they must be dimmed together with the tiles.
TEST_P(Dimmed, DrawsEveryPixelOfTheBoardAreaAtItsBrightnessAndNoOther) {
    const DimCase& dim = GetParam();
    const Grid grid = everyType();
    const Scene bright{grid, Cell{4, 2}, {}, {}, SelectLook::Gap, Cell{7, 1}, {}, dim.boardOffset};
    Scene dark = bright;
    dark.brightness = dim.percent;
    const Picture before = renderWindow(bright), after = renderWindow(dark);
    // The dimmed area has to follow the board: in MovedBoard it lies 15 pixels further left and 17
    // further down.
    const Rect board = moved(kBoardArea, dim.boardOffset);
    int darker = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) {
            const bool inBoard = x >= board.left && x < board.right() && y >= board.top && y < board.bottom();
            // Dimming is a blend towards black by the missing share: at 60 percent, 40 parts of
            // 100 are black.
            const Colour want = inBoard ? blend(before.at(x, y), 0, 100 - dim.percent, 100) : before.at(x, y);
            // Stops at the first wrong pixel, since a misplaced area would otherwise report
            // thousands.
            if (after.at(x, y) != want) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
            darker += after.at(x, y) != before.at(x, y);
        }
    // Compares in whole numbers: more than nine tenths of the area must have changed. Not all of
    // it can be required, as a black pixel stays black.
    EXPECT_GT(darker * 10, board.width * board.height * 9) << "almost every pixel of the board is darker";
}

INSTANTIATE_TEST_SUITE_P(Brightness, Dimmed,
                         ::testing::Values(DimCase{"SixtyPercent", 60}, DimCase{"Darkest", 1},
                                           DimCase{"AlmostBright", 90}, DimCase{"MovedBoard", 60, {-15, 17}}),
                         [](const auto& info) { return info.param.name; });

// Both effects together: the back replaces the tile first and is then dimmed, so each pixel is the
// back's own colour with 40 parts of 100 black.
TEST(DimmedAndFaceDown, DarkBacks) {
    const Grid grid = everyType();
    Scene scene{grid, std::nullopt};
    scene.faceDown = true;
    scene.brightness = 60;
    const Picture picture = renderWindow(scene);
    const Point corner = tileCorner({1, 1});
    for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
            EXPECT_EQ(picture.at(corner.x + x, corner.y + y),
                      blend(backPicture()[static_cast<std::size_t>(y * kTileWidth + x)], 0, 40, 100));
}

}  // namespace
}  // namespace practice
