#pragma once

#include "board/board.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/look.h"
#include "run/model_update.h"

namespace pelmora {

// What the run tells a flight recorder (flight_recorder.h) beyond its desktop
// calls. Each does nothing unless the run's desktop is a RecordingDesktop.

// A look taken in: how it came out, and the model after it.
void recordLookTaken(Desktop& desktop, const Look& look, const Board& model);

// The run stops with this status. A cleared board whose pairs do not add up
// to the tiles it held is a summary the run doubts: recorded as a fault.
void recordRunStopped(Desktop& desktop, Status status, const Board& model, const ModelMemory& memory);

}  // namespace pelmora
