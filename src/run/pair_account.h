#pragma once

#include <cstdint>
#include <optional>

namespace pelmora {

// What one board took, as the run's looks establish it: the one account the
// model keeps beside its pairs on their way, and the one the board summary
// reads. A pair counts when a look shows its own two tiles gone as the game
// removes a pair, once, never because a reshuffle or a new deal emptied its
// cells. A value: the board's account as it stands, or a board closed.
struct PairAccount {
    std::int32_t board = 1;          // which board of the run, from 1; each new deal opens the next
    std::int32_t pairsTaken = 0;     // the run's own pairs the game took
    std::int32_t tilesByOthers = 0;  // tiles seen gone that were no pair of the run's (the player's)
    std::int64_t openedUs = -1;      // when the board was first seen, -1 when not yet
    std::int64_t firstClickUs = -1;  // the run's first click on this board, -1 when none
    std::int64_t lastClickUs = 0;    // the second click of its last pair
    std::int64_t lastOthersUs = -1;  // when tiles were last seen go by others' hands, -1 when never
    std::int32_t strayTiles = 0;     // a tile the run clicked gone out of its pair, waiting for its twin

    // Pairs removed by someone else's clicks (the player's, in hint mode).
    std::int32_t pairsByOthers() const { return tilesByOthers / 2; }
    bool runTookAny() const { return pairsTaken > 0 && firstClickUs >= 0; }
};

// The run sent a pair's two clicks at these times.
struct ClicksSent {
    std::int64_t firstUs = 0;
    std::int64_t secondUs = 0;
};

// What one look showed gone, as the rooms that judge it saw it.
struct PairsSeenGone {
    std::int64_t nowUs = 0;        // when the look was taken
    std::int32_t runPairs = 0;     // the run's own pairs the game took
    std::int32_t strayTiles = 0;   // tiles the run clicked that went, not in the pair they were clicked for
    std::int32_t othersTiles = 0;  // tiles that went by others' hands (the player's)
    bool newDeal = false;          // the look is another board: it closes this one
    // What went unseen as the new deal came, counted on the board it closes:
    // the run's pairs still on their way, the player's last pair.
    std::int32_t closingRunPairs = 0;
    std::int32_t closingOthersTiles = 0;
};

// The account of the board in play, and the only writer of it: every other
// room says what it saw (clicks sent, pairs and tiles seen gone, a board
// closed) and the account adds it up by one set of rules.
class AccountOfPairs {
public:
    AccountOfPairs() = default;
    // A run opens its first board, or a test its chosen account.
    explicit AccountOfPairs(const PairAccount& opened) : account_(opened) {}

    const PairAccount& current() const { return account_; }

    void note(const ClicksSent& clicks);
    // Returns the board a new deal closed, final; the next one is open then.
    std::optional<PairAccount> note(const PairsSeenGone& seen);

private:
    // A tile the run clicked went, not in the pair it was clicked for: the
    // game paired it with another such tile (one it kept selected after a
    // lost click). Two make a pair the run's clicks removed.
    static void noteStrayTile(PairAccount& account);
    static void noteOthersTiles(PairAccount& account, std::int32_t tiles, std::int64_t nowUs);

    PairAccount account_;
};

}  // namespace pelmora
