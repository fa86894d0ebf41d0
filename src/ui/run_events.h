#pragma once

// The two events that drive a run, the hot key's press and the click timer's
// tick, each handed to the run as the program receives it.

#include <cstdint>

#include "platform/controls.h"
#include "platform/desktop.h"
#include "ui/program_state.h"

namespace pelmora {

// Every press of the hot key (F4 or the player's own): capture and analyse
// the board afresh, then start or stop the automatic clicking when id is the
// registered hot key's.
void onHotkey(ProgramState& state, Desktop& desktop, Controls& controls, std::int32_t id, std::int32_t extra);

// Each tick of the click timer: one step of the run.
void onClickTimer(ProgramState& state, Desktop& desktop, Controls& controls);

}  // namespace pelmora
