#pragma once

#include <cstdint>
#include <optional>
#include <span>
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

// A removed pair that is still drawn, as the real game shows a pair for a
// moment after it was taken: both tiles, and the path that joined them drawn
// over the cells, until vanishAtMs.
struct FadingPair {
    Cell a;
    Cell b;
    int type = 0;
    std::vector<Cell> path;  // a, the corners, b
    double vanishAtMs = 0;   // the picture does not depend on it
};

// What the panel between two boards tells, as the real game shows its
// results and a countdown before it deals the next board.
struct Panel {
    int round = 1;        // the round just finished, from 1
    int rounds = 1;       // of all
    int pairs = 0;        // the pairs its board held
    int secondsLeft = 0;  // until the next board, rounded up
    friend bool operator==(const Panel&, const Panel&) = default;
};

// The panel covers this area, over the whole board: every tile and the gaps
// around them.
inline constexpr Rect kPanelArea{8, 179, 598, 394};

// Everything the picture shows.
struct Scene {
    const Grid& grid;
    std::optional<Cell> selected;
    std::span<const FadingPair> fading{};
    std::optional<Panel> panel{};  // shown over the board
};

Picture renderWindow(const Scene& scene);
Picture renderWindow(const Grid& grid, std::optional<Cell> selected);

// Draws the scene again over area only (cut to the picture), leaving every
// pixel there as renderWindow(scene) would: after a change, redrawing the
// areas the change touched gives the same picture as drawing it all.
void redrawArea(Picture& picture, const Scene& scene, Rect area);

// The pixels that a cell's look can change: its tile and the gaps around it
// that its selection frame takes.
Rect cellArea(Cell c);

// The pixels that a path drawn over the cells takes, one rectangle per segment.
std::vector<Rect> pathAreas(const std::vector<Cell>& path);

}  // namespace practice
