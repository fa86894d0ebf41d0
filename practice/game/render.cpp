#include "game/render.h"

#include <algorithm>

namespace practice {

namespace {

void fill(Picture& picture, Rect r, Colour colour) {
    r = intersection(r, {0, 0, picture.width, picture.height});
    for (int y = r.top; y < r.bottom(); ++y)
        std::fill_n(picture.pixels.begin() + y * picture.width + r.left, r.width, colour);
}

// A plain header band, so the window does not look like a bare grid; it ends
// well above the first row of tiles.
void drawHeader(Picture& picture) {
    fill(picture, {0, 0, kWindowWidth, 28}, 0x00173049);
    fill(picture, {14, 60, 585, 90}, 0x00335C85);
    fill(picture, {620, 185, 166, 381}, 0x00335C85);
}

void drawTile(Picture& picture, Cell c, int type) {
    const Point corner = tileCorner(c);
    if (type == 0) {
        fill(picture, {corner.x, corner.y, kTileWidth, kTileHeight}, kEmptyCell);
        return;
    }
    const TilePicture& tile = tilePicture(type);
    for (int y = 0; y < kTileHeight; ++y)
        std::copy_n(tile.begin() + y * kTileWidth, kTileWidth, picture.pixels.begin() + (corner.y + y) * picture.width + corner.x);
}

// A line three pixels wide from the centre of each point of the path to the
// next; the path runs over the tiles at its ends, the empty cells between
// and the gaps, and may leave the picture on the ring around the board.
void drawPath(Picture& picture, const std::vector<Cell>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point from = tileCentre(path[i - 1]), to = tileCentre(path[i]);
        const int left = std::min(from.x, to.x), top = std::min(from.y, to.y);
        fill(picture, {left - 1, top - 1, std::abs(to.x - from.x) + 3, std::abs(to.y - from.y) + 3}, kPathLine);
    }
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

Picture renderWindow(const Scene& scene) {
    Picture picture;
    drawHeader(picture);
    forEachCell([&](Cell c) { drawTile(picture, c, scene.grid.at(c)); });
    for (const FadingPair& pair : scene.fading) {
        drawTile(picture, pair.a, pair.type);
        drawTile(picture, pair.b, pair.type);
    }
    for (const FadingPair& pair : scene.fading) drawPath(picture, pair.path);
    if (scene.selected) drawSelection(picture, *scene.selected);
    return picture;
}

Picture renderWindow(const Grid& grid, std::optional<Cell> selected) { return renderWindow(Scene{grid, selected}); }

}  // namespace practice
