// The panel between two boards, as Pelmora would capture it: no cell of it
// may pass for an empty cell or a tile, some cells are flat colour (they
// compress small, like an empty cell, yet are not one) and the cells with
// text each show a picture of their own.
#include <gtest/gtest.h>

#include <set>

#include "game/render.h"

namespace practice {
namespace {

using CellPicture = std::vector<Colour>;

CellPicture tileArea(const Picture& picture, Cell c) {
    const Point corner = tileCorner(c);
    CellPicture pixels;
    for (int y = corner.y; y < corner.y + kTileHeight; ++y)
        for (int x = corner.x; x < corner.x + kTileWidth; ++x) pixels.push_back(picture.at(x, y));
    return pixels;
}

bool isFlat(const CellPicture& pixels) {
    return std::all_of(pixels.begin(), pixels.end(), [&](Colour c) { return c == pixels[0]; });
}

// A board full of tiles under the panel, so that any of it showing through
// would be seen.
Grid fullBoard() {
    Grid grid;
    int type = 0;
    forEachCell([&](Cell c) { grid.set(c, type++ % 40 + 1); });
    return grid;
}

Picture withPanel(const Panel& panel) {
    const Grid grid = fullBoard();
    return renderWindow(Scene{grid, std::nullopt, {}, panel});
}

class PanelPicture : public ::testing::TestWithParam<Panel> {};

TEST_P(PanelPicture, NoCellLooksLikeAnEmptyCellOrATile) {
    const Picture picture = withPanel(GetParam());
    const CellPicture empty(kTileWidth * kTileHeight, kEmptyCell);
    std::vector<CellPicture> textCells;
    int flatCells = 0;
    forEachCell([&](Cell c) {
        const CellPicture pixels = tileArea(picture, c);
        EXPECT_NE(pixels, empty) << c.x << "," << c.y;
        for (int type = 1; type <= 40; ++type)
            EXPECT_FALSE(std::equal(pixels.begin(), pixels.end(), tilePicture(type).begin()))
                << c.x << "," << c.y << " type " << type;
        if (isFlat(pixels)) {
            ++flatCells;
            EXPECT_NE(pixels[0], kEmptyCell);
            EXPECT_NE(pixels[0], kBackground);
        } else {
            textCells.push_back(pixels);
        }
    });
    EXPECT_GE(flatCells, 100);
    EXPECT_GE(textCells.size(), 8u);
    EXPECT_EQ(std::set<CellPicture>(textCells.begin(), textCells.end()).size(), textCells.size())
        << "a text cell shows twice";
}

TEST_P(PanelPicture, HidesTheWholeBoardAndNothingElse) {
    const Picture picture = withPanel(GetParam());
    const Picture bare = renderWindow(Grid{}, std::nullopt);
    const std::set<Colour> panelColours{kPanelFill, kPanelBand, kPanelFrame, kPanelText};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const bool inside =
                x >= kPanelArea.left && x < kPanelArea.right() && y >= kPanelArea.top && y < kPanelArea.bottom();
            if (inside) ASSERT_TRUE(panelColours.contains(picture.at(x, y))) << x << "," << y;
            else ASSERT_EQ(picture.at(x, y), bare.at(x, y)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelPicture,
                         ::testing::Values(Panel{1, 2, 104, 2}, Panel{11, 11, 1, 1}, Panel{999, 1000, 100, 60},
                                           Panel{1, 3, 2, 0}),
                         [](const auto& info) {
                             const Panel& p = info.param;
                             return "Round" + std::to_string(p.round) + "Of" + std::to_string(p.rounds) + "Pairs" +
                                    std::to_string(p.pairs) + "Seconds" + std::to_string(p.secondsLeft);
                         });

TEST(PanelPicture, ShowsTheRoundThePairsAndTheCountdown) {
    const Picture shown = withPanel({1, 3, 104, 2});
    for (const Panel& other : {Panel{2, 3, 104, 2}, Panel{1, 4, 104, 2}, Panel{1, 3, 103, 2}, Panel{1, 3, 104, 1}})
        EXPECT_FALSE(withPanel(other).pixels == shown.pixels)
            << other.round << "/" << other.rounds << " x" << other.pairs << " >" << other.secondsLeft;
}

}  // namespace
}  // namespace practice
