#include "run/run.h"

#include <utility>

#include "run/board_picture.h"
#include "run/flight_log.h"
#include "run/hint.h"
#include "run/pairs_on_their_way.h"
#include "run/status_line.h"

namespace pelmora {

namespace {

// Clicks already on their way when the game moved land where it stood: the
// board is read afresh once they have.
constexpr std::int64_t kSettleAfterMoveUs = 500'000;
// A busy game answers late: no more pairs go out while this many wait for
// an answer, and the game is looked at this often until one comes.
constexpr std::int32_t kPairsAheadOfTheGame = 3;
constexpr std::int64_t kAnswerLookGapUs = 10'000;
// With no pair in the model, the game is looked at this often while pairs
// are still on their way or the board has not shown itself steady yet...
constexpr std::int64_t kDryLookGapUs = 30'000;
// ...and this often once it has, when the stop box is unticked.
constexpr std::int64_t kIdleLookGapUs = 500'000;
// Two steady looks without a pair are a verdict.
constexpr std::int32_t kSteadyDryLooks = 2;

}  // namespace

void Run::stop(Status status) {
    recordRunStopped(desktop_, status, model(), run_.memory);  // a flight recorder listening keeps the stop
    controls_.setPeriod(ControlId::clickTimer, 0);
    if (run_.hinting) desktop_.hideHint();
    setSpeedControlsDisabled(controls_, false);
    controls_.setTitle(kStoppedTitle);
    // A board cleared to the end says what it took; one left stuck says why
    // the run stopped.
    if (status == Status::NoPairLeft && tileCount(model()) == 0) {
        if (const std::optional<BoardSummary> done = run_.tally.stopped(run_.memory.account.current()))
            return showBoardSummary(controls_, *done);
    }
    controls_.showStatus(status);
}

std::optional<Status> Run::start(const CaptureOutcome& pressCapture, std::int32_t periodMs) {
    if (run_.hinting) periodMs = kHintTickMs;  // no clicks: the speed box plays no part
    const PressRead read = readForStart(reading_, run_, desktop_, pressCapture, periodMs);
    if (read.refusal) {
        controls_.showStatus(*read.refusal);
        return read.refusal;
    }
    beginFreshRun(run_, reading_, read.capture, desktop_.microseconds());
    controls_.setPeriod(ControlId::clickTimer, periodMs);
    // The first pair goes out at once: the timer's first tick would come a
    // whole period later, and showing the start on the controls takes
    // milliseconds (under Wine each control redraws on the spot). Nothing
    // can touch the controls in between, since all of it is one message.
    tick();
    if (controls_.period(ControlId::clickTimer) == 0) return std::nullopt;  // that tick stopped, and said why
    setSpeedControlsDisabled(controls_, true);
    controls_.setTitle(run_.hinting ? kHintingTitle : kStartedTitle);
    if (!run_.pauses.waitingForTheBoard()) showRunningStatus();
    return std::nullopt;
}

PairChoiceView Run::choiceView() const { return {model(), run_.seen, run_.memory, desktop_.microseconds()}; }

void Run::tick() {
    if (run_.hinting) return hintingTick();
    if (run_.lookFirst && !lookBeforePlaying()) return;
    // A frozen game gets no more clicks than those already waiting on it.
    if (run_.pauses.gameFrozen() || unansweredPairs(run_.memory) >= kPairsAheadOfTheGame) return waitForTheGame();
    const std::optional<RemovablePair> pair = choosePair();
    if (!pair) return;
    // A pair whose path waits on the game is not begun: its first click
    // would only have to be taken back. It is judged on the view its
    // partner will be judged on; a pair just taken back waits for a look
    // that changes the board.
    const bool lost = run_.pauses.lostStreak() > 0;
    if (!joinsOn(cautiousBoard(choiceView(), lost), pair->first, pair->partner) ||
        wasTakenBack(choiceView(), *pair, run_.takenBack, run_.takenBackUs))
        return waitForTheGame();
    playPair(*pair);
}

std::optional<RemovablePair> Run::choosePair() {
    std::optional<RemovablePair> pair;
    if (run_.selectedInGame != 0) {
        pair = pairFinishingSelection(choiceView(), run_.selectedInGame, run_.pauses.lostStreak() > 0);
        // Nothing to finish it with: the next pair's first click replaces it.
        if (!pair) run_.selectedInGame = 0;
    }
    if (!pair) pair = run_.planner.nextPair(playableBoard(choiceView()));
    if (!pair) pair = pairWhenDry();
    return pair;
}

void Run::hintingTick() {
    if (!run_.hintPace.lookNow(desktop_.microseconds(), desktop_.lastInputUs())) return;
    const Look look = lookAtGame(reading_, run_, desktop_, 0);
    recordLookTaken(desktop_, look, model());
    // A cover, and the board showing again, are changes the frames follow
    // at once; a panel or a cover that stays is as still as a board.
    const bool unsettled = look.outcome.verdict == LookVerdict::Unsettled;
    const HintPace::Sight sight = look.problem != LookProblem::None ? HintPace::Sight::Covered
                                  : unsettled                       ? HintPace::Sight::NoBoard
                                                                    : HintPace::Sight::Board;
    run_.hintPace.looked(run_.lastLookUs, sight, !unsettled && look.outcome.verdict != LookVerdict::Same);
    // Frames over a window that covers the board would float over it.
    if (look.problem == LookProblem::Covered) {
        desktop_.hideHint();
        waitOutCover();
        return;
    }
    boardShownAgain();
    showProp(propStatus(look.prop));
    const bool stopWhenDone = controls_.checked(ControlId::stopWhenDoneBox);
    const HintTickResult hinted = hintAfterLook(look, reading_, run_, desktop_, stopWhenDone);
    if (hinted.boardDone) showBoardSummary(controls_, *hinted.boardDone);
    if (hinted.stopWith) stop(*hinted.stopWith);
}

void Run::showRunningStatus() { controls_.showStatus(run_.hinting ? Status::Hinting : Status::PressToStart); }

void Run::showWaitingForBoard() {
    if (!run_.pauses.waitingForTheBoard()) run_.waitLine.lend(controls_, Status::WaitingForBoard);
}

void Run::waitForBoardEnded() {
    if (!run_.pauses.waitingForTheBoard()) run_.waitLine.giveBack(controls_);
}

LookTaken Run::waitOutCover() {
    const std::int64_t now = run_.lastLookUs;
    showWaitingForBoard();
    return act(run_.pauses.covered(now));
}

void Run::boardShownAgain() {
    if (run_.pauses.boardShownAgain()) waitForBoardEnded();
}

void Run::withhold() {
    // The point of a click lies on another window that the last look did
    // not see (it came since, or it lies over the game without covering
    // the board's pictures).
    const std::int64_t now = desktop_.microseconds();
    showWaitingForBoard();
    act(run_.pauses.withheld(now));
}

void Run::clickWentOut() {
    if (run_.pauses.clickWentOut()) waitForBoardEnded();
}

void Run::showProp(std::optional<Status> status) {
    if (status == run_.propShown) return;
    run_.propShown = status;
    if (!status) return run_.propLine.giveBack(controls_);
    run_.propLine.lend(controls_, *status);
}

LookTaken Run::act(const PauseVerdict& verdict) {
    switch (verdict.kind) {
        case PauseVerdict::Kind::Play: return LookTaken::Play;
        case PauseVerdict::Kind::LookAgain:
            run_.lookFirst = true;
            run_.lookNotBeforeUs = verdict.lookAtUs;
            return LookTaken::LookAgain;
        case PauseVerdict::Kind::Stop: break;
    }
    stop(verdict.status);
    return LookTaken::Stopped;
}

LookTaken Run::takeLook(const Look& look) {
    recordLookTaken(desktop_, look, model());  // a flight recorder listening keeps the verdict and the model
    if (look.problem == LookProblem::Covered) return waitOutCover();
    if (const std::optional<Status> status = stopAfter(look.problem)) {
        stop(*status);
        return LookTaken::Stopped;
    }
    boardShownAgain();
    const std::int64_t frozenTooLongUs = run_.memory.timing.frozenTooLongUs();
    if (act(run_.pauses.frozen(look.gameFrozen, run_.lastLookUs, frozenTooLongUs)) != LookTaken::Play)
        return LookTaken::Stopped;
    const LookOutcome& outcome = look.outcome;
    // Refusals under the backs are memory gone wrong, not a game gone deaf.
    const PauseVerdict backs = run_.refusedUnderBacks.judge(look.prop, outcome.lostPairs, run_.lastLookUs);
    showProp(run_.refusedUnderBacks.doubted() ? std::optional{Status::TilesMovedUnderBacks} : propStatus(look.prop));
    const std::optional<BoardSummary> done = run_.tally.noteLook(outcome, model(), run_.memory);
    if (done) showBoardSummary(controls_, *done);
    if (outcome.verdict != LookVerdict::Same || outcome.removedPairs > 0 || outcome.answeredPairs > 0)
        run_.takenBack = {};
    if (run_.refusedUnderBacks.doubted()) {
        run_.pauses.forgetLostStreak();
        return act(backs);
    }
    if (act(run_.pauses.lostOrAnswered(outcome, run_.lastLookUs)) != LookTaken::Play) return LookTaken::Stopped;
    if (outcome.verdict != LookVerdict::Unsettled) {
        run_.pauses.settled();
        return LookTaken::Play;
    }
    // Nothing is played on a picture mid-change: look again shortly.
    const bool stopWhenDone = controls_.checked(ControlId::stopWhenDoneBox);
    return act(run_.pauses.unsettled(look.prop, stopWhenDone, run_.lastLookUs));
}

bool Run::lookBeforePlaying() {
    if (desktop_.microseconds() < run_.lookNotBeforeUs) return false;
    run_.lookFirst = false;
    run_.quietDryLooks = 0;
    return takeLook(lookAtGame(reading_, run_, desktop_, 0)) == LookTaken::Play;
}

// The board has shown itself steady with no pair for the model to play. A
// board cleared needs no second look: the look that showed its last pair
// gone is the verdict (a lost pair would still be on its way, and come back).
bool Run::dryBoardSettled() const {
    if (!run_.memory.pending.empty() || !keptFromPlay(choiceView()).empty()) return false;
    return tileCount(model()) == 0 || run_.quietDryLooks >= kSteadyDryLooks;
}

std::optional<RemovablePair> Run::pairWhenDry() {
    const std::int64_t now = desktop_.microseconds();
    bool settled = dryBoardSettled();
    const bool stopWhenDone = controls_.checked(ControlId::stopWhenDoneBox);
    if (settled && stopWhenDone) {
        stop(Status::NoPairLeft);
        return std::nullopt;
    }
    if (now - run_.lastLookUs < (settled ? kIdleLookGapUs : kDryLookGapUs)) return std::nullopt;
    const Look look = lookAtGame(reading_, run_, desktop_, 0);
    if (takeLook(look) != LookTaken::Play) return std::nullopt;
    const bool quiet = look.outcome.verdict == LookVerdict::Same && run_.memory.pending.empty();
    run_.quietDryLooks = quiet ? run_.quietDryLooks + 1 : 0;
    std::optional<RemovablePair> pair = run_.planner.nextPair(playableBoard(choiceView()));
    settled = dryBoardSettled();
    if (pair) {
        run_.quietDryLooks = 0;
    } else if (stopWhenDone && settled) {
        stop(Status::NoPairLeft);
    }
    return pair;
}

void Run::waitForTheGame() {
    if (desktop_.microseconds() - run_.lastLookUs < kAnswerLookGapUs) return;
    takeLook(lookAtGame(reading_, run_, desktop_, 0));
}

void Run::playPair(const RemovablePair& pair) {
    // The model can lag behind the screen (a look that could not be taken
    // in): no click goes to a cell the last look showed empty.
    if (shownEmpty(pair.first) || shownEmpty(pair.partner)) {
        run_.lookFirst = true;
        return;
    }
    PairClicks clicks(model(), run_, desktop_, pair, std::exchange(run_.selectedInGame, 0));
    if (clicks.sendFirst()) {
        if (clicks.firstClickWent()) clickWentOut();
        run_.memory.lastFirstClick = clicks.heldCell();
        run_.quietDryLooks = 0;
        // The look at the game goes between the two clicks, where the
        // pair's 10 ms are spent anyway.
        bool lookAgain = true;
        while (lookAgain) {
            const Look look = lookAtGame(reading_, run_, desktop_, clicks.heldCell());
            lookAgain = clicks.afterLook(look, takeLook(look));
        }
        if (!clicks.ended()) clicks.sendSecond();
    }
    act(clicks.fate());
}

void Run::act(const PairFate& fate) {
    switch (fate.kind) {
        case PairFate::Kind::Nothing: return;
        case PairFate::Kind::Sent: {
            watchPair(model(), run_.memory, fate.pair.first, fate.pair.partner, desktop_.microseconds());
            const std::int64_t secondUs = fate.secondClickNow ? desktop_.microseconds() : fate.firstClickUs;
            run_.memory.account.note(ClicksSent{fate.firstClickUs, secondUs});
            return;
        }
        case PairFate::Kind::Withheld:
            if (fate.leftSelected != 0) run_.selectedInGame = fate.leftSelected;
            return withhold();
        case PairFate::Kind::Moved:
            run_.lookFirst = true;
            run_.lookNotBeforeUs = desktop_.microseconds() + kSettleAfterMoveUs;
            return;
        case PairFate::Kind::TakenBack:
            run_.takenBack = {cellIndex(fate.pair.first), cellIndex(fate.pair.partner)};
            run_.takenBackUs = desktop_.microseconds();
            return;
        case PairFate::Kind::LeftSelected: run_.selectedInGame = fate.leftSelected; return;
        case PairFate::Kind::Stop: return stop(fate.status);
    }
}

}  // namespace pelmora
