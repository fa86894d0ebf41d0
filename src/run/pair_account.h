#pragma once

#include <cstdint>

namespace pelmora {

// What one board took, as the run's looks establish it: the one account the
// model keeps beside its pairs on their way, and the one the board summary
// reads. Only the judging of looks (model_update.h) writes what was taken:
// a pair counts when a look shows its own two tiles gone as the game removes
// a pair, once, never because a reshuffle or a new deal emptied its cells.
struct PairAccount {
    std::int32_t board = 1;          // which board of the run, from 1; each new deal opens the next
    std::int32_t pairsTaken = 0;     // the run's own pairs the game took
    std::int32_t tilesByOthers = 0;  // tiles seen gone that were no pair of the run's (the player's)
    std::int64_t openedUs = -1;      // when the board was first seen, -1 when not yet
    std::int64_t firstClickUs = -1;  // the run's first click on this board, -1 when none
    std::int64_t lastClickUs = 0;    // the second click of its last pair
    std::int64_t lastOthersUs = -1;  // when tiles were last seen go by others' hands, -1 when never
    std::int32_t strayTiles = 0;     // a tile the run clicked gone out of its pair, waiting for its twin

    // The run sent a pair's two clicks at these times.
    void noteClicks(std::int64_t firstUs, std::int64_t secondUs) {
        if (firstClickUs < 0) firstClickUs = firstUs;
        lastClickUs = secondUs;
    }
    // A tile the run clicked went, not in the pair it was clicked for: the
    // game paired it with another such tile (one it kept selected after a
    // lost click). Two make a pair the run's clicks removed.
    void noteStrayTile() {
        if (++strayTiles < 2) return;
        strayTiles = 0;
        ++pairsTaken;
    }
    // Pairs removed by someone else's clicks (the player's, in hint mode).
    std::int32_t pairsByOthers() const { return tilesByOthers / 2; }
    bool runTookAny() const { return pairsTaken > 0 && firstClickUs >= 0; }

    // The next deal's account: the same run, the next board.
    PairAccount next(std::int64_t nowUs) const {
        PairAccount fresh;
        fresh.board = board + 1;
        fresh.openedUs = nowUs;
        return fresh;
    }
};

}  // namespace pelmora
