#include "game/render.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "game/pixel_font.h"

namespace practice {

namespace {

// Every drawing step paints only where it meets clip, which lies inside the
// picture; drawing the whole picture is drawing with the picture as clip.
void fill(Picture& picture, Rect r, Colour colour, Rect clip) {
    r = intersection(r, clip);
    for (int y = r.top; y < r.bottom(); ++y)
        std::fill_n(picture.pixels.begin() + y * picture.width + r.left, r.width, colour);
}

// A plain header band, so the window does not look like a bare grid; it ends
// well above the first row of tiles.
void drawHeader(Picture& picture, Rect clip) {
    fill(picture, {0, 0, kWindowWidth, 28}, 0x00173049, clip);
    fill(picture, {14, 60, 585, 90}, 0x00335C85, clip);
    fill(picture, {620, 185, 166, 381}, 0x00335C85, clip);
}

void drawTile(Picture& picture, Cell c, int type, Rect clip) {
    const Point corner = tileCorner(c);
    const Rect tileRect{corner.x, corner.y, kTileWidth, kTileHeight};
    if (type == 0) {
        fill(picture, tileRect, kEmptyCell, clip);
        return;
    }
    const Rect r = intersection(tileRect, clip);
    const TilePicture& tile = tilePicture(type);
    for (int y = r.top; y < r.bottom(); ++y)
        std::copy_n(tile.begin() + (y - corner.y) * kTileWidth + (r.left - corner.x), r.width,
                    picture.pixels.begin() + y * picture.width + r.left);
}

// A line three pixels wide from the centre of one point of a path to the
// centre of the next.
Rect segmentRect(Cell from, Cell to) {
    const Point a = tileCentre(from), b = tileCentre(to);
    return {std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::abs(b.x - a.x) + 3, std::abs(b.y - a.y) + 3};
}

// The path runs over the tiles at its ends, the empty cells between and the
// gaps, and may leave the picture on the ring around the board.
void drawPath(Picture& picture, const std::vector<Cell>& path, Rect clip) {
    for (std::size_t i = 1; i < path.size(); ++i) fill(picture, segmentRect(path[i - 1], path[i]), kPathLine, clip);
}

// A two-pixel frame in the gaps around the tile: the gaps are four pixels
// wide, so neighbouring frames never meet and the tile itself stays untouched
// (a capture still sees the same picture as its twins).
void drawSelection(Picture& picture, Cell c, Rect clip) {
    const Point corner = tileCorner(c);
    const int left = corner.x - 2, top = corner.y - 2;
    const int width = kTileWidth + 4, height = kTileHeight + 4;
    fill(picture, {left, top, width, 2}, kSelectionFrame, clip);
    fill(picture, {left, top + height - 2, width, 2}, kSelectionFrame, clip);
    fill(picture, {left, top, 2, height}, kSelectionFrame, clip);
    fill(picture, {left + width - 2, top, 2, height}, kSelectionFrame, clip);
}

// Writes into line and returns the length written (cut to the line).
template <std::size_t N, typename... Values>
std::size_t formatted(char (&line)[N], const char* format, Values... values) {
    const int length = std::snprintf(line, N, format, values...);
    return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), N - 1);
}

// A line of the pixel font, each font pixel scale x scale, centred on the
// panel with its top at top.
void drawText(Picture& picture, std::string_view text, int top, int scale, Rect clip) {
    const int advance = (kGlyphWidth + 1) * scale;
    const int width = static_cast<int>(text.size()) * advance - scale;
    const int left = kPanelArea.left + (kPanelArea.width - width) / 2;
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (fontPixel(text[i], column, row))
                    fill(picture, {left + static_cast<int>(i) * advance + column * scale, top + row * scale, scale, scale}, kPanelText, clip);
}

// Flat colours with a frame and a band, and three lines: the round finished
// of all ("1/3"), the pairs it held ("x104") and the seconds to the next
// board (">2"). The lines start at different heights within a cell's pitch,
// so no two cells that show text show the same picture.
void drawPanel(Picture& picture, const Panel& panel, Rect clip) {
    const Rect area = kPanelArea;
    fill(picture, area, kPanelFrame, clip);
    fill(picture, {area.left + 4, area.top + 4, area.width - 8, area.height - 8}, kPanelFill, clip);
    // The band ends in the gap below the first row of tiles: an edge across
    // a row would give every cell of it the same two-colour picture.
    fill(picture, {area.left + 4, area.top + 4, area.width - 8, 35}, kPanelBand, clip);
    char line[32];
    drawText(picture, {line, formatted(line, "%d/%d", panel.round, panel.rounds)}, 262, 8, clip);
    drawText(picture, {line, formatted(line, "x%d", panel.pairs)}, 339, 6, clip);
    drawText(picture, {line, formatted(line, ">%d", panel.secondsLeft)}, 421, 10, clip);
}

}  // namespace

void redrawArea(Picture& picture, const Scene& scene, Rect area) {
    const Rect clip = intersection(area, {0, 0, picture.width, picture.height});
    if (clip.isEmpty()) return;
    fill(picture, clip, kBackground, clip);
    drawHeader(picture, clip);
    forEachCell([&](Cell c) { drawTile(picture, c, scene.grid.at(c), clip); });
    for (const FadingPair& pair : scene.fading) {
        drawTile(picture, pair.a, pair.type, clip);
        drawTile(picture, pair.b, pair.type, clip);
    }
    for (const FadingPair& pair : scene.fading) drawPath(picture, pair.path, clip);
    if (scene.selected) drawSelection(picture, *scene.selected, clip);
    if (scene.panel) drawPanel(picture, *scene.panel, clip);
}

Picture renderWindow(const Scene& scene) {
    Picture picture;
    redrawArea(picture, scene, {0, 0, picture.width, picture.height});
    return picture;
}

Picture renderWindow(const Grid& grid, std::optional<Cell> selected) { return renderWindow(Scene{grid, selected}); }

Rect cellArea(Cell c) {
    const Point corner = tileCorner(c);
    return {corner.x - 2, corner.y - 2, kTileWidth + 4, kTileHeight + 4};  // as drawSelection
}

std::vector<Rect> pathAreas(const std::vector<Cell>& path) {
    std::vector<Rect> areas;
    for (std::size_t i = 1; i < path.size(); ++i) areas.push_back(segmentRect(path[i - 1], path[i]));
    return areas;
}

}  // namespace practice
