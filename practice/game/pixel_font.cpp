/*
 * Answers whether one pixel of a tiny bitmap font is ink, by searching a constant table for the
 * character and testing one bit of its row.
 */
#include "game/pixel_font.h"

namespace practice {

namespace {

// One row per three bits, the leftmost pixel in the highest bit.
struct Glyph {
    char c;
    int rows[kGlyphHeight];
};

constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'/', {1, 1, 2, 4, 4}}, {'x', {0, 5, 2, 5, 0}},
    {'>', {4, 2, 1, 2, 4}}, {':', {0, 2, 0, 2, 0}},
};

}  // namespace

// Column 0 shifts by 2, so a row of 6 (binary 110) inks columns 0 and 1. The range check keeps the
// shift and index valid.
bool fontPixel(char c, int column, int row) {
    if (column < 0 || column >= kGlyphWidth || row < 0 || row >= kGlyphHeight) return false;
    for (const Glyph& glyph : kGlyphs)
        if (glyph.c == c) return (glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1) != 0;
    return false;
}

}  // namespace practice
