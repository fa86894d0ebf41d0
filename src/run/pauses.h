#pragma once

#include <cstdint>

#include "platform/status.h"
#include "run/model_update.h"
#include "run/prop_looks.h"

namespace pelmora {

// What a pause asks of the run: play on, look at the game again no sooner
// than a given time, or stop with a status.
struct PauseVerdict {
    enum class Kind { Play, LookAgain, Stop };
    Kind kind = Kind::Play;
    std::int64_t lookAtUs = 0;  // LookAgain
    Status status{};            // Stop

    static PauseVerdict play() { return {}; }
    static PauseVerdict lookAgainAt(std::int64_t us) { return {Kind::LookAgain, us, {}}; }
    static PauseVerdict stop(Status status) { return {Kind::Stop, 0, status}; }
};

// The run's pauses and the clocks that time them: a window over the board,
// a click withheld off the game, a frozen game, pairs lost one after
// another, a picture that does not settle. Each judges what it is told and
// returns a verdict; the run acts on it.
class Pauses {
public:
    // A look found the board covered.
    PauseVerdict covered(std::int64_t nowUs);
    // A click's point lay on another window: nothing was sent. The run
    // waits for the board as under any cover, and one that lasts ends it.
    PauseVerdict withheld(std::int64_t nowUs);
    // A look showed the board again; true when that ends a cover.
    bool boardShownAgain();
    // A click went out; true when that ends a wait on a withheld click.
    bool clickWentOut();
    // Paused for a window over the board: no click until a look shows it again.
    bool waitingForTheBoard() const { return coveredSinceUs_ >= 0 || withheldSinceUs_ >= 0; }

    // A look, as to whether the game has stopped answering for too long.
    PauseVerdict frozen(bool gameFrozen, std::int64_t lookUs, std::int64_t frozenTooLongUs);
    // Whether the last look found the game frozen.
    bool gameFrozen() const { return frozenSinceUs_ >= 0; }
    // Pairs a look found lost or answered.
    PauseVerdict lostOrAnswered(const LookOutcome& outcome, std::int64_t lookUs);
    std::int32_t lostStreak() const { return lostStreak_; }
    // Pairs lost for a reason known to be no deaf game's (memory wrong under the backs).
    void forgetLostStreak() { lostStreak_ = 0; }
    // A look that could not be used: looked at again shortly. Under a prop
    // the board is still there: it is waited for however long the prop
    // lasts; with the stop box ticked, a game that shows no board for long
    // stops the tool.
    PauseVerdict unsettled(Prop prop, bool stopWhenDone, std::int64_t lookUs);
    void settled() { unsettledSinceUs_ = -1; }

private:
    std::int64_t unsettledSinceUs_ = -1;  // since when every look was unsettled, or -1
    std::int32_t lostStreak_ = 0;         // pairs lost since the game last answered one
    std::int64_t lostStreakSinceUs_ = 0;  // when the first of them was found lost
    std::int64_t frozenSinceUs_ = -1;     // since when the game answers no message, or -1
    std::int64_t coveredSinceUs_ = -1;    // since when every look found the board covered, or -1
    std::int64_t withheldSinceUs_ = -1;   // since when every click was withheld off the game, or -1
};

}  // namespace pelmora
