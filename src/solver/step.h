#pragma once

#include <cstdint>

#include "app/state.h"
#include "board/board.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "solver/pair_search.h"
#include "ui/status_text.h"

namespace pelmora {

// One timer tick: removes the first connectable pair of the board and clicks
// both tiles on the game window as it stands now. When the board has no pair
// left it looks at the game afresh first (at most once per dry spell with
// the stop box ticked, at most every half second without it), and stops the
// tool when the stop box is ticked and still no pair is found. Every click is
// checked first; one that would not land on the game is not sent and stops
// the tool with a status that says why.
void solveStep(ProgramState& state, Desktop& desktop, Controls& controls);

// What became of a click on the game window.
enum class ClickOutcome { Sent, GameClosed, GameMinimized, NotOnGame, Refused, Moved };

// Clicks cell p of the game window where the window stands right now, unless
// the click would land anywhere but on the game, or the window has moved
// since the last click (Moved: nothing is sent). Updates state.gameWindowRect.
ClickOutcome clickOnGame(ProgramState& state, Desktop& desktop, GridPoint p);

// Clicks a, waits 10 ms, clicks b. Stops at the first click that is not sent.
ClickOutcome clickPair(ProgramState& state, Desktop& desktop, GridPoint a, GridPoint b);

// Stops automatic clicking: period 0, the speed controls enabled, the title
// "已经停止自动点击" and the given status.
void stopAutomaticClicking(Controls& controls, Status status);

// Whether a dry spell may look at the board afresh now.
bool mayLookAgain(const ProgramState& state, bool stopWhenDone, std::int64_t nowMs);

// Forgets the dry spell and the cells emptied so far: the board was just
// read afresh (a start).
void beginFreshBoard(ProgramState& state);

inline constexpr std::int64_t kIdleLookAgainMs = 500;
// A game takes a moment to draw a removal (and the real one animates it); a
// look taken sooner would see tiles that are already gone.
inline constexpr std::int64_t kSettleMs = 500;
// The gap between the two reads of a fresh look that must agree.
inline constexpr std::int32_t kSteadyGapMs = 60;

}  // namespace pelmora
