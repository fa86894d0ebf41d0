#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/grid.h"
#include "game/lie_look.h"
#include "game/more_props.h"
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
// over the cells, until vanishAtMs. With frames > 1 the tiles go through
// that many pictures, shrinking toward their centres and fading into the
// empty cell: frame k of frames is k / frames of the way (the last one shows
// the empty cells under the path; see kLeastVanishing). One frame is the
// tiles whole.
struct FadingPair {
    Cell a;
    Cell b;
    int type = 0;
    std::vector<Cell> path;  // a, the corners, b
    double vanishAtMs = 0;   // the picture does not depend on it
    bool markedA = false;    // the tiles carried a mark
    bool markedB = false;
    int frame = 1;  // 1 .. frames
    int frames = 1;
    double startMs = 0;  // when it was removed; the picture does not depend on it
};

// How the selected tile is shown: a frame in the gaps around it, which
// leaves the tile's own picture as it is, or drawn over the tile itself.
enum class SelectLook {
    Gap,
    Tile,  // a frame just inside the tile's edge and a light band under its top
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
// The board area: every tile and the gaps around them, the area a dimmed
// board is drawn darker in.
inline constexpr Rect kBoardArea = kPanelArea;

// Everything the picture shows.
struct Scene {
    const Grid& grid;
    std::optional<Cell> selected;
    std::span<const FadingPair> fading{};
    std::optional<Panel> panel{};  // shown over the board
    SelectLook selectLook = SelectLook::Gap;
    std::optional<Cell> hovered{};  // the cell under the pointer: its tile, if any, is drawn lighter
    CellSet marks{};                // tiles that carry a badge
    // Where the board (and everything else the scene shows) lies in the
    // window, away from the usual place: as a game whose frame, caption or
    // version puts it elsewhere in the window's rectangle.
    Point boardOffset{};
    // Every tile shows the one back picture (with no badge; a hovered or
    // selected tile is still drawn so, over its back).
    bool faceDown = false;
    // Every pixel of the board area at this percent of its brightness.
    int brightness = 100;
    // The board mirrored, half of it fogged, a wash over it (after the dim).
    PropLooks looks{};
    // What the window draws instead of the board as it stands, if it lies:
    // hidden tiles and ghosts are drawn as tiles and empty cells are, under
    // the props; a blank or stale picture is all the window shows.
    const LieLook* lies = nullptr;
};

// A mark's badge: a gold square with a dark edge in the tile's top-right
// corner, inside the tile's own one-pixel border and the 26 x 30 pixels a
// capture samples.
inline constexpr Rect kBadgeInTile{20, 1, 6, 6};
// The tile selection look: a frame this wide just inside the tile's edge,
// and these rows under it tinted toward kSelectionTint.
inline constexpr int kTileFrameWidth = 2;
inline constexpr int kTintRows = 6;
// A vanishing tile shrinks no smaller than this, in both directions.
inline constexpr int kLeastVanishing = 7;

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
