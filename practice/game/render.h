#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/grid.h"
#include "game/pictures.h"

namespace practice {

// The whole 800 x 600 window picture, row by row from the top. The window
// shows exactly this, and --save-bmp writes exactly this.
struct Picture {
    int width = kWindowWidth;
    int height = kWindowHeight;
    std::vector<Colour> pixels = std::vector<Colour>(kWindowWidth * kWindowHeight, kBackground);

    Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Picture renderWindow(const Grid& grid, std::optional<Cell> selected);

}  // namespace practice
