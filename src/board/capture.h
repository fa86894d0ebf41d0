#pragma once

#include "app/state.h"
#include "platform/desktop.h"

namespace pelmora {

// Finds the game window by its title and loads its snapshot into screenImage.
void captureGameWindow(ProgramState& state, Desktop& desktop);

}  // namespace pelmora
