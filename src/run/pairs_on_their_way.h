#pragma once

#include <cstdint>

#include "board/board.h"
#include "run/model_memory.h"

namespace pelmora {

// A pair's clicks went out at clickedUs: the model holds its two tiles
// removed, and the pair is watched on its way until a look says what became
// of it. A pair put back as lost that holds either cell is the run's to play
// again.
void watchPair(Board& model, ModelMemory& memory, GridPoint a, GridPoint b, std::int64_t clickedUs);

}  // namespace pelmora
