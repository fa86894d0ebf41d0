// The mirror, the fog and the wash as the window draws them: mirrored, the
// band of the board shows at x the pixel the plain board has at 612 - x (a
// column's tile reversed in column 20 - c, column 10 on itself) and nothing
// else moves; then the dim, the fog over its half of the board as the window
// shows it, and the wash over the board area, each pixel exactly, and
// nothing outside.
#include <gtest/gtest.h>

#include "game/mirror.h"
#include "game/render.h"

namespace practice {
namespace {

// All 40 types in the first rows, then a row of them again lower down.
Grid everyType() {
    Grid grid;
    for (int type = 1; type <= 40; ++type) grid.set({(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}, type);
    for (int x = 1; x <= kColumns; ++x) grid.set({x, 9}, x + 3);
    return grid;
}

std::vector<Colour> tileArea(const Picture& picture, Cell c, bool reversed = false) {
    const Point corner = tileCorner(c);
    std::vector<Colour> pixels;
    for (int y = corner.y; y < corner.y + kTileHeight; ++y)
        for (int i = 0; i < kTileWidth; ++i)
            pixels.push_back(picture.at(corner.x + (reversed ? kTileWidth - 1 - i : i), y));
    return pixels;
}

bool inside(Rect r, int x, int y) { return x >= r.left && x < r.right() && y >= r.top && y < r.bottom(); }

struct LooksCase {
    std::string name;
    PropLooks looks;
    int brightness = 100;
    Point boardOffset{};
};

void PrintTo(const LooksCase& c, std::ostream* out) { *out << c.name; }

// What the window should show at x, y, worked out pixel by pixel from the
// plain picture of the same scene, and of the scene with its board in the
// usual place (the mirror shows pixels of the board that a moved board
// would leave outside the window).
Colour expected(const Picture& plain, const Picture& unmoved, const LooksCase& c, int x, int y) {
    const Point board{x - c.boardOffset.x, y - c.boardOffset.y};
    Colour colour = plain.at(x, y);
    if (c.looks.mirrored && inside(kMirrorArea, board.x, board.y)) {
        const int from = mirroredX(board.x);
        colour = from >= 0 ? unmoved.at(from, board.y) : kBackground;  // left of the window: the background
    }
    if (inside(kBoardArea, board.x, board.y) && c.brightness < 100) colour = blend(colour, 0, 100 - c.brightness, 100);
    if (inside(fogArea(c.looks.fogPart), board.x, board.y) && c.looks.fogPercent < 100)
        colour = blend(colour, 0, 100 - c.looks.fogPercent, 100);
    if (inside(kBoardArea, board.x, board.y) && c.looks.tintPercent > 0)
        colour = blend(colour, c.looks.tintColour, c.looks.tintPercent, 100);
    return colour;
}

class PropLooksPicture : public ::testing::TestWithParam<LooksCase> {};

TEST_P(PropLooksPicture, ShowsEveryPixelAsTheLooksSay) {
    const LooksCase& c = GetParam();
    const Grid grid = everyType();
    const std::vector<FadingPair> fading{{Cell{4, 5}, Cell{4, 7}, 12, {{4, 5}, {4, 7}}, 0}};
    Scene scene{grid, Cell{3, 1}, fading, {}, SelectLook::Gap, Cell{17, 9}, {}, c.boardOffset};
    const Picture plain = renderWindow(scene);
    Scene unmovedScene = scene;
    unmovedScene.boardOffset = {};
    const Picture unmoved = renderWindow(unmovedScene);
    scene.looks = c.looks;
    scene.brightness = c.brightness;
    const Picture shown = renderWindow(scene);
    int changed = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            if (shown.at(x, y) != expected(plain, unmoved, c, x, y)) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                return;
            }
            changed += shown.at(x, y) != plain.at(x, y);
        }
    EXPECT_GT(changed, 20000) << "the prop shows";
}

PropLooks mirrored() { return {true}; }
PropLooks fogged(FogPart part, int percent) { return {false, percent, part}; }
PropLooks tinted(Colour colour, int percent) { return {false, 100, FogPart::Left, percent, colour}; }

INSTANTIATE_TEST_SUITE_P(
    Looks, PropLooksPicture,
    ::testing::Values(LooksCase{"Mirrored", mirrored()}, LooksCase{"MirroredMovedBoard", mirrored(), 100, {-15, 17}},
                      LooksCase{"MirroredMovedRight", mirrored(), 100, {30, -34}},
                      LooksCase{"FogLeft", fogged(FogPart::Left, 30)}, LooksCase{"FogRight", fogged(FogPart::Right, 1)},
                      LooksCase{"FogTop", fogged(FogPart::Top, 50)},
                      LooksCase{"FogBottomMovedBoard", fogged(FogPart::Bottom, 99), 100, {7, -3}},
                      LooksCase{"TintRed", tinted(0x00FF0000, 40)}, LooksCase{"TintBlueFaint", tinted(0x000000FF, 1)},
                      LooksCase{"TintGreenStrong", tinted(0x0000FF00, 99), 100, {-30, 34}},
                      // The fog darkens the half the window shows on the left, after the mirror.
                      LooksCase{"AllOverADim", {true, 30, FogPart::Left, 40, 0x00FF0000}, 60, {4, 4}}),
    [](const auto& info) { return info.param.name; });

TEST(Mirrored, ShowsEachColumnsTileReversedInTheOtherHalfAndTheMiddleColumnOnItself) {
    const Grid grid = everyType();
    Scene scene{grid, std::nullopt};
    const Picture plain = renderWindow(scene);
    scene.looks.mirrored = true;
    const Picture shown = renderWindow(scene);
    for (int x = 1; x <= kColumns; ++x)
        for (int y : {1, 2, 9})
            EXPECT_EQ(tileArea(shown, {kColumns + 1 - x, y}), tileArea(plain, {x, y}, true)) << x << "," << y;
    EXPECT_NE(tileArea(shown, {10, 1}), tileArea(plain, {10, 1})) << "reversed, not moved";
    EXPECT_EQ(mirroredX(tileCorner({10, 1}).x), tileCorner({10, 1}).x + kTileWidth - 1);
}

TEST(Fog, HalvesMeetInTheMiddleOfTheBoardAndCoverItTogether) {
    const Rect left = fogArea(FogPart::Left), right = fogArea(FogPart::Right);
    const Rect top = fogArea(FogPart::Top), bottom = fogArea(FogPart::Bottom);
    EXPECT_EQ(left.right(), right.left);
    EXPECT_EQ(top.bottom(), bottom.top);
    EXPECT_EQ(left.width + right.width, kBoardArea.width);
    EXPECT_EQ(top.height + bottom.height, kBoardArea.height);
    EXPECT_EQ(left.left, kBoardArea.left);
    EXPECT_EQ(right.right(), kBoardArea.right());
    EXPECT_EQ(bottom.bottom(), kBoardArea.bottom());
    // Column 10's tile is cut: part of it in each half.
    const Point middle = tileCorner({10, 6});
    EXPECT_TRUE(left.right() > middle.x && left.right() < middle.x + kTileWidth);
    EXPECT_TRUE(top.bottom() > middle.y && top.bottom() < middle.y + kTileHeight);
}

}  // namespace
}  // namespace practice
