#pragma once

#include <cstdint>
#include <memory>

#include "board/board.h"
#include "board/tile_bytes.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"

namespace pelmora {

// Everything the program remembers during a run. One instance lives from
// initState to releaseState; routines take the parts they touch as parameters.
struct ProgramState {
    std::int32_t hotkeyId = 0;       // identifier of the registered F4 hot key
    Board board;                     // 209 cells, rewritten by every analysis
    TileBytes blankTile;             // picture of an empty cell, learnt once
    Bitmap screenImage;              // the last capture of the game window
    std::int32_t typeCounter = 0;    // last type number handed out
    WindowHandle gameWindow = 0;     // the game window found by the last capture
    WindowRect gameWindowRect;       // taken when automatic clicking starts
    // True only while screenImage holds a real snapshot of the game window;
    // analysis learns nothing from a capture that found no game.
    bool screenCaptured = false;
};

std::unique_ptr<ProgramState> initState();

// Releases everything the run left behind, in whatever state it is; a second
// call finds nothing to release.
void releaseState(std::unique_ptr<ProgramState>& state);

}  // namespace pelmora
