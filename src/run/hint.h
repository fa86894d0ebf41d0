#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "board/board_reading.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/look.h"
#include "run/run_state.h"

namespace pelmora {

// Hint mode: the run looks at the game as the clicking run does, asks the
// same planner for the pair it would play next, and instead of clicking it
// frames its two tiles on the screen. A player who clicks only the framed
// pairs plays the planner's order, which clears every clearable board.

// How often a hinting run ticks: the frames follow the player's moves and
// the game's window this quickly. Not every tick looks (hint_pace.h).
inline constexpr std::int32_t kHintTickMs = 50;

inline constexpr const char* kHintingTitle = "正在提示(不点击)";

// The screen rectangle of a tile's frame: 3 pixels around the picture the
// looks read of the tile (26 x 30 at 14 + 31(x-1), 185 + 35(y-1) in the
// game's own image, moved by where the board was found), so that a frame 2 pixels wide lies in the gaps between
// tiles and never on a picture any look reads, its own tile's or a
// neighbour's.
WindowRect hintFrameOf(GridPoint tile, const WindowView& gameView, BoardOffset offset = {});

// Whether a and b make a pair the player can remove on the game as the look
// showed it: two tiles of one type, joined by a path, on the typed look
// (every cell of it read) and on the model alike.
bool hintable(const Board& model, const Board& seen, GridPoint a, GridPoint b);

struct HintTickResult {
    // The status to stop with: the game closed or minimised; with
    // stopWhenDone, a board with no pair left (cleared or stuck).
    std::optional<Status> stopWith;
    // The player's board just done: the pairs the player removed on it.
    std::optional<BoardSummary> boardDone;
};

// One tick of a hinting run, after its look at the game (taken as the
// clicking run takes it; the run waits out a cover before it comes here):
// the frames on the planner's pair, or none, and what the look ended.
HintTickResult hintAfterLook(const Look& look, BoardReading& reading, RunState& run, Desktop& desktop,
                             bool stopWhenDone);

}  // namespace pelmora
