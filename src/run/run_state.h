#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/board_geometry.h"
#include "platform/desktop.h"
#include "run/board_tally.h"
#include "run/flat_pictures.h"
#include "run/hint_pace.h"
#include "run/model_update.h"
#include "run/pauses.h"
#include "run/prop_looks.h"
#include "run/refused_under_backs.h"
#include "run/status_line.h"
#include "solver/planner.h"

namespace pelmora {

// What a run of automatic clicking keeps between ticks. The model of the
// board itself is the board reading's board; this is the rest. A start
// makes it afresh (press.h).
struct RunState {
    RunState() = default;
    // A fresh run that keeps the planner it is given: a new one would set up
    // its search's tables again, on the way from F4 to the first click.
    explicit RunState(Planner&& kept) : planner(std::move(kept)) {}

    WindowHandle gameWindow = 0;  // the game this run plays, found by the F4 that started it
    WindowRect gameWindowRect;    // where it stood at its last click, or at the start
    BoardOffset boardOffset;      // where its board was found; clicks land by it
    WindowRect measuredRect;      // the window's rectangle when its board was found
    ModelMemory memory;           // pairs on their way, and how fast the game answers
    Planner planner;
    Board seen;  // the last look at the game, typed
    FlatPictures flatPictures;

    std::int64_t lastLookUs = 0;
    // Look before the next pair: the last look was unsettled, or the game moved.
    bool lookFirst = false;
    std::int64_t lookNotBeforeUs = 0;
    std::int32_t quietDryLooks = 0;  // looks in a row that showed no pair and nothing on its way
    std::int64_t lastFrozenUs = -1;  // when the game was last found frozen, or -1
    Pauses pauses;                   // cover, withheld clicks, a frozen game, lost pairs, unsettled looks
    // A first tile whose partner a cover or a look that could not be used
    // withheld, or 0: the next pair finishes it.
    std::int32_t selectedInGame = 0;
    // The pair whose second click last turned into a take-back, as cell
    // indices, until a look shows the board change: not begun again blindly.
    std::array<std::int32_t, 2> takenBack{};
    std::int64_t takenBackUs = 0;
    // The prop the status line names while it lasts, and the line lent to it.
    std::optional<Status> propShown;  // the status a prop keeps on the line, if any
    LentStatusLine propLine;
    RefusedUnderBacks refusedUnderBacks;  // memory doubted after refusals under the backs
    // The line lent to a wait for the board: when the wait ends it says
    // again what it said before (the running hint, where the board was
    // found, a report saved), unless it has told the player something else
    // meanwhile.
    LentStatusLine waitLine;
    // What F4's look read through the game's drawings: tiles drawn over.
    std::vector<std::int32_t> drawnOverAtPress;
    BoardTally tally;      // what each board took, for the status line
    bool hinting = false;  // this run frames the next pair instead of clicking (run/hint.h)
    HintPace hintPace;     // when a hinting run looks
};

}  // namespace pelmora
