#include "game/render.h"

namespace practice {

namespace {

struct Rect {
    int left, top, width, height;
};

void fill(Picture& picture, Rect r, Colour colour) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x) picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
}

// A plain header band, so the window does not look like a bare grid; it ends
// well above the first row of tiles.
void drawHeader(Picture& picture) {
    fill(picture, {0, 0, kWindowWidth, 28}, 0x00173049);
    fill(picture, {14, 60, 585, 90}, 0x00335C85);
    fill(picture, {620, 185, 166, 381}, 0x00335C85);
}

void drawCell(Picture& picture, const Grid& grid, Cell c) {
    const Point corner = tileCorner(c);
    if (grid.isEmpty(c)) {
        fill(picture, {corner.x, corner.y, kTileWidth, kTileHeight}, kEmptyCell);
        return;
    }
    const TilePicture& tile = tilePicture(grid.at(c));
    for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x)
            picture.pixels[static_cast<std::size_t>((corner.y + y) * picture.width + corner.x + x)] = tile[static_cast<std::size_t>(y * kTileWidth + x)];
}

// A two-pixel frame in the gaps around the tile: the gaps are four pixels
// wide, so neighbouring frames never meet and the tile itself stays untouched
// (a capture still sees the same picture as its twins).
void drawSelection(Picture& picture, Cell c) {
    const Point corner = tileCorner(c);
    const int left = corner.x - 2, top = corner.y - 2;
    const int width = kTileWidth + 4, height = kTileHeight + 4;
    fill(picture, {left, top, width, 2}, kSelectionFrame);
    fill(picture, {left, top + height - 2, width, 2}, kSelectionFrame);
    fill(picture, {left, top, 2, height}, kSelectionFrame);
    fill(picture, {left + width - 2, top, 2, height}, kSelectionFrame);
}

}  // namespace

Picture renderWindow(const Grid& grid, std::optional<Cell> selected) {
    Picture picture;
    drawHeader(picture);
    forEachCell([&](Cell c) { drawCell(picture, grid, c); });
    if (selected) drawSelection(picture, *selected);
    return picture;
}

}  // namespace practice
