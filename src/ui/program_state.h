#pragma once

#include <cstdint>
#include <memory>

#include "board/board_reading.h"
#include "run/run_state.h"

namespace pelmora {

// Everything the program remembers during a run. One instance lives from
// initState to releaseState; routines take the parts they touch as parameters.
// The board reading (board, blank tile, capture, type counter) is its base,
// so that board recognition takes only what it reads and writes; its board
// is the model the run plays.
struct ProgramState : BoardReading {
    std::int32_t hotkeyId = 0;  // identifier of the hot key (F4 or the player's own)
    RunState run;               // the game played, and what the run keeps between ticks
    bool hintMode = false;      // "只提示不点击" ticked: the next start hints instead of clicking
};

std::unique_ptr<ProgramState> initState();

// Releases everything the run left behind, in whatever state it is; a second
// call finds nothing to release.
void releaseState(std::unique_ptr<ProgramState>& state);

}  // namespace pelmora
