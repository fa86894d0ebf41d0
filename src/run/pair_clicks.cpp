#include "run/pair_clicks.h"

#include <utility>

#include "run/board_picture.h"
#include "run/game_clicks.h"
#include "run/pair_choice.h"
#include "run/pairs_drawn_going.h"

namespace pelmora {

namespace {

// The partner is clicked this long after the first tile, never sooner.
constexpr std::int64_t kPairGapUs = 10'000;
// Looks taken between a pair's clicks while its path waits on pairs the
// game has yet to draw away.
constexpr std::int32_t kLooksForAnAnswer = 3;
// The last pair of a board: its first click may itself end the board (it
// pairs with a tile the game still holds selected after a lost click), and
// a results panel may follow at once. Its second click waits this long
// after the first, and goes only if a look then still shows the board.
constexpr std::int64_t kLastPairAnswerUs = 150'000;
// ...unless every pair before it was seen answered and none went lost: the
// game then holds no selection but the first tile's, and the last pair goes
// as any other. While earlier pairs still wait for their answer, the game is
// looked at this often.
constexpr std::int64_t kLastPairLookGapUs = 2'000;
// A take-back click goes only to a game that is handling its clicks: one
// queued behind a frozen game's would click the tile twice unanswered.
constexpr std::int64_t kTakeBackProbeUs = 30'000;

PairFate fateOf(PairFate::Kind kind, std::int32_t leftSelected = 0) {
    PairFate fate;
    fate.kind = kind;
    fate.leftSelected = leftSelected;
    return fate;
}

PairFate sent(const RemovablePair& pair, std::int64_t firstClickUs, bool secondClickNow) {
    PairFate fate = fateOf(PairFate::Kind::Sent);
    fate.pair = pair;
    fate.firstClickUs = firstClickUs;
    fate.secondClickNow = secondClickNow;
    return fate;
}

PairFate stopWith(Status status) {
    PairFate fate = fateOf(PairFate::Kind::Stop);
    fate.status = status;
    return fate;
}

// A click that did not go out ends the pair: the board is read afresh after
// a move, a click over another window is waited out, anything else stops.
PairFate fateOfUnsent(ClickOutcome outcome, std::int32_t leftSelected) {
    if (outcome == ClickOutcome::Moved) return fateOf(PairFate::Kind::Moved);
    if (outcome == ClickOutcome::NotOnGame) return fateOf(PairFate::Kind::Withheld, leftSelected);
    return stopWith(stopAfter(outcome));
}

}  // namespace

PairClicks::PairClicks(const Board& model, RunState& run, Desktop& desktop, RemovablePair pair, std::int32_t selected)
    : model_(model), run_(run), desktop_(desktop), pair_(pair), selected_(selected), partner_(pair.first) {
    // A tile a cover left selected in the game: a click on it would take
    // the selection back, and the partner would then be selected alone.
    // The pair that holds it is finished with its partner's click.
    if (selected == cellIndex(pair_.partner)) {
        std::swap(pair_.first, pair_.partner);
    } else if (selected != 0 && selected != cellIndex(pair_.first)) {
        // Any other click would be refused: that tile is finished first,
        // with a tile it joins, or taken back when it joins none.
        const GridPoint held = pointOf(selected);
        if (isTile(model_, held) && !shownEmpty(held)) {
            const PairChoiceView view{model_, run_.seen, run_.memory, desktop_.microseconds()};
            pair_ = RemovablePair{held, partnerAfterLook(view, RemovablePair{held, pair_.partner}, false)};
        }
    }
    partner_ = pair_.first;
}

void PairClicks::end(const PairFate& fate) {
    fate_ = fate;
    ended_ = true;
}

bool PairClicks::sendFirst() {
    droppedBefore_ = desktop_.droppedClicks();
    firstClickUs_ = desktop_.microseconds();
    if (selected_ != cellIndex(pair_.first)) {
        const ClickOutcome first = clickOnGame(run_, desktop_, pair_.first);
        if (first != ClickOutcome::Sent) {
            end(fateOfUnsent(first, 0));
            return false;
        }
        firstClickUs_ = desktop_.lastPressUs();  // the pair's 10 ms run from its press
        firstClickWent_ = true;
    }
    lastPair_ = tileCount(model_) == 2;
    answerFromUs_ = firstClickUs_;
    guardLastPair_ = lastPair_;
    return true;
}

bool PairClicks::afterLook(const Look& look, LookTaken taken) {
    unsettled_ = look.problem == LookProblem::None && look.outcome.verdict == LookVerdict::Unsettled;
    if (look.problem == LookProblem::Covered) {
        end(fateOf(PairFate::Kind::LeftSelected, heldCell()));
        return false;
    }
    if (taken != LookTaken::Play && (!unsettled_ || taken == LookTaken::Stopped)) {
        end(fateOf(PairFate::Kind::Nothing));
        return false;
    }
    const bool clicksWentLost = look.outcome.lostPairs > 0 || run_.pauses.lostStreak() > 0;
    const PairChoiceView view{model_, run_.seen, run_.memory, desktop_.microseconds()};
    partner_ = partnerAfterLook(view, pair_, clicksWentLost);
    if (waitedForTheLastPair(clicksWentLost)) return !ended_;  // the look after the wait is the one that counts
    if (partner_ == pair_.partner || clicksWentLost || !joinsOn(model_, pair_.first, pair_.partner)) return false;
    return ++looksCounted_ < kLooksForAnAnswer;
}

bool PairClicks::waitedForTheLastPair(bool clicksWentLost) {
    if (guardLastPair_) {
        const bool swallowed = clickDropped() || selected_ != 0;
        // The game holds no selection of its own beside the tile just
        // clicked: every pair sent before was seen answered, none went lost,
        // and no click of this pair was swallowed. Only then can the first
        // click of a board's last pair not have paired with a stray
        // selection and ended the board.
        if (run_.memory.pending.empty() && !clicksWentLost && !swallowed) {
            guardLastPair_ = false;
        } else if (!swallowed && !clicksWentLost && !run_.memory.pending.empty() &&
                   desktop_.microseconds() - firstClickUs_ < kLastPairAnswerUs) {
            // Earlier pairs not drawn away yet: the game lags a little.
            desktop_.wait(kLastPairLookGapUs);
            return true;
        }
    }
    // The path waits on pairs the game has not drawn away yet: on a busy
    // machine the game lags, and the next look usually shows them gone.
    if (guardLastPair_ && desktop_.microseconds() - answerFromUs_ < kLastPairAnswerUs) {
        desktop_.wait(kLastPairAnswerUs - (desktop_.microseconds() - answerFromUs_));
        return true;
    }
    // A frozen or lagging game still shows the board as it was before
    // the first click, which may have cleared it: the second click would
    // land on what comes next (a results panel). It waits for a game that
    // answers twice in a row (the first answer comes as the game turns to
    // its queued clicks, the second once it has handled them), then
    // looks again.
    if (!guardLastPair_ || lookedAfterAnswer_) return false;
    if (gameAnswersSteadily()) {
        lookedAfterAnswer_ = true;
    } else if (desktop_.microseconds() - firstClickUs_ >= run_.memory.timing.frozenTooLongUs()) {
        end(fateOf(PairFate::Kind::Nothing));
    } else {
        answerFromUs_ = desktop_.microseconds();
    }
    return true;
}

// The game answered twice, a moment apart: it has handled the clicks
// queued before.
bool PairClicks::gameAnswersSteadily() {
    if (!desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs)) return false;
    desktop_.wait(kTakeBackProbeUs);
    return desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs);
}

// The first click may have gone to a tile of a pair the player removed a
// moment before, drawn going with its twin: it selected nothing, and a
// take-back would be a second click on nothing.
bool PairClicks::mayTakeBack(GridPoint first) {
    return isTile(model_, first) && !shownEmpty(first) &&
           !hasTwinDrawnGoing(model_, run_.memory.drawnOver, cellIndex(first), desktop_.microseconds(),
                              kPairDrawnGoingUs) &&
           desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs);
}

void PairClicks::afterTheLooks() {
    // A look that shows no board (a results panel, a picture mid-change)
    // gets no second click: it could land on anything. Nor does a cell the
    // look showed empty, nor a take-back to a tile not there or to a game
    // that is not taking its clicks.
    if (unsettled_) {
        // The last pair's first click put up a panel: it paired with a tile
        // the game held selected after a lost click, and cleared the board.
        // Otherwise the first tile stays selected in the game: the next
        // pair finishes it once a look shows the board again.
        end(lastPair_ ? sent(pair_, firstClickUs_, false) : fateOf(PairFate::Kind::LeftSelected, heldCell()));
        return;
    }
    // The first click may itself have ended the pair: its partner was a
    // tile the run clicked before whose click was lost, the game kept it
    // selected, and the look shows it going. No take-back goes to a pair
    // on its way (on the last pair, to a cleared board).
    const PairChoiceView view{model_, run_.seen, run_.memory, desktop_.microseconds()};
    if (partner_ == pair_.first && firstClickPairedLostOne(view, pair_)) {
        end(shownEmpty(pair_.partner) ? fateOf(PairFate::Kind::Nothing) : sent(pair_, firstClickUs_, false));
        return;
    }
    if (partner_ == pair_.first ? !mayTakeBack(pair_.first) : shownEmpty(partner_)) {
        end(fateOf(PairFate::Kind::Nothing));
        return;
    }
    // A window came over the first click's point as it was delivered, and
    // the click went nowhere: its partner would only select a tile alone.
    if (clickDropped()) end(fateOf(PairFate::Kind::Withheld));
}

void PairClicks::sendSecond() {
    afterTheLooks();
    if (ended_) return;
    // The pointer goes on its way while the pair's 10 ms run out.
    pointAtCell(run_, desktop_, partner_);
    const std::int64_t rest = kPairGapUs - (desktop_.microseconds() - firstClickUs_);
    if (rest > 0) desktop_.wait(rest);
    const ClickOutcome second = clickOnGame(run_, desktop_, partner_);
    // A withheld second click leaves the first tile selected in the game,
    // which the next start or the player's own click simply replaces.
    if (second != ClickOutcome::Sent) return end(fateOfUnsent(second, heldCell()));
    // A window came over the partner's point as it was delivered: the first
    // tile is still selected, and the pair is finished (or the selection
    // taken back) before any other click, once the point is clear.
    if (clickDropped()) return end(fateOf(PairFate::Kind::Withheld, heldCell()));
    if (partner_ == pair_.first) {
        PairFate takenBack = fateOf(PairFate::Kind::TakenBack);
        takenBack.pair = pair_;
        return end(takenBack);
    }
    end(sent(RemovablePair{pair_.first, partner_}, firstClickUs_, true));
}

}  // namespace pelmora
