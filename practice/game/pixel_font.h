#pragma once

namespace practice {

// A 3 x 5 pixel font, drawn by the game itself rather than by the system so
// that its pictures are the same on every platform: the digits and the few
// signs that the panel between two boards writes ('/', 'x', '>', ':').
inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;

// Whether the pixel at (column, row) of the glyph for c is ink. Characters
// without a glyph, the space among them, have no ink.
bool fontPixel(char c, int column, int row);

}  // namespace practice
