#pragma once

#include "board/capture.h"
#include "platform/status.h"

namespace pelmora {

// What the player is told when a capture of the game cannot be used: at F4,
// and for the board report, whose cure is the same.
Status captureProblemStatus(CaptureProblem problem, const WindowView& view);

}  // namespace pelmora
