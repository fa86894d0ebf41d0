#include "game/render.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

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

Rect tileRect(Cell c) {
    const Point corner = tileCorner(c);
    return {corner.x, corner.y, kTileWidth, kTileHeight};
}

Colour& pixelOf(TilePicture& look, int x, int y) { return look[static_cast<std::size_t>(y * kTileWidth + x)]; }

// Copies a tile's look to its cell, where it meets clip.
void drawLook(Picture& picture, Cell c, const TilePicture& look, Rect clip) {
    const Point corner = tileCorner(c);
    const Rect r = intersection(tileRect(c), clip);
    for (int y = r.top; y < r.bottom(); ++y)
        std::copy_n(look.begin() + (y - corner.y) * kTileWidth + (r.left - corner.x), r.width,
                    picture.pixels.begin() + y * picture.width + r.left);
}

void addBadge(TilePicture& look) {
    const Rect b = kBadgeInTile;
    for (int y = b.top; y < b.bottom(); ++y)
        for (int x = b.left; x < b.right(); ++x)
            pixelOf(look, x, y) =
                (x == b.left || y == b.top || x == b.right() - 1 || y == b.bottom() - 1) ? kBadgeEdge : kBadgeFill;
}

// The tile under the pointer: all of it 30% of the way to white.
void lighten(TilePicture& look) {
    for (Colour& pixel : look) pixel = blend(pixel, kHoverLight, 3, 10);
}

// The selection over the tile itself: a frame just inside its edge, and the
// rows right under the frame's top 40% of the way to a light colour.
void selectOnTile(TilePicture& look) {
    for (int y = 0; y < kTileHeight; ++y)
        for (int x = 0; x < kTileWidth; ++x) {
            Colour& pixel = pixelOf(look, x, y);
            if (x < kTileFrameWidth || y < kTileFrameWidth || x >= kTileWidth - kTileFrameWidth ||
                y >= kTileHeight - kTileFrameWidth)
                pixel = kSelectionFrame;
            else if (y < kTileFrameWidth + kTintRows) pixel = blend(pixel, kSelectionTint, 2, 5);
        }
}

// Frame k of n of a vanishing tile: shrunk about its centre to (n - k) / n
// of its width and height, rounded, and k / n of the way to the empty cell's
// colour, on the empty cell. It stays at least kLeastVanishing pixels wide
// and high, so that the path over it (three pixels wide, from the centre
// outward) never hides all of it and every frame shows a picture of its
// own; the last frame is the empty cell's colour all over.
TilePicture vanishing(const TilePicture& whole, int k, int n) {
    TilePicture look;
    look.fill(kEmptyCell);
    auto shrunk = [&](int full) { return std::max(kLeastVanishing, (2 * full * (n - k) + n) / (2 * n)); };
    const int width = shrunk(kTileWidth), height = shrunk(kTileHeight);
    const int left = (kTileWidth - width) / 2, top = (kTileHeight - height) / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Colour source =
                whole[static_cast<std::size_t>(y * kTileHeight / height * kTileWidth + x * kTileWidth / width)];
            pixelOf(look, left + x, top + y) = blend(source, kEmptyCell, k, n);
        }
    return look;
}

TilePicture tileLook(int type, bool marked) {
    TilePicture look = tilePicture(type);
    if (marked) addBadge(look);
    return look;
}

void drawCell(Picture& picture, const Scene& scene, Cell c, Rect clip) {
    if (intersection(tileRect(c), clip).isEmpty()) return;
    const int type = scene.grid.at(c);
    if (type == 0) {
        fill(picture, tileRect(c), kEmptyCell, clip);
        return;
    }
    const bool marked = scene.marks.contains(c), hovered = scene.hovered == c;
    const bool selectedHere = scene.selectLook == SelectLook::Tile && scene.selected == c;
    if (!marked && !hovered && !selectedHere) {
        drawLook(picture, c, tilePicture(type), clip);
        return;
    }
    TilePicture look = tileLook(type, marked);
    if (hovered) lighten(look);
    if (selectedHere) selectOnTile(look);
    drawLook(picture, c, look, clip);
}

void drawFading(Picture& picture, const FadingPair& pair, Rect clip) {
    for (auto [cell, marked] : {std::pair{pair.a, pair.markedA}, std::pair{pair.b, pair.markedB}}) {
        if (intersection(tileRect(cell), clip).isEmpty()) continue;
        const TilePicture whole = tileLook(pair.type, marked);
        drawLook(picture, cell, pair.frames > 1 ? vanishing(whole, pair.frame, pair.frames) : whole, clip);
    }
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
                    fill(picture,
                         {left + static_cast<int>(i) * advance + column * scale, top + row * scale, scale, scale},
                         kPanelText, clip);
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
    forEachCell([&](Cell c) { drawCell(picture, scene, c, clip); });
    for (const FadingPair& pair : scene.fading) drawFading(picture, pair, clip);
    for (const FadingPair& pair : scene.fading) drawPath(picture, pair.path, clip);
    if (scene.selected && scene.selectLook == SelectLook::Gap) drawSelection(picture, *scene.selected, clip);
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
    return {corner.x - 2, corner.y - 2, kTileWidth + 4,
            kTileHeight + 4};  // as drawSelection; the tile's own looks lie inside
}

std::vector<Rect> pathAreas(const std::vector<Cell>& path) {
    std::vector<Rect> areas;
    for (std::size_t i = 1; i < path.size(); ++i) areas.push_back(segmentRect(path[i - 1], path[i]));
    return areas;
}

}  // namespace practice
