#pragma once

#include "board/capture.h"
#include "ui/status_text.h"

namespace pelmora {

// What the status line says when the board report finds the board as F4
// would not take it: the same words F4 uses, since the cure is the same.
Status captureProblemStatus(CaptureProblem problem, const WindowView& view);

}  // namespace pelmora
