#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "run/drawn_over_cells.h"
#include "run/pair_account.h"
#include "run/pending_pairs.h"
#include "run/reaction_timing.h"

namespace pelmora {

// A pair the run took for lost and put back into the model; watched for a
// while in case the game was only slow. A pair a reshuffle came before is
// watched too: the game may take its clicks on the tiles the reshuffle put
// there, and a pair of those is the run's as well.
struct LostPair {
    std::array<std::int32_t, 2> cells{};
    std::int64_t clickedUs = 0;
    // A reshuffle came before it: its going says nothing of how slow the
    // game is, and it is played again only whole.
    bool afterReshuffle = false;

    bool holds(std::int32_t cell) const { return holdsCell(cells, cell); }
};

// A pair the game answered (both tiles drawn over, as a removal is) and has
// not shown gone after the longest removal seen: the model holds it
// removed. Its clicks' time: its going tells how long the game draws a
// removal.
struct FadingPair {
    std::array<std::int32_t, 2> cells{};
    std::int64_t clickedUs = 0;
    // It waited on a frozen game: its going says nothing of how long the
    // game draws a removal.
    bool waitedOnFrozenGame = false;
    // Counted by the account already (the board was otherwise empty): its
    // cells are watched until they show empty, so that what is still drawn
    // there is never taken for a deal.
    bool counted = false;

    bool holds(std::int32_t cell) const { return holdsCell(cells, cell); }
};

// What the run believes of the game beyond the typed board itself.
struct ModelMemory {
    PendingPairs pending;
    std::vector<LostPair> lost;
    // Pairs still fading: they count once a look shows their cells empty,
    // or at once over a board otherwise empty. Their cells' drawings are
    // theirs until then.
    std::vector<FadingPair> fading;
    ReactionTiming timing;
    DrawnOverCells drawnOver;      // tiles the game shows drawn over, and since when
    std::int32_t typeCounter = 0;  // last type number the model handed out
    AccountOfPairs account;        // what this board took, as the looks establish it
    // The cell of the run's last first click: its tile may go with one the
    // game kept selected after a lost click, at once or a look later.
    std::int32_t lastFirstClick = 0;
    // The most tiles this board has held (pairs on their way included): a
    // new deal over tiles left is at least this full.
    std::int32_t fullestTiles = 0;
};

}  // namespace pelmora
