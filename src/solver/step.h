#pragma once

#include <cstdint>

#include "board/board.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "solver/pair_search.h"

namespace pelmora {

// One timer tick: removes the first connectable pair of the board and clicks
// both tiles; stops the tool when none is left and stopWhenDoneBox is ticked.
void solveStep(Board& board, const WindowRect& gameWindowRect, Desktop& desktop, Controls& controls);

// Clicks a, waits 10 ms, clicks b, at their points in the game window.
void clickPair(GridPoint a, GridPoint b, const WindowRect& gameWindowRect, Desktop& desktop);

}  // namespace pelmora
