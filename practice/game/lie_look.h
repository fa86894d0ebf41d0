#pragma once

#include "game/grid.h"

namespace practice {

struct Picture;

// What a window that lies draws instead of the board as it stands: a
// repaint that erased before it drew, tiles a glitch drew as empty cells,
// empty cells drawn with a tile, a frame from before the last clicks. Only
// the picture changes; the game's board and its clicks are as without it.
struct LieLook {
    bool blank = false;  // every cell drawn as the empty cell, and nothing over them
    CellSet hidden;      // these cells drawn as the empty cell, whatever they hold
    Grid ghosts;         // an empty cell drawn with a tile of this type (0: none)
    // The window shows this older picture, all of it, instead of drawing.
    const Picture* stale = nullptr;
};

// The type a cell is drawn with (0: the empty cell) when it holds type.
inline int drawnType(const LieLook* lies, Cell c, int type) {
    if (!lies) return type;
    if (lies->blank || lies->hidden.contains(c)) return 0;
    return type == 0 ? lies->ghosts.at(c) : type;
}

}  // namespace practice
