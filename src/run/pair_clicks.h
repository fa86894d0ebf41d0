#pragma once

#include <cstdint>

#include "board/board.h"
#include "platform/desktop.h"
#include "platform/status.h"
#include "run/look.h"
#include "run/run_state.h"
#include "solver/pair_search.h"

namespace pelmora {

// What the run made of a look between a pair's clicks.
enum class LookTaken {
    Play,       // the look was taken in: play on
    LookAgain,  // nothing is played on it: the run looks again first
    Stopped,    // the run stopped on it
};

// What became of a pair's clicks.
struct PairFate {
    enum class Kind {
        Nothing,       // no click went out, or no more than the first: the run goes on
        Sent,          // both clicks went out (or the first alone ended the pair): a pair on its way
        Withheld,      // a click's point lay on another window: nothing was sent
        Moved,         // the game moved or changed size: the board is read afresh
        TakenBack,     // the first tile was clicked again: its selection taken back
        LeftSelected,  // the first tile stays selected in the game: the next pair finishes it
        Stop,          // a click could not go out
    };
    Kind kind = Kind::Nothing;
    Status status{};                // Stop
    std::int32_t leftSelected = 0;  // Withheld, LeftSelected: a tile the game holds selected, or 0
    RemovablePair pair{};           // Sent: the two tiles; TakenBack: the pair begun
    std::int64_t firstClickUs = 0;  // Sent: the first click's press
    bool secondClickNow = false;    // Sent: the second click has just gone (else the first ended the pair)
};

// A pair's two clicks, with looks at the game between them: the first click,
// then looks until the partner is sure (the planned one, another the first
// tile joins, or the first tile itself to take the selection back), then the
// second. The run takes each look in and says what it made of it; the pair
// returns what became of it, and the run acts on that.
class PairClicks {
public:
    // selected: a tile a cover or a look left selected in the game, or 0.
    PairClicks(const Board& model, RunState& run, Desktop& desktop, RemovablePair pair, std::int32_t selected);

    // The first click, unless the game holds the first tile selected
    // already. True when the pair goes on to its looks; fate() otherwise.
    bool sendFirst();
    // Whether a click of this pair went out (the wait on a withheld click ends).
    bool firstClickWent() const { return firstClickWent_; }
    // The cell of the first tile, held selected while the looks go.
    std::int32_t heldCell() const { return cellIndex(pair_.first); }

    // A look between the clicks, as the run took it in. True when another
    // look is due; false when the pair ends (fate()) or its second click is
    // due (sendSecond()).
    bool afterLook(const Look& look, LookTaken taken);
    bool ended() const { return ended_; }
    // The second click, once the looks are done.
    void sendSecond();

    const PairFate& fate() const { return fate_; }

private:
    void end(const PairFate& fate);
    // A wait that the look after it counts for: true when it waited.
    bool waitedForTheLastPair(bool clicksWentLost);
    void afterTheLooks();
    bool mayTakeBack(GridPoint first);
    bool gameAnswersSteadily();
    bool shownEmpty(GridPoint p) const { return run_.seen.at(p).typeId == 0; }
    bool clickDropped() const { return desktop_.droppedClicks() != droppedBefore_; }

    const Board& model_;
    RunState& run_;
    Desktop& desktop_;
    RemovablePair pair_;
    std::int32_t selected_ = 0;
    PairFate fate_;
    bool ended_ = false;
    bool firstClickWent_ = false;
    std::int64_t droppedBefore_ = 0;
    std::int64_t firstClickUs_ = 0;
    bool lastPair_ = false;
    std::int64_t answerFromUs_ = 0;   // the last pair's answer is awaited from here
    bool lookedAfterAnswer_ = false;  // the last look came after the game answered
    bool guardLastPair_ = false;      // its second click waits for the game's answer
    GridPoint partner_;
    bool unsettled_ = false;  // the last look could not be used
    std::int32_t looksCounted_ = 0;
};

}  // namespace pelmora
