/*
 * Paints the tile pictures in code and mixes packed colours. Each picture is computed pixel by
 * pixel in floating-point Rgb, later layers replacing earlier ones, and packed to a Colour only at
 * the end. The faces and the back are drawn once, on first request, and kept in static storage;
 * later calls just hand out references to them.
 */
#include "game/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "game/pixel_font.h"

namespace practice {

namespace {

struct Rgb {
    double r, g, b;
};

Colour pack(Rgb c) {
    auto channel = [](double v) { return static_cast<Colour>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Degrees may pass 360, since fmod wraps them, but must not be negative, as the sector indexes the
// table. At 120, h is 2 and x is 0, so only green gets c; m then lifts all three channels equally.
Rgb fromHue(double degrees, double saturation, double value) {
    const double h = std::fmod(degrees, 360.0) / 60.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = value - c;
    const int sector = static_cast<int>(h);
    const Rgb table[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const Rgb p = table[sector % 6];
    return {p.r + m, p.g + m, p.b + m};
}

// Five shapes, centred at (cx, cy) with radius r.
bool insideShape(int shape, double dx, double dy, double r) {
    switch (shape) {
        case 0: return dx * dx + dy * dy <= r * r;                                    // disc
        case 1: return std::fabs(dx) + std::fabs(dy) <= r;                            // diamond
        case 2: return std::fabs(dx) <= r * 0.8 && std::fabs(dy) <= r * 0.8;          // square
        case 3: return dy <= r * 0.7 && dy >= -r && std::fabs(dx) <= (dy + r) * 0.6;  // triangle
        default: {
            const double d = std::sqrt(dx * dx + dy * dy);  // ring
            return d <= r && d >= r * 0.55;
        }
    }
}

// The type's number at (2, 2), each font pixel 2 x 2, inside the 26 x 30 area
// that a capture samples.
bool glyphPixel(int type, int x, int y) {
    // Division truncates toward zero, so x = 1 would also give gx = 0; testing x and y themselves
    // keeps the margin free of ink. At gx = 3 the ones digit is asked for column -1, which has no
    // ink and so parts the digits.
    const int gx = (x - 2) / 2, gy = (y - 2) / 2;
    if (x < 2 || y < 2 || gy >= 5) return false;
    const int tens = type / 10, ones = type % 10;
    if (gx < kGlyphWidth) return tens > 0 && fontPixel(static_cast<char>('0' + tens), gx, gy);
    return fontPixel(static_cast<char>('0' + ones), gx - kGlyphWidth - 1, gy);
}

// The number covers the shape and the border covers both. Shapes repeat every five types: 1 and 6
// are both discs, told apart by hue and number.
TilePicture drawPicture(int type) {
    const double hue = std::fmod((type - 1) * 137.508, 360.0);  // golden angle: neighbours far apart
    const Rgb light = fromHue(hue, 0.25, 1.0), dark = fromHue(hue, 0.9, 0.55);
    const Rgb shapeTop = fromHue(hue + 180.0, 0.8, 0.95), shapeBottom = fromHue(hue + 150.0, 1.0, 0.45);
    const Rgb ink{0.08, 0.08, 0.12};
    const int shape = (type - 1) % 5;
    TilePicture picture{};
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            Rgb c = mix(light, dark, (x + 2.0 * y) / (kTileWidth + 2.0 * kTileHeight));
            if (insideShape(shape, x - 14.5, y - 19.0, 8.5)) c = mix(shapeTop, shapeBottom, (y - 10.0) / 18.0);
            if (glyphPixel(type, x, y)) c = ink;
            if (x == 0 || y == 0 || x == kTileWidth - 1 || y == kTileHeight - 1) c = mix(dark, ink, 0.5);
            picture[static_cast<std::size_t>(y * kTileWidth + x)] = pack(c);
        }
    }
    return picture;
}

// A gold lattice of diagonals on a deep red ground that darkens toward the
// bottom right, with a dark border: textured as a tile is, so that it is not
// taken for an empty cell, but with no shape and no number.
TilePicture drawBack() {
    const Rgb groundLight{0.62, 0.12, 0.18}, groundDark{0.30, 0.04, 0.08};
    const Rgb lattice{0.93, 0.76, 0.32}, border{0.16, 0.03, 0.05};
    TilePicture picture{};
    for (int y = 0; y < kTileHeight; ++y) {
        for (int x = 0; x < kTileWidth; ++x) {
            Rgb c = mix(groundLight, groundDark, (x + 2.0 * y) / (kTileWidth + 2.0 * kTileHeight));
            if ((x + y) % 6 == 0 || (x - y + 60) % 6 == 0) c = lattice;
            if (x == 0 || y == 0 || x == kTileWidth - 1 || y == kTileHeight - 1) c = border;
            picture[static_cast<std::size_t>(y * kTileWidth + x)] = pack(c);
        }
    }
    return picture;
}

}  // namespace

// Needs 0 <= num <= den and den > 0, or a channel could leave its byte. Adding den / 2 rounds to
// nearest: 100 toward 255 by 3/10 is (700 + 765 + 5) / 10 = 147.
Colour blend(Colour from, Colour to, int num, int den) {
    Colour result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>(from >> shift & 0xFF), b = static_cast<int>(to >> shift & 0xFF);
        result |= static_cast<Colour>((a * (den - num) + b * num + den / 2) / den) << shift;
    }
    return result;
}

// The first call draws all 40 faces, and call_once makes concurrent callers wait for them. Slot 0
// stays unused; types out of range are clamped, so 0 gives picture 1.
const TilePicture& tilePicture(int type) {
    static std::array<TilePicture, 41> pictures;
    static std::once_flag drawn;
    std::call_once(drawn, [] {
        for (int t = 1; t <= 40; ++t) pictures[static_cast<std::size_t>(t)] = drawPicture(t);
    });
    return pictures[static_cast<std::size_t>(std::clamp(type, 1, 40))];
}

const TilePicture& backPicture() {
    static const TilePicture back = drawBack();
    return back;
}

}  // namespace practice
