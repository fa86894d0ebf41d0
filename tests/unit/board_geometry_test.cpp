/*
 * Checks how board cells become screen pixels when Windows stretches the game's window by
 * monitorDpi over windowDpi. viewAt builds the WindowView that carries this factor, and
 * tileOrigin, clickPointOf and screenAreaOf are run against it with expected pixels or with each
 * other. The last test works on pictures instead: it draws a capture, stretches it with
 * stretchBilinear, locates two equal tiles through screenAreaOf and compares what pixelsOf reads
 * there.
 */
#include "board/board_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/analysis.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

// Leaving windowDpi at 96 stands for a game that draws at 100 % and is stretched by monitorDpi /
// 96, so 144 gives 1.5. Passing the same value twice gives a factor of 1.
WindowView viewAt(WindowRect rect, std::int32_t monitorDpi, std::int32_t windowDpi = 96) {
    WindowView view;
    view.exists = view.visible = true;
    view.rect = rect;
    view.monitorDpi = monitorDpi;
    view.windowDpi = windowDpi;
    return view;
}

// The rect already has its stretched size and must agree with monitorDpi: 800 × 600 at 96 becomes
// 1200 × 900 at 144.
struct ScaleCase {
    const char* name;
    std::int32_t monitorDpi;
    WindowRect rect;  // physical, as a per-monitor-aware caller sees it
};

// Scales Windows offers, on the primary monitor and on monitors left of and
// above it (negative screen coordinates).
const std::vector<ScaleCase> kScales = {
    {"100 %", 96, {100, 80, 900, 680}},         {"125 %", 120, {100, 80, 1100, 830}},
    {"150 %", 144, {-1300, 80, -100, 980}},     {"175 %", 168, {100, -1100, 1500, -50}},
    {"200 %", 192, {-2000, -1500, -400, -300}}, {"250 %", 240, {0, 0, 2000, 1500}},
};

TEST(BoardGeometry, EveryClickLandsInsideItsTileOnTheScreenAtEveryScale) {
    for (const ScaleCase& c : kScales) {
        const WindowView view = viewAt(c.rect, c.monitorDpi);
        // Cells count from 1 in both directions, so the last row and column are included.
        for (std::int32_t y = 1; y <= kBoardRows; ++y) {
            for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
                const GridPoint origin = tileOrigin(x, y);
                const WindowRect tile =
                    screenAreaOf({origin.x, origin.y, origin.x + kTileWidth, origin.y + kTileHeight}, view);
                const ScreenPoint click = clickPointOf({x, y}, view);
                // Right and bottom are exclusive: a click on tile.right would already be outside
                // the tile.
                EXPECT_TRUE(click.x >= tile.left && click.x < tile.right && click.y >= tile.top &&
                            click.y < tile.bottom)
                    << c.name << " cell " << x << "," << y << " click " << click.x << "," << click.y;
            }
        }
    }
}

// Equal DPI values cancel out, so 144 must give the same point as 96. Column 19 starts at 14 + 18
// × 31 = 572 and row 11 at 185 + 10 × 35 = 535; the click lies 13 and 15 pixels further in, at
// 585, 550.
TEST(BoardGeometry, AtOneToOneTheClickIsTheGamesOwnPoint) {
    for (std::int32_t dpi : {96, 144}) {
        const WindowView view = viewAt({-1000, -20, -200, 580}, dpi, dpi);
        const ScreenPoint click = clickPointOf({19, 11}, view);
        EXPECT_EQ(click.x, -1000 + 585);
        EXPECT_EQ(click.y, -20 + 550);
    }
}

// Left and top round down, right and bottom round up, so no partly covered pixel is lost. At 144,
// top is 80 + 185 × 1.5 = 357.5, giving 357, and right is 100 + 599 × 1.5 = 998.5, giving 999.
TEST(BoardGeometry, TheScreenAreaOfTheBoardCoversItsPixelsExactly) {
    struct Case {
        std::int32_t monitorDpi = 0;
        WindowRect expected;
    };
    for (const Case& c :
         {Case{96, {114, 265, 699, 646}}, Case{144, {121, 357, 999, 929}}, Case{192, {128, 450, 1298, 1212}}}) {
        // The expected values follow from the window's left and top and the DPI alone, so its
        // right and bottom can stay 0.
        const WindowRect area = screenAreaOf(kBoardArea, viewAt({100, 80, 0, 0}, c.monitorDpi));
        EXPECT_EQ(area.left, c.expected.left) << c.monitorDpi;
        EXPECT_EQ(area.top, c.expected.top) << c.monitorDpi;
        EXPECT_EQ(area.right, c.expected.right) << c.monitorDpi;
        EXPECT_EQ(area.bottom, c.expected.bottom) << c.monitorDpi;
    }
}

// Why a stretched screen is never compared: Windows smooths a stretched
// window, and the same picture at two places of the board falls on the
// pixel grid differently, so two equal tiles no longer read as equal.
Bitmap stretchBilinear(const Bitmap& source, double scale) {
    Bitmap out;
    const auto width = static_cast<std::int32_t>(source.width() * scale);
    const auto height = static_cast<std::int32_t>(source.height() * scale);
    out.create(width, height, 32);
    auto channel = [](std::int32_t colour, int shift) { return (colour >> shift) & 0xFF; };
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Maps pixel centre to pixel centre, hence the two halves. At scale 1.25, x = 0 gives
            // 0.5 / 1.25 - 0.5 = -0.1.
            const double sx = (x + 0.5) / scale - 0.5;
            const double sy = (y + 0.5) / scale - 0.5;
            // Floor, not a plain cast: -0.1 must give x0 = -1 and fx = 0.9, where a cast would
            // give 0 and a negative weight. At the borders getPixel is therefore asked for
            // coordinates one outside the picture.
            const auto x0 = static_cast<std::int32_t>(std::floor(sx));
            const auto y0 = static_cast<std::int32_t>(std::floor(sy));
            const double fx = sx - x0;
            const double fy = sy - y0;
            std::int32_t colour = 0;
            for (int shift : {0, 8, 16}) {
                const double top = channel(source.getPixel(x0, y0), shift) * (1 - fx) +
                                   channel(source.getPixel(x0 + 1, y0), shift) * fx;
                const double bottom = channel(source.getPixel(x0, y0 + 1), shift) * (1 - fx) +
                                      channel(source.getPixel(x0 + 1, y0 + 1), shift) * fx;
                // The weights add up to 1, so each channel stays within 0 to 255 and cannot spill
                // into its neighbour when shifted.
                colour |= static_cast<std::int32_t>(std::lround(top * (1 - fy) + bottom * fy)) << shift;
            }
            out.setPixel(x, y, colour);
        }
    }
    return out;
}

// Row by row, right and bottom exclusive. Areas of different size give vectors of different
// length, which compare unequal whatever the pixels.
std::vector<std::int32_t> pixelsOf(const Bitmap& image, WindowRect area) {
    std::vector<std::int32_t> pixels;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        for (std::int32_t x = area.left; x < area.right; ++x) pixels.push_back(image.getPixel(x, y));
    }
    return pixels;
}

TEST(StretchedCapture, EqualTilesStopBeingEqualOnceTheScreenSmoothsThem) {
    testing::CellLayout layout = testing::emptyLayout();
    // cellIndex counts from 1, the layout from 0.
    layout[static_cast<std::size_t>(cellIndex(1, 1) - 1)] = 5;
    layout[static_cast<std::size_t>(cellIndex(2, 2) - 1)] = 5;
    const Bitmap game = testing::makeCapture(layout);
    ASSERT_EQ(pixelsOf(game, {14, 185, 40, 215}), pixelsOf(game, {45, 220, 71, 250}))
        << "equal in the game's own image";
    for (const double scale : {1.25, 1.5}) {
        const Bitmap screen = stretchBilinear(game, scale);
        const std::int32_t dpi = static_cast<std::int32_t>(96 * scale);
        const WindowView view = viewAt({0, 0, screen.width(), screen.height()}, dpi);
        const WindowRect first = screenAreaOf({14, 185, 40, 215}, view);
        // Rounding outwards can give the two tiles different sizes: at 1.5 the first is 39 × 46
        // and the second 40 × 45. The second takes the first's size below, or the lengths alone
        // would make them differ.
        WindowRect second = screenAreaOf({45, 220, 71, 250}, view);
        // Same size on the screen, so only the smoothing can tell them apart.
        second.right = second.left + (first.right - first.left);
        second.bottom = second.top + (first.bottom - first.top);
        EXPECT_NE(pixelsOf(screen, first), pixelsOf(screen, second)) << "x" << scale;
    }
}

}  // namespace
}  // namespace pelmora
