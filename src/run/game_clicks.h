#pragma once

#include "board/board.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/run_state.h"

namespace pelmora {

// What became of a click on the game window.
enum class ClickOutcome { Sent, GameClosed, GameMinimized, NotOnGame, Refused, Moved };

// Clicks cell p of the run's game window where the window stands right now,
// unless the click would land anywhere but on the game, or the window has
// moved or changed size since the last click (Moved: nothing is sent).
// Updates run.gameWindowRect.
ClickOutcome clickOnGame(RunState& run, Desktop& desktop, GridPoint p);

// Moves the pointer over cell p, where the next click is due, while the run
// waits anyway (between a pair's two clicks): that click then goes without
// waiting for the pointer. Nothing when the window has moved or is gone.
void pointAtCell(const RunState& run, Desktop& desktop, GridPoint p);

// The status a run stops with after a click that could not go out.
Status stopAfter(ClickOutcome outcome);

}  // namespace pelmora
