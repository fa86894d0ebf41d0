#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "run/model_update.h"
#include "run/pair_account.h"

namespace pelmora {

// What taking a look whole did.
struct TakenBoard {
    bool newDeal = false;  // another board altogether, not the model's board read afresh
    // Pairs that were on their way and are not any more: their cells belong
    // to what the look shows. Of those, the ones whose cells it shows empty.
    std::int32_t goneOnTheirWay = 0;
    std::int32_t shownEmpty = 0;
};

// A look the model cannot explain, taken whole when it is plainly a board:
// a new deal, or the model's own board read afresh. What went is told to gone.
std::optional<TakenBoard> takeNewBoard(Board& model, ModelMemory& memory, const Board& seen, const LookContext& context,
                                       PairsSeenGone& gone);

// Whether the model's tiles are one pair, of one type.
bool onlyOnePair(const Board& model);

// What a look taken whole saw gone, for the account.
void countTakenWhole(PairsSeenGone& gone, const TakenBoard& taken, bool boardWasEmpty, bool onePairLeft);

}  // namespace pelmora
