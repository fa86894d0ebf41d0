#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/pictures.h"

namespace practice {

// Which half of the board area a fog darkens. The halves meet in the middle
// of column 10 (left, right) or of row 6 (top, bottom), so the tiles there
// are darkened in one half only.
enum class FogPart { Left, Right, Top, Bottom };

std::optional<FogPart> fogPartNamed(std::string_view name);  // "left", "right", "top", "bottom"
const char* fogPartName(FogPart part);

// The pixels a fog darkens, in board coordinates: one half of kBoardArea.
Rect fogArea(FogPart part);

// Every channel at percent of its value, as a dim does.
void darkenPixels(std::span<Colour> pixels, int percent);

// Every pixel percent of the way to colour: a coloured wash.
void tintPixels(std::span<Colour> pixels, Colour colour, int percent);

}  // namespace practice
