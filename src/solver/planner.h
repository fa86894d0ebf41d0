#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "solver/pair_search.h"

namespace pelmora {

// Chooses the pair to remove next. (Row order for now.)
class Planner {
public:
    std::optional<RemovablePair> nextPair(const Board& board) { return findRemovablePair(board); }
    void forget() {}
};

}  // namespace pelmora
