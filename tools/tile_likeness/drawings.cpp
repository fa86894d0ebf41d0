#include "drawings.h"

#include <algorithm>
#include <random>

namespace tile_likeness {

namespace {

struct Box {
    int left, top, width, height;
};

void fillBox(TilePixels& tile, Box box, const std::function<Colour(Colour)>& paint) {
    for (int y = std::max(box.top, 0); y < std::min(box.top + box.height, kHeight); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.left + box.width, kWidth); ++x)
            tile.at(x, y) = paint(tile.at(x, y));
}

std::function<Colour(Colour)> solid(Colour colour) {
    return [colour](Colour) { return colour; };
}

std::function<Colour(Colour)> towardWhite(double share) {
    return [share](Colour old) { return lightened(old, share); };
}

// The edge ring `thickness` pixels deep, drawn in four boxes.
void frame(TilePixels& tile, int thickness) {
    fillBox(tile, {0, 0, kWidth, thickness}, solid(kFrameColour));
    fillBox(tile, {0, kHeight - thickness, kWidth, thickness}, solid(kFrameColour));
    fillBox(tile, {0, 0, thickness, kHeight}, solid(kFrameColour));
    fillBox(tile, {kWidth - thickness, 0, thickness, kHeight}, solid(kFrameColour));
}

int frameCovers(int thickness) {
    const int inside = std::max(kWidth - 2 * thickness, 0) * std::max(kHeight - 2 * thickness, 0);
    return kPixelCount - inside;
}

Drawing frameDrawing() {
    return {"frame along the edge", "px thick", kWidth / 2, 1, frameCovers, [](TilePixels& tile, int size, int) {
                frame(tile, size);
            }};
}

Drawing tintDrawing() {
    return {"tint, 40% toward white, over the top rows",
            "rows",
            kHeight,
            1,
            [](int size) { return kWidth * size; },
            [](TilePixels& tile, int size, int) {
                fillBox(tile, {0, 0, kWidth, size}, towardWhite(0.4));
            }};
}

Drawing badgeDrawing() {
    return {"square badge in a corner (each of the four)",
            "px square",
            kWidth,
            4,
            [](int size) { return size * size; },
            [](TilePixels& tile, int size, int corner) {
                const int left = corner % 2 == 0 ? 0 : kWidth - size;
                const int top = corner / 2 == 0 ? 0 : kHeight - size;
                fillBox(tile, {left, top, size, size}, solid(kBadgeColour));
            }};
}

// A path ends at the centre of each tile of a pair (where the practice game
// draws it, 3 px wide) and runs out to one edge; `width` px wide here.
Box pathBox(int width, int direction) {
    const int centreX = kWidth / 2, centreY = kHeight / 2;
    const int near = (width - 1) / 2;
    switch (direction) {
        case 0: return {centreX - near, centreY - near, kWidth, width};     // right
        case 1: return {0, centreY - near, centreX - near + width, width};  // left
        case 2: return {centreX - near, 0, width, centreY - near + width};  // up
        default: return {centreX - near, centreY - near, width, kHeight};   // down
    }
}

int boxArea(Box box) {
    const int width = std::min(box.left + box.width, kWidth) - std::max(box.left, 0);
    const int height = std::min(box.top + box.height, kHeight) - std::max(box.top, 0);
    return std::max(width, 0) * std::max(height, 0);
}

Drawing pathDrawing() {
    return {
        "path line from the centre to an edge (each of the four)",
        "px wide",
        kWidth,
        4,
        [](int size) {
            int most = 0;
            for (int direction = 0; direction < 4; ++direction)
                most = std::max(most, boxArea(pathBox(size, direction)));
            return most;
        },
        [](TilePixels& tile, int size, int direction) { fillBox(tile, pathBox(size, direction), solid(kPathColour)); }};
}

// Each random draw puts its pixels in other places and other colours.
Drawing noiseDrawing() {
    return {"random pixels (4 random draws per size)",
            "px",
            kPixelCount,
            4,
            [](int size) { return size; },
            [](TilePixels& tile, int size, int draw) {
                std::mt19937 engine(static_cast<std::uint32_t>(size * 16 + draw));
                std::vector<int> places(kPixelCount);
                for (int i = 0; i < kPixelCount; ++i) places[static_cast<std::size_t>(i)] = i;
                std::shuffle(places.begin(), places.end(), engine);
                for (int i = 0; i < size; ++i) {
                    Colour& pixel = tile.pixels[static_cast<std::size_t>(places[static_cast<std::size_t>(i)])];
                    const Colour colour = engine() & 0x00FFFFFFu;
                    pixel = colour == pixel ? colour ^ 1u : colour;  // a changed pixel, always
                }
            }};
}

Drawing pointerHighlight() {
    return {"whole tile lightened 30% (pointer highlight)",
            "",
            1,
            1,
            [](int) { return kPixelCount; },
            [](TilePixels& tile, int, int) {
                fillBox(tile, {0, 0, kWidth, kHeight}, towardWhite(0.3));
            }};
}

// What the practice game's `--select-look tile` is to draw: a 2 px frame
// inside the tile's edge and a 40% tint over the 6 rows inside it, here
// inside the 26 x 30 area that is read.
Drawing selectionLook() {
    constexpr int kThickness = 2;
    constexpr int kTintRows = 6;
    return {"selection look: 2 px frame + 40% tint over 6 rows inside it",
            "",
            1,
            1,
            [](int) { return frameCovers(kThickness) + (kWidth - 2 * kThickness) * kTintRows; },
            [](TilePixels& tile, int, int) {
                frame(tile, kThickness);
                fillBox(tile, {kThickness, kThickness, kWidth - 2 * kThickness, kTintRows}, towardWhite(0.4));
            }};
}

// The same look drawn inside the practice game's whole 27 x 31 tile: the
// area read leaves out the tile's last column and row, so one column of the
// frame's right side and one row of its bottom side are not seen.
Drawing selectionLookOnWholeTile() {
    constexpr int kThickness = 2;
    constexpr int kTintRows = 6;
    constexpr int kInsideWidth = kWidth + 1 - 2 * kThickness;
    return {"selection look drawn on the whole 27 x 31 practice tile",
            "",
            1,
            1,
            [](int) { return kPixelCount - kInsideWidth * (kHeight + 1 - 2 * kThickness) + kInsideWidth * kTintRows; },
            [](TilePixels& tile, int, int) {
                fillBox(tile, {0, 0, kWidth, kThickness}, solid(kFrameColour));
                fillBox(tile, {0, 0, kThickness, kHeight}, solid(kFrameColour));
                fillBox(tile, {kWidth + 1 - kThickness, 0, kThickness, kHeight}, solid(kFrameColour));
                fillBox(tile, {0, kHeight + 1 - kThickness, kWidth, kThickness}, solid(kFrameColour));
                fillBox(tile, {kThickness, kThickness, kInsideWidth, kTintRows}, towardWhite(0.4));
            }};
}

}  // namespace

std::vector<Drawing> gameDrawings() {
    return {frameDrawing(), tintDrawing(),      badgeDrawing(),  pathDrawing(),
            noiseDrawing(), pointerHighlight(), selectionLook(), selectionLookOnWholeTile()};
}

}  // namespace tile_likeness
