#pragma once

#include <cstdint>
#include <optional>

#include "board/board_reading.h"
#include "board/capture.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/run_state.h"

namespace pelmora {

// F4's look at the game: finds the game window by its title, captures and
// analyses it. An empty-cell picture learnt from a capture that shows no
// board (a results panel, a countdown) is not kept: it would spoil every
// later look.
CaptureOutcome readGameAtPress(BoardReading& reading, RunState& run, Desktop& desktop);

// Whether the model read at F4 can be played: a board picture, with an
// empty-cell picture known, and not a board just beyond the search read a
// pitch nearer (board_lattice.h).
bool boardReadAtPressIsPlayable(BoardReading& reading, RunState& run);

// What F4's read came to: the capture a run starts from, or the reason it
// is refused.
struct PressRead {
    CaptureOutcome capture;
    std::optional<Status> refusal;
};

// F4's read judged for a start: refused when the game cannot be played or
// the speed is not valid. A capture that shows no board is taken again for
// a moment first: the game may be drawing over its board right then.
PressRead readForStart(BoardReading& reading, RunState& run, Desktop& desktop, const CaptureOutcome& pressCapture,
                       std::int32_t periodMs);

// The run state a start begins from, bound to the game F4 read: everything
// is this board's but what stays learnt from run to run.
void beginFreshRun(RunState& run, const BoardReading& reading, const CaptureOutcome& capture, std::int64_t nowUs);

}  // namespace pelmora
