#include "game/wash.h"

#include <algorithm>

#include "game/render.h"

namespace practice {

std::optional<FogPart> fogPartNamed(std::string_view name) {
    for (FogPart part : {FogPart::Left, FogPart::Right, FogPart::Top, FogPart::Bottom})
        if (name == fogPartName(part)) return part;
    return std::nullopt;
}

const char* fogPartName(FogPart part) {
    switch (part) {
        case FogPart::Left: return "left";
        case FogPart::Right: return "right";
        case FogPart::Top: return "top";
        case FogPart::Bottom: return "bottom";
    }
    return "left";
}

Rect fogArea(FogPart part) {
    const Rect board = kBoardArea;
    const int halfWidth = board.width / 2, halfHeight = board.height / 2;
    switch (part) {
        case FogPart::Left: return {board.left, board.top, halfWidth, board.height};
        case FogPart::Right: return {board.left + halfWidth, board.top, board.width - halfWidth, board.height};
        case FogPart::Top: return {board.left, board.top, board.width, halfHeight};
        case FogPart::Bottom: return {board.left, board.top + halfHeight, board.width, board.height - halfHeight};
    }
    return board;
}

void darkenPixels(std::span<Colour> pixels, int percent) {
    std::transform(pixels.begin(), pixels.end(), pixels.begin(),
                   [&](Colour c) { return blend(c, 0, 100 - percent, 100); });
}

void tintPixels(std::span<Colour> pixels, Colour colour, int percent) {
    std::transform(pixels.begin(), pixels.end(), pixels.begin(),
                   [&](Colour c) { return blend(c, colour, percent, 100); });
}

}  // namespace practice
