#include "run/pauses.h"

namespace pelmora {

namespace {

// A look that could not be used is taken again this much later.
constexpr std::int64_t kUnsettledLookGapUs = 20'000;
// With the stop box ticked, a game that shows no board for this long stops the tool.
constexpr std::int64_t kUnsettledStopUs = 3'000'000;
// Pairs lost one after another, with none answered in between, for a while
// (a busy machine can hold a game back for a moment): the game is not
// taking the clicks.
constexpr std::int32_t kLostStreakStop = 3;
constexpr std::int64_t kLostStreakStopUs = 300'000;
// A window over the board (a pop-up, a menu, a window dragged across) or a
// board partly off the screen pauses the run: it looks this often, and goes
// on as soon as the board shows again. One that stays this long ends it.
constexpr std::int64_t kCoveredLookGapUs = 30'000;
constexpr std::int64_t kCoverStopUs = 5'000'000;

PauseVerdict waitedOut(std::int64_t& sinceUs, std::int64_t nowUs) {
    if (sinceUs < 0) sinceUs = nowUs;
    if (nowUs - sinceUs >= kCoverStopUs) return PauseVerdict::stop(Status::CoveredWhileClicking);
    return PauseVerdict::lookAgainAt(nowUs + kCoveredLookGapUs);
}

}  // namespace

PauseVerdict Pauses::covered(std::int64_t nowUs) { return waitedOut(coveredSinceUs_, nowUs); }

PauseVerdict Pauses::withheld(std::int64_t nowUs) { return waitedOut(withheldSinceUs_, nowUs); }

bool Pauses::boardShownAgain() {
    if (coveredSinceUs_ < 0) return false;
    coveredSinceUs_ = -1;
    // Clicks lost to the cover say nothing of how the game takes them.
    lostStreak_ = 0;
    return true;
}

bool Pauses::clickWentOut() {
    if (withheldSinceUs_ < 0) return false;
    withheldSinceUs_ = -1;
    return true;
}

PauseVerdict Pauses::frozen(bool gameFrozen, std::int64_t lookUs, std::int64_t frozenTooLongUs) {
    if (!gameFrozen) {
        frozenSinceUs_ = -1;
        return PauseVerdict::play();
    }
    if (frozenSinceUs_ < 0) frozenSinceUs_ = lookUs;
    if (lookUs - frozenSinceUs_ >= frozenTooLongUs) return PauseVerdict::stop(Status::ClicksNotTaken);
    return PauseVerdict::play();
}

PauseVerdict Pauses::lostOrAnswered(const LookOutcome& outcome, std::int64_t lookUs) {
    if (outcome.answeredPairs > 0) lostStreak_ = 0;
    if (outcome.lostPairs > 0 && lostStreak_ == 0) lostStreakSinceUs_ = lookUs;
    lostStreak_ += outcome.lostPairs;
    if (lostStreak_ >= kLostStreakStop && lookUs - lostStreakSinceUs_ >= kLostStreakStopUs)
        return PauseVerdict::stop(Status::ClicksNotTaken);
    return PauseVerdict::play();
}

PauseVerdict Pauses::unsettled(Prop prop, bool stopWhenDone, std::int64_t lookUs) {
    if (unsettledSinceUs_ < 0 || prop != Prop::None) unsettledSinceUs_ = lookUs;
    if (stopWhenDone && lookUs - unsettledSinceUs_ >= kUnsettledStopUs)
        return PauseVerdict::stop(Status::BoardNotReadable);
    return PauseVerdict::lookAgainAt(lookUs + kUnsettledLookGapUs);
}

}  // namespace pelmora
