#pragma once

#include <cstdint>
#include <optional>

#include "board/board_reading.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/model_update.h"
#include "run/prop_looks.h"
#include "run/run_state.h"

namespace pelmora {

enum class LookProblem {
    None,
    GameClosed,
    GameMinimized,
    Covered,  // a window other than ours over part of the board, or part of it off screen: nothing compared
};

struct Look {
    LookProblem problem = LookProblem::None;
    LookOutcome outcome;
    // The game answered no message while a pair waited on it: it is frozen.
    bool gameFrozen = false;
    // A prop the look was read through, or is waiting out (outcome Unsettled).
    Prop prop = Prop::None;
};

// Captures the run's game window, types what it shows into run.seen and
// brings the model (reading.board) in line with it. heldCell is a cell
// clicked a moment ago whose partner is still to come, or 0.
Look lookAtGame(BoardReading& reading, RunState& run, Desktop& desktop, std::int32_t heldCell);

// The status a run stops with after a look that could not be taken (a
// cover only once it has lasted), or none when the look had no problem.
std::optional<Status> stopAfter(LookProblem problem);

}  // namespace pelmora
