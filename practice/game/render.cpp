#include "game/render.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "game/mirror.h"
#include "game/pixel_font.h"

namespace practice {

namespace {

// Scenes are drawn in board coordinates (the board where the game usually
// has it) and land in the picture moved by the board's offset. Every drawing
// step paints only where it meets clip, in board coordinates, which lies
// inside the picture once moved; drawing the whole picture is drawing with
// the picture as clip.
struct Canvas {
    Picture& picture;
    Point offset;
    Rect clip;

    Colour* pixel(int x, int y) const {
        return &picture.pixels[static_cast<std::size_t>((y + offset.y) * picture.width + x + offset.x)];
    }
};

void fill(const Canvas& canvas, Rect r, Colour colour) {
    r = intersection(r, canvas.clip);
    for (int y = r.top; y < r.bottom(); ++y) std::fill_n(canvas.pixel(r.left, y), r.width, colour);
}

// A plain header band, so the window does not look like a bare grid; it ends
// well above the first row of tiles.
void drawHeader(const Canvas& canvas) {
    fill(canvas, {0, 0, kWindowWidth, 28}, 0x00173049);
    fill(canvas, {14, 60, 585, 90}, 0x00335C85);
    fill(canvas, {620, 185, 166, 381}, 0x00335C85);
}

Rect tileRect(Cell c) {
    const Point corner = tileCorner(c);
    return {corner.x, corner.y, kTileWidth, kTileHeight};
}

Colour& pixelOf(TilePicture& look, int x, int y) { return look[static_cast<std::size_t>(y * kTileWidth + x)]; }

// Copies a tile's look to its cell, where it meets clip.
void drawLook(const Canvas& canvas, Cell c, const TilePicture& look) {
    const Point corner = tileCorner(c);
    const Rect r = intersection(tileRect(c), canvas.clip);
    for (int y = r.top; y < r.bottom(); ++y)
        std::copy_n(look.begin() + (y - corner.y) * kTileWidth + (r.left - corner.x), r.width, canvas.pixel(r.left, y));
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

void drawCell(const Canvas& canvas, const Scene& scene, Cell c) {
    if (intersection(tileRect(c), canvas.clip).isEmpty()) return;
    const int type = drawnType(scene.lies, c, scene.grid.at(c));
    if (type == 0) {
        fill(canvas, tileRect(c), kEmptyCell);
        return;
    }
    const TilePicture& face = scene.faceDown ? backPicture() : tilePicture(type);
    // A tile drawn on an empty cell by a lie is no tile: the pointer does not light it.
    const bool marked = !scene.faceDown && scene.marks.contains(c);
    const bool hovered = scene.hovered == c && !scene.grid.isEmpty(c);
    const bool selectedHere = scene.selectLook == SelectLook::Tile && scene.selected == c;
    if (!marked && !hovered && !selectedHere) {
        drawLook(canvas, c, face);
        return;
    }
    TilePicture look = face;
    if (marked) addBadge(look);
    if (hovered) lighten(look);
    if (selectedHere) selectOnTile(look);
    drawLook(canvas, c, look);
}

// Changes every pixel of area, row by row.
template <typename Change>
void changeArea(const Canvas& canvas, Rect area, Change change) {
    const Rect r = intersection(area, canvas.clip);
    if (r.isEmpty()) return;
    for (int y = r.top; y < r.bottom(); ++y) change(std::span<Colour>(canvas.pixel(r.left, y), r.width));
}

void drawFading(const Canvas& canvas, const FadingPair& pair, const LieLook* lies) {
    for (auto [cell, marked] : {std::pair{pair.a, pair.markedA}, std::pair{pair.b, pair.markedB}}) {
        if (intersection(tileRect(cell), canvas.clip).isEmpty() || drawnType(lies, cell, pair.type) == 0) continue;
        const TilePicture whole = tileLook(pair.type, marked);
        drawLook(canvas, cell, pair.frames > 1 ? vanishing(whole, pair.frame, pair.frames) : whole);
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
void drawPath(const Canvas& canvas, const std::vector<Cell>& path) {
    for (std::size_t i = 1; i < path.size(); ++i) fill(canvas, segmentRect(path[i - 1], path[i]), kPathLine);
}

// A two-pixel frame in the gaps around the tile: the gaps are four pixels
// wide, so neighbouring frames never meet and the tile itself stays untouched
// (a capture still sees the same picture as its twins).
void drawSelection(const Canvas& canvas, Cell c) {
    const Point corner = tileCorner(c);
    const int left = corner.x - 2, top = corner.y - 2;
    const int width = kTileWidth + 4, height = kTileHeight + 4;
    fill(canvas, {left, top, width, 2}, kSelectionFrame);
    fill(canvas, {left, top + height - 2, width, 2}, kSelectionFrame);
    fill(canvas, {left, top, 2, height}, kSelectionFrame);
    fill(canvas, {left + width - 2, top, 2, height}, kSelectionFrame);
}

// Writes into line and returns the length written (cut to the line).
template <std::size_t N, typename... Values>
std::size_t formatted(char (&line)[N], const char* format, Values... values) {
    const int length = std::snprintf(line, N, format, values...);
    return length < 0 ? 0 : std::min(static_cast<std::size_t>(length), N - 1);
}

// A line of the pixel font, each font pixel scale x scale, centred on the
// panel with its top at top.
void drawText(const Canvas& canvas, std::string_view text, int top, int scale) {
    const int advance = (kGlyphWidth + 1) * scale;
    const int width = static_cast<int>(text.size()) * advance - scale;
    const int left = kPanelArea.left + (kPanelArea.width - width) / 2;
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (fontPixel(text[i], column, row))
                    fill(canvas,
                         {left + static_cast<int>(i) * advance + column * scale, top + row * scale, scale, scale},
                         kPanelText);
}

// Flat colours with a frame and a band, and three lines: the round finished
// of all ("1/3"), the pairs it held ("x104") and the seconds to the next
// board (">2"). The lines start at different heights within a cell's pitch,
// so no two cells that show text show the same picture.
void drawPanel(const Canvas& canvas, const Panel& panel) {
    const Rect area = kPanelArea;
    fill(canvas, area, kPanelFrame);
    fill(canvas, {area.left + 4, area.top + 4, area.width - 8, area.height - 8}, kPanelFill);
    // The band ends in the gap below the first row of tiles: an edge across
    // a row would give every cell of it the same two-colour picture.
    fill(canvas, {area.left + 4, area.top + 4, area.width - 8, 35}, kPanelBand);
    char line[32];
    drawText(canvas, {line, formatted(line, "%d/%d", panel.round, panel.rounds)}, 262, 8);
    drawText(canvas, {line, formatted(line, "x%d", panel.pairs)}, 339, 6);
    drawText(canvas, {line, formatted(line, ">%d", panel.secondsLeft)}, 421, 10);
}

bool blank(const Scene& scene) { return scene.lies && scene.lies->blank; }

void drawScene(const Canvas& canvas, const Scene& scene) {
    fill(canvas, canvas.clip, kBackground);
    drawHeader(canvas);
    forEachCell([&](Cell c) { drawCell(canvas, scene, c); });
    for (const FadingPair& pair : scene.fading) drawFading(canvas, pair, scene.lies);
    // A blank board is a repaint caught after it erased and before it drew.
    if (!blank(scene)) {
        for (const FadingPair& pair : scene.fading) drawPath(canvas, pair.path);
        if (scene.selected && scene.selectLook == SelectLook::Gap) drawSelection(canvas, *scene.selected);
    }
    if (scene.panel) drawPanel(canvas, *scene.panel);
}

// The part of the clip in the mirror's band shows the scene's pixels from
// the other side of the band: drawn plainly aside, then copied reversed.
void drawMirrored(const Canvas& canvas, const Scene& scene) {
    drawScene(canvas, scene);
    const Rect shown = intersection(canvas.clip, kMirrorArea);
    if (shown.isEmpty()) return;
    const Rect source = mirroredRect(shown);
    Picture aside{source.width, source.height,
                  std::vector<Colour>(static_cast<std::size_t>(source.width * source.height))};
    const Canvas plain{aside, {-source.left, -source.top}, source};
    drawScene(plain, scene);
    for (int y = shown.top; y < shown.bottom(); ++y)
        for (int x = shown.left; x < shown.right(); ++x) *canvas.pixel(x, y) = *plain.pixel(mirroredX(x), y);
}

// The props that change the picture's colours, over everything else.
void washBoard(const Canvas& canvas, const Scene& scene) {
    const PropLooks& looks = scene.looks;
    if (scene.brightness < 100)
        changeArea(canvas, kBoardArea, [&](std::span<Colour> row) { darkenPixels(row, scene.brightness); });
    if (looks.fogPercent < 100)
        changeArea(canvas, fogArea(looks.fogPart), [&](std::span<Colour> row) { darkenPixels(row, looks.fogPercent); });
    if (looks.tintPercent > 0)
        changeArea(canvas, kBoardArea,
                   [&](std::span<Colour> row) { tintPixels(row, looks.tintColour, looks.tintPercent); });
}

void copyArea(const Picture& from, Picture& to, Rect area) {
    for (int y = area.top; y < area.bottom(); ++y)
        std::copy_n(from.pixels.begin() + y * from.width + area.left, area.width,
                    to.pixels.begin() + y * to.width + area.left);
}

}  // namespace

void redrawArea(Picture& picture, const Scene& scene, Rect area) {
    const Rect inPicture = intersection(area, {0, 0, picture.width, picture.height});
    if (inPicture.isEmpty()) return;
    if (scene.lies && scene.lies->stale) {
        copyArea(*scene.lies->stale, picture, inPicture);
        return;
    }
    const Point offset = scene.boardOffset;
    const Canvas canvas{
        picture, offset, {inPicture.left - offset.x, inPicture.top - offset.y, inPicture.width, inPicture.height}};
    // The erased board is the whole picture: the mirror and the washes come
    // later in a repaint, which never got there.
    if (blank(scene)) {
        drawScene(canvas, scene);
        return;
    }
    if (scene.looks.mirrored) drawMirrored(canvas, scene);
    else drawScene(canvas, scene);
    washBoard(canvas, scene);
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
