#pragma once

#include <cstdint>
#include <optional>

#include "board/board.h"
#include "platform/status.h"
#include "run/model_update.h"

namespace pelmora {

// Says, board by board, what a run's board took, read from the one account
// the looks keep (ModelMemory::account, pair_account.h): the pairs the game
// was seen to take and the time from the board's first click to its last.
// In hint mode it is the player's board: the pairs the player removed, and
// the time from when the board was first seen to its last pair's going.
// A board is done when a look shows it cleared (the model holds no tile and
// no pair on its way: whatever follows, a panel or the next deal, is another
// board), when a picture that is no board (the panel between rounds) comes
// over a model with no tile left, when the next deal closes its account, or
// when the run stops on it. Each board is said once.
class BoardTally {
public:
    enum class Counts {
        RunPairs,     // the run's own clicks
        PlayerPairs,  // the player's, while hint mode frames them
    };

    // A run starts: nothing said yet.
    void begin(Counts counts = Counts::RunPairs);

    // A look was taken in: model and memory are what the run believes after
    // it. The board just done, when the look ends it.
    std::optional<BoardSummary> noteLook(const LookOutcome& outcome, const Board& model, const ModelMemory& memory);

    // The board the run stops on, when it removed any pair of it; a board
    // cleared just before the stop is that board, said once more.
    std::optional<BoardSummary> stopped(const PairAccount& account);

private:
    // The board's summary, pairsOnTheirWay counted with its pairs taken;
    // nothing for a board on which nothing was removed (a panel looked at
    // twice, a deal the player cleared alone): it takes no round.
    std::optional<BoardSummary> say(const PairAccount& account, std::int32_t pairsOnTheirWay);

    Counts counts_ = Counts::RunPairs;
    std::int32_t round_ = 1;
    std::int32_t saidBoard_ = 0;            // the account's board said last, 0 when none
    std::optional<BoardSummary> lastSaid_;  // its summary, until the stop says it again
};

}  // namespace pelmora
