#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "board/board_reading.h"
#include "platform/desktop.h"

namespace pelmora {

// Everything the program remembers during a run. One instance lives from
// initState to releaseState; routines take the parts they touch as parameters.
// The board reading (board, blank tile, capture, type counter) is its base,
// so that board recognition takes only what it reads and writes.
struct ProgramState : BoardReading {
    std::int32_t hotkeyId = 0;       // identifier of the registered F4 hot key
    WindowHandle gameWindow = 0;     // the game window found by the last capture
    WindowRect gameWindowRect;       // where the game window stood at its last click or start
    // Looking at the board afresh while clicking, when the model has no pair
    // left: whether this dry spell has done so, and when it last did.
    bool lookedAgainThisDrySpell = false;
    std::int64_t lastLookAgainMs = 0;
    // When the last pair was clicked, and the cells emptied since the board
    // was last looked at: a fresh look that still shows a tile on every one
    // of them means the clicks are not taking.
    std::int64_t lastPairClickMs = std::numeric_limits<std::int64_t>::min() / 2;
    std::vector<std::int32_t> emptiedSinceLook;
    // The game moved under the clicks: clicks already on their way land
    // where it stood before, so the board is read afresh once it settles.
    bool boardStale = false;
};

std::unique_ptr<ProgramState> initState();

// Releases everything the run left behind, in whatever state it is; a second
// call finds nothing to release.
void releaseState(std::unique_ptr<ProgramState>& state);

}  // namespace pelmora
