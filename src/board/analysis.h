#pragma once

#include "app/state.h"

namespace pelmora {

// Rewrites every cell of the board from screenImage: learns the blank tile
// while none is known, marks empty cells, and types the other tiles.
void analyzeBoard(ProgramState& state);

}  // namespace pelmora
