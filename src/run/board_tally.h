#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/board.h"
#include "platform/status.h"
#include "run/model_update.h"

namespace pelmora {

// Counts, board by board, what a run did: the pairs it removed (pairs it
// clicked, seen gone from the game) and the time from the board's first
// click to its last. A board is done when a look shows it cleared (the
// model holds no tile and no pair on its way: whatever follows, a panel or
// the next deal, is another board), when the panel between rounds comes over
// a model with no tile left, when the next deal shows, or when the run
// stops on it.
class BoardTally {
public:
    // A run starts: its first board, nothing counted.
    void begin();

    // A pair's two clicks went out, on these cells, at these times.
    void notePair(std::int32_t cellA, std::int32_t cellB, std::int64_t firstClickUs, std::int64_t secondClickUs);

    // A look was taken in: seen is the look, typed, and model and memory
    // what the run believes after it. A pair is gone once the look shows
    // its cells empty, or the model took it as done (its cells empty, no
    // longer on its way: a panel drawn over the board hides that they are).
    // The board just done, when the look ends it.
    std::optional<BoardSummary> noteLook(const LookOutcome& outcome, const Board& seen, const Board& model,
                                         const ModelMemory& memory, std::int64_t nowUs);

    // The board the run stops on, when it removed any pair of it; a board
    // cleared just before the stop is that board.
    std::optional<BoardSummary> stopped();

    // A pair is looked for this long after its clicks. The game answers in
    // well under a second, and a pair it takes late is still seen gone
    // within this; one never seen gone (its clicks were lost and its tiles
    // moved on) must not be counted when its cells empty by other pairs.
    static constexpr std::int64_t kWatchPairUs = 3'000'000;

private:
    struct SentPair {
        std::int32_t cells[2];
        std::int64_t clickedUs;
    };

    void countPairsGone(const Board& seen, const Board& model, const ModelMemory& memory, std::int64_t nowUs);
    std::optional<BoardSummary> boardDone();
    bool anythingCounted() const { return pairs_ > 0 && firstClickUs_ >= 0; }

    std::int32_t round_ = 1;
    std::int32_t pairs_ = 0;
    std::int64_t firstClickUs_ = -1;  // -1: no click on this board yet
    std::int64_t lastClickUs_ = 0;
    std::vector<SentPair> sent_;            // pairs clicked, not yet seen gone
    std::int32_t modelTilesBefore_ = -1;    // tiles in the model after the last settled look
    std::optional<BoardSummary> lastDone_;  // the board done last, while no click has come since
};

}  // namespace pelmora
