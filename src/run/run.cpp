#include "run/run.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/analysis.h"
#include "board/board_lattice.h"
#include "board/capture_status.h"
#include "board/read_through_drawings.h"
#include "run/board_picture.h"
#include "run/flight_log.h"
#include "run/game_clicks.h"
#include "run/hint.h"
#include "run/pairs_drawn_going.h"
#include "solver/connect.h"

namespace pelmora {

namespace {

constexpr const char* kStartedTitle = "已经开始自动点击";
constexpr const char* kStoppedTitle = "已经停止自动点击";

// The speed controls are read only at a start, so they are disabled while the tool runs.
constexpr ControlId kSpeedControls[] = {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox,
                                        ControlId::speedSlider};

// The partner is clicked this long after the first tile, never sooner.
constexpr std::int64_t kPairGapUs = 10'000;
// Clicks already on their way when the game moved land where it stood: the
// board is read afresh once they have.
constexpr std::int64_t kSettleAfterMoveUs = 500'000;
// A busy game answers late: no more pairs go out while this many wait for
// an answer, and the game is looked at this often until one comes.
constexpr std::int32_t kPairsAheadOfTheGame = 3;
constexpr std::int64_t kAnswerLookGapUs = 10'000;
// Looks taken between a pair's clicks while its path waits on pairs the
// game has yet to draw away.
constexpr std::int32_t kLooksForAnAnswer = 3;
// Marks a cell whose removal the game has not been seen to answer yet: a
// tile for the paths, of no type that pairs.
constexpr std::int32_t kUnansweredCell = -1;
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
// A look that could not be used is taken again this much later.
constexpr std::int64_t kUnsettledLookGapUs = 20'000;
// With no pair in the model, the game is looked at this often while pairs
// are still on their way or the board has not shown itself steady yet...
constexpr std::int64_t kDryLookGapUs = 30'000;
// ...and this often once it has, when the stop box is unticked.
constexpr std::int64_t kIdleLookGapUs = 500'000;
// Two steady looks without a pair are a verdict.
constexpr std::int32_t kSteadyDryLooks = 2;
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
// F4's look that shows no board may have caught the game drawing over it
// (pairs of the run just stopped still being removed, which a game may draw
// for up to a second each, a selection, the pointer's highlight): it is
// taken again this often while the picture keeps changing, and judged once
// it has stayed the same for longer than a removal is drawn, or at the
// latest this long after the press. A results panel, which stays as it is,
// is refused kPressStillForUs later.
constexpr std::int64_t kPressLookGapUs = 40'000;
constexpr std::int64_t kPressStillForUs = 1'100'000;
constexpr std::int64_t kPressLooksForUs = 2'500'000;
// Two tiles the player removed are drawn going for as long as the game
// draws a removal, which it may not have shown the run yet: they are left
// alone while they stay so, this long at most.
constexpr std::int64_t kPairDrawnGoingUs = 10'000'000;
// A take-back click goes only to a game that is handling its clicks: one
// queued behind a frozen game's would click the tile twice unanswered.
constexpr std::int64_t kTakeBackProbeUs = 30'000;

Status statusAfter(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::GameClosed: return Status::GameClosedWhileClicking;
        case ClickOutcome::GameMinimized: return Status::GameMinimizedWhileClicking;
        case ClickOutcome::Refused: return Status::GameElevated;
        case ClickOutcome::NotOnGame:  // waited out while it lasts (Run::withhold)
        case ClickOutcome::Moved:
        case ClickOutcome::Sent: break;
    }
    return Status::CoveredWhileClicking;
}

Status statusAfter(LookProblem problem) {
    switch (problem) {
        case LookProblem::GameMinimized: return Status::GameMinimizedWhileClicking;
        case LookProblem::Covered: return Status::CoveredWhileClicking;
        case LookProblem::GameClosed:
        case LookProblem::None: break;
    }
    return Status::GameClosedWhileClicking;
}

// The game holds no selection of its own beside the tile just clicked:
// every pair sent before was seen answered, none went lost, and no click of
// this pair was swallowed. Only then can the first click of a board's last
// pair not have paired with a stray selection and ended the board.
bool nothingElseSelected(const RunState& run, bool clicksWentLost, bool clickSwallowed) {
    return run.memory.pending.empty() && !clicksWentLost && !clickSwallowed;
}

void setSpeedControlsDisabled(Controls& controls, bool disabled) {
    for (ControlId control : kSpeedControls) controls.setDisabled(control, disabled);
}

bool isTile(const Board& board, GridPoint p) {
    return board.at(p).typeId != 0 && board.at(p).typeId != kUnansweredCell;
}

bool samePicture(const Bitmap& a, const Bitmap& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (std::int32_t y = 0; y < a.height(); ++y) {
        if (!std::ranges::equal(a.row(y), b.row(y))) return false;
    }
    return true;
}

// A run that stops at the end of its board plays one board: its round is
// not named.
void showBoardSummary(Controls& controls, BoardSummary summary) {
    if (controls.checked(ControlId::stopWhenDoneBox)) summary.round = 0;
    controls.showBoardSummary(summary);
}

}  // namespace

CaptureOutcome readGameAtPress(BoardReading& reading, RunState& run, Desktop& desktop) {
    const bool blankKnown = !reading.blankTile.empty();
    const CaptureOutcome capture = captureGameWindow(reading, desktop);
    analyzeBoard(reading);
    run.drawnOverAtPress.clear();
    if (reading.screenCaptured && !reading.blankTile.empty()) {
        // A tile the player selected, a badge, pairs still going: read
        // through, so that the board starts with them.
        const DrawingsRead drawings = readThroughDrawings(reading.board, reading.blankTile);
        run.drawnOverAtPress = drawings.drawnOver;
        run.drawnOverAtPress.insert(run.drawnOverAtPress.end(), drawings.unread.begin(), drawings.unread.end());
    }
    if (!blankKnown && !reading.blankTile.empty() && !boardReadAtPressIsPlayable(reading, run)) {
        // A picture that is no board teaches nothing: forget what it taught,
        // and what was read with it.
        reading.blankTile.clear();
        for (std::int32_t i = 1; i <= reading.board.cellCount(); ++i) reading.board.cell(i).typeId = 0;
    }
    return capture;
}

bool boardReadAtPressIsPlayable(BoardReading& reading, RunState& run) {
    if (!reading.screenCaptured || reading.blankTile.empty()) return false;
    const IsFlatPicture isFlat = [&run](const TileBytes& picture) { return run.flatPictures.isFlat(picture); };
    // A flat picture taken for the empty cell leaves a board without tiles.
    // Tiles turned face-down show no pair to play until they turn up again.
    if (tileCount(reading.board) < 2 || !isBoardPicture(reading.board, isFlat) || allFaceDown(reading.board))
        return false;
    // A board a pixel beyond the search is found a pitch nearer, where it
    // may still read as a board, one column or row short: its clicks would
    // land on the neighbours of their tiles.
    return !boardJustBeyondReach(reading.screenImage, reading.boardOffset);
}

void Run::stop(Status status) {
    recordRunStopped(desktop_, status, reading_.board, run_.memory);  // flight recorder: the stop (run/flight_log.h)
    controls_.setPeriod(ControlId::clickTimer, 0);
    if (run_.hinting) desktop_.hideHint();
    setSpeedControlsDisabled(controls_, false);
    controls_.setTitle(kStoppedTitle);
    // A board cleared to the end says what it took; one left stuck says why
    // the run stopped.
    if (status == Status::NoPairLeft && tileCount(reading_.board) == 0) {
        if (const std::optional<BoardSummary> done = run_.tally.stopped(run_.memory.account))
            return showBoardSummary(controls_, *done);
    }
    controls_.showStatus(status);
}

std::optional<Status> Run::refusal(const CaptureOutcome& capture, std::int32_t periodMs) {
    if (capture.problem != CaptureProblem::None) return captureProblemStatus(capture.problem, capture.view);
    if (periodMs <= 0) return Status::SpeedNotValid;
    if (capture.view.elevatedAboveUs) return Status::GameElevated;
    if (!boardReadAtPressIsPlayable(reading_, run_)) {
        // A board just beyond the search is named, so that the player knows what to mend.
        const bool beyond = boardBeyondReach(reading_.screenImage, reading_.boardOffset).has_value();
        return beyond ? Status::BoardOutOfReach : Status::NotABoard;
    }
    return std::nullopt;
}

void Run::beginRun(const CaptureOutcome& capture) {
    run_.gameWindow = capture.window;
    // Each click reads the window's place afresh; this is where it stood.
    run_.gameWindowRect = capture.view.rect;
    run_.boardOffset = reading_.boardOffset;
    run_.measuredRect = capture.view.rect;
    // How fast the game answers stays learnt; everything else is this board's.
    run_.memory.pending.clear();
    run_.memory.restored.clear();
    run_.memory.fading.clear();
    run_.memory.typeCounter = reading_.typeCounter;
    run_.planner.forget();
    run_.lastLookUs = desktop_.microseconds();
    run_.memory.drawnOver.clear();
    for (std::int32_t cell : run_.drawnOverAtPress) run_.memory.drawnOver.mark(cell, run_.lastLookUs);
    // F4's look is the first look: no click goes to a cell it showed empty.
    run_.seen = reading_.board;
    run_.frozenSinceUs = -1;
    run_.lastFrozenUs = -1;
    run_.lookFirst = false;
    run_.unsettledSinceUs = -1;
    run_.quietDryLooks = 0;
    run_.lostStreak = 0;
    run_.coveredSinceUs = -1;
    run_.withheldSinceUs = -1;
    run_.selectedInGame = 0;
    run_.takenBack = {};
    run_.propShown = Prop::None;
    run_.memory.account = PairAccount{};
    run_.memory.fullestTiles = tileCount(reading_.board);
    run_.memory.account.openedUs = run_.lastLookUs;
    run_.hintPace.begin(run_.lastLookUs);
    run_.tally.begin(run_.hinting ? BoardTally::Counts::PlayerPairs : BoardTally::Counts::RunPairs);
}

std::optional<Status> Run::start(const CaptureOutcome& pressCapture, std::int32_t periodMs) {
    if (run_.hinting) periodMs = kHintTickMs;  // no clicks: the speed box plays no part
    CaptureOutcome capture = pressCapture;
    std::optional<Status> reason = refusal(capture, periodMs);
    Bitmap lastPicture = reading_.screenImage;
    std::int64_t changedUs = desktop_.microseconds();
    for (const std::int64_t end = changedUs + kPressLooksForUs;
         reason == Status::NotABoard || reason == Status::BoardOutOfReach;) {
        const std::int64_t now = desktop_.microseconds();
        if (now >= end || now - changedUs >= kPressStillForUs) break;
        desktop_.wait(kPressLookGapUs);
        capture = readGameAtPress(reading_, run_, desktop_);
        reason = refusal(capture, periodMs);
        if (!samePicture(reading_.screenImage, lastPicture)) {
            changedUs = desktop_.microseconds();
            lastPicture = reading_.screenImage;
        }
    }
    if (reason) {
        controls_.showStatus(*reason);
        return reason;
    }
    beginRun(capture);
    controls_.setPeriod(ControlId::clickTimer, periodMs);
    // The first pair goes out at once: the timer's first tick would come a
    // whole period later, and showing the start on the controls takes
    // milliseconds (under Wine each control redraws on the spot). Nothing
    // can touch the controls in between, since all of it is one message.
    tick();
    if (controls_.period(ControlId::clickTimer) == 0) return std::nullopt;  // that tick stopped, and said why
    setSpeedControlsDisabled(controls_, true);
    controls_.setTitle(run_.hinting ? kHintingTitle : kStartedTitle);
    if (!waitingForTheBoard()) showRunningStatus();
    return std::nullopt;
}

void Run::tick() {
    if (run_.hinting) return hintingTick();
    if (run_.lookFirst && !lookBeforePlaying()) return;
    // A frozen game gets no more clicks than those already waiting on it.
    if (run_.frozenSinceUs >= 0 || unansweredPairs() >= kPairsAheadOfTheGame) return waitForTheGame();
    std::optional<RemovablePair> pair = pairFinishingSelection();
    if (!pair) pair = run_.planner.nextPair(playableBoard());
    if (!pair) pair = pairWhenDry();
    if (!pair) return;
    // A pair whose path waits on the game is not begun: its first click
    // would only have to be taken back. It is judged on the view its
    // partner will be judged on; a pair just taken back waits for a look
    // that changes the board.
    if (!joinsOn(cautiousBoard(run_.lostStreak > 0), pair->first, pair->partner) || wasTakenBack(*pair))
        return waitForTheGame();
    playPair(*pair);
}

void Run::hintingTick() {
    if (!run_.hintPace.lookNow(desktop_.microseconds(), desktop_.lastInputUs())) return;
    const Look look = lookAtGame(reading_, run_, desktop_, 0);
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
        return waitOutCover();
    }
    boardShownAgain();
    showProp(look.prop);
    const bool stopWhenDone = controls_.checked(ControlId::stopWhenDoneBox);
    const HintTickResult hinted = hintAfterLook(look, reading_, run_, desktop_, stopWhenDone);
    if (hinted.boardDone) showBoardSummary(controls_, *hinted.boardDone);
    if (hinted.stopWith) stop(*hinted.stopWith);
}

void Run::showRunningStatus() { controls_.showStatus(run_.hinting ? Status::Hinting : Status::Hint); }

void Run::showWaitingForBoard() {
    if (waitingForTheBoard()) return;
    run_.statusLineBeforeWait = controls_.content(ControlId::statusLine);
    controls_.showStatus(Status::WaitingForBoard);
    run_.waitingStatusLine = controls_.content(ControlId::statusLine);
}

void Run::waitForBoardEnded() {
    if (waitingForTheBoard()) return;
    if (controls_.content(ControlId::statusLine) != run_.waitingStatusLine) return;
    controls_.setContent(ControlId::statusLine, run_.statusLineBeforeWait);
}

bool Run::waitingForTheBoard() const { return run_.coveredSinceUs >= 0 || run_.withheldSinceUs >= 0; }

void Run::waitOutCover() {
    const std::int64_t now = run_.lastLookUs;
    showWaitingForBoard();
    if (run_.coveredSinceUs < 0) run_.coveredSinceUs = now;
    if (now - run_.coveredSinceUs >= kCoverStopUs) return stop(Status::CoveredWhileClicking);
    run_.lookFirst = true;
    run_.lookNotBeforeUs = now + kCoveredLookGapUs;
}

void Run::boardShownAgain() {
    if (run_.coveredSinceUs < 0) return;
    run_.coveredSinceUs = -1;
    // Clicks lost to the cover say nothing of how the game takes them.
    run_.lostStreak = 0;
    waitForBoardEnded();
}

void Run::withhold() {
    // The point of a click lies on another window that the last look did
    // not see (it came since, or it lies over the game without covering
    // the board's pictures). Nothing is sent: the run waits for the board
    // as under any cover, and one that lasts ends it.
    const std::int64_t now = desktop_.microseconds();
    showWaitingForBoard();
    if (run_.withheldSinceUs < 0) run_.withheldSinceUs = now;
    if (now - run_.withheldSinceUs >= kCoverStopUs) return stop(Status::CoveredWhileClicking);
    run_.lookFirst = true;
    run_.lookNotBeforeUs = now + kCoveredLookGapUs;
}

void Run::clickWentOut() {
    if (run_.withheldSinceUs < 0) return;
    run_.withheldSinceUs = -1;
    waitForBoardEnded();
}

bool Run::takeLook(const Look& look) {
    recordLookTaken(desktop_, look, reading_.board);  // flight recorder: the verdict and the model (run/flight_log.h)
    if (look.problem == LookProblem::Covered) {
        waitOutCover();
        return false;
    }
    if (look.problem != LookProblem::None) {
        stop(statusAfter(look.problem));
        return false;
    }
    boardShownAgain();
    if (gameFrozenTooLong(look)) {
        stop(Status::ClicksNotTaken);
        return false;
    }
    const LookOutcome& outcome = look.outcome;
    showProp(look.prop);
    const std::optional<BoardSummary> done = run_.tally.noteLook(outcome, reading_.board, run_.memory);
    if (done) showBoardSummary(controls_, *done);
    if (outcome.verdict != LookVerdict::Same || outcome.removedPairs > 0 || outcome.answeredPairs > 0)
        run_.takenBack = {};
    if (outcome.answeredPairs > 0) run_.lostStreak = 0;
    if (outcome.lostPairs > 0 && run_.lostStreak == 0) run_.lostStreakSinceUs = run_.lastLookUs;
    run_.lostStreak += outcome.lostPairs;
    if (run_.lostStreak >= kLostStreakStop && run_.lastLookUs - run_.lostStreakSinceUs >= kLostStreakStopUs) {
        stop(Status::ClicksNotTaken);
        return false;
    }
    if (outcome.verdict != LookVerdict::Unsettled) {
        run_.unsettledSinceUs = -1;
        return true;
    }
    // Nothing is played on a picture mid-change: look again shortly. Under
    // a prop the board is still there: it is waited for however long the
    // prop lasts.
    const std::int64_t now = run_.lastLookUs;
    if (run_.unsettledSinceUs < 0 || look.prop != Prop::None) run_.unsettledSinceUs = now;
    if (controls_.checked(ControlId::stopWhenDoneBox) && now - run_.unsettledSinceUs >= kUnsettledStopUs) {
        stop(Status::BoardNotReadable);
        return false;
    }
    run_.lookFirst = true;
    run_.lookNotBeforeUs = now + kUnsettledLookGapUs;
    return false;
}

bool Run::lookBeforePlaying() {
    if (desktop_.microseconds() < run_.lookNotBeforeUs) return false;
    run_.lookFirst = false;
    run_.quietDryLooks = 0;
    return takeLook(lookAtGame(reading_, run_, desktop_, 0));
}

// The board has shown itself steady with no pair for the model to play. A
// board cleared needs no second look: the look that showed its last pair
// gone is the verdict (a lost pair would still be on its way, and come back).
bool Run::dryBoardSettled() const {
    if (!run_.memory.pending.empty() || tilesKeptFromPlay()) return false;
    return tileCount(reading_.board) == 0 || run_.quietDryLooks >= kSteadyDryLooks;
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
    if (!takeLook(look)) return std::nullopt;
    const bool quiet = look.outcome.verdict == LookVerdict::Same && run_.memory.pending.empty();
    run_.quietDryLooks = quiet ? run_.quietDryLooks + 1 : 0;
    std::optional<RemovablePair> pair = run_.planner.nextPair(playableBoard());
    settled = dryBoardSettled();
    if (pair) {
        run_.quietDryLooks = 0;
    } else if (stopWhenDone && settled) {
        stop(Status::NoPairLeft);
    }
    return pair;
}

void Run::lookAgainAfterMove() {
    run_.lookFirst = true;
    run_.lookNotBeforeUs = desktop_.microseconds() + kSettleAfterMoveUs;
}

Board Run::cautiousBoard(bool clicksWentLost) const {
    // Cells of a pair that the game has had a whole pair's time to answer,
    // and has not, may still hold their tiles: a click must not count on a
    // path through them. A path that does would be refused, leave a tile
    // selected, and the next pair would start with a refused click too.
    // The pair sent last is given its time, unless clicks were just found
    // lost.
    Board cautious = playableBoard();
    const PendingPairs& pending = run_.memory.pending;
    const std::size_t suspects = clicksWentLost || pending.empty() ? pending.size() : pending.size() - 1;
    for (std::size_t k = 0; k < suspects; ++k) {
        if (pending[k].anyTouched()) continue;
        for (std::int32_t cell : pending[k].cells) cautious.cell(cell).typeId = kUnansweredCell;
    }
    return cautious;
}

bool Run::joinsOn(const Board& board, GridPoint a, GridPoint b) {
    const std::int32_t type = board.at(a).typeId;
    return type != 0 && type != kUnansweredCell && board.at(b).typeId == type && canConnect(board, a, b);
}

GridPoint Run::partnerAfterLook(const RemovablePair& pair, bool clicksWentLost) const {
    const Board cautious = cautiousBoard(clicksWentLost);
    const GridPoint a = pair.first;
    if (!isTile(cautious, a)) return a;
    if (joinsOn(cautious, a, pair.partner)) return pair.partner;
    // The look changed the board under the pair: any tile that the first
    // one, already selected in the game, joins will do.
    for (std::int32_t index = 1; index <= cautious.cellCount(); ++index) {
        const GridPoint p = pointOf(index);
        if (!(p == a) && joinsOn(cautious, a, p)) return p;
    }
    // None: clicking the first tile again takes its selection back, and
    // the game is left with nothing selected.
    return a;
}

std::int32_t Run::unansweredPairs() const {
    std::int32_t unanswered = 0;
    for (const PendingPair& pair : run_.memory.pending) unanswered += pair.anyTouched() ? 0 : 1;
    return unanswered;
}

void Run::waitForTheGame() {
    if (desktop_.microseconds() - run_.lastLookUs < kAnswerLookGapUs) return;
    takeLook(lookAtGame(reading_, run_, desktop_, 0));
}

bool Run::stillJoins(const RemovablePair& pair) const { return joinsOn(reading_.board, pair.first, pair.partner); }

void Run::rememberPending(GridPoint a, GridPoint b) {
    Board& board = reading_.board;
    PendingPair pending;
    pending.cells = {cellIndex(a.x, a.y), cellIndex(b.x, b.y)};
    pending.typeId = board.at(a).typeId;
    pending.pictures = {board.at(a).image, board.at(b).image};
    pending.clickedUs = desktop_.microseconds();
    forgetRestored(run_.memory, pending.cells[0], pending.cells[1]);
    run_.memory.pending.push_back(std::move(pending));
    board.at(a).typeId = 0;
    board.at(b).typeId = 0;
}

bool Run::shownEmpty(GridPoint p) const { return run_.seen.at(p).typeId == 0; }

bool Run::stopped() const { return controls_.period(ControlId::clickTimer) == 0; }

std::vector<std::int32_t> Run::keptFromPlay() const {
    const std::int64_t now = desktop_.microseconds();
    std::vector<std::int32_t> kept = pairsDrawnGoing(reading_.board, run_.memory.drawnOver, now, kPairDrawnGoingUs);
    const std::int64_t lasting = run_.memory.timing.drawingOutlastsRemovalUs();
    for (std::int32_t i = 1; i <= reading_.board.cellCount(); ++i) {
        const std::int32_t type = reading_.board.cell(i).typeId;
        if (type != 0 && !isUnreadTile(type) && run_.memory.drawnOver.isFresh(i, now, lasting)) kept.push_back(i);
    }
    return kept;
}

Board Run::playableBoard() const {
    // The types alone: the rules read nothing else. A tile drawn over lately
    // may be a pair on its way out (the player's, drawn with its path): it
    // stays a tile for the paths, of a type of its own, until the drawing
    // has lasted longer than a removal takes, or while it is drawn going
    // with its partner.
    Board playable;
    for (std::int32_t i = 1; i <= playable.cellCount(); ++i) playable.cell(i).typeId = reading_.board.cell(i).typeId;
    for (std::int32_t cell : keptFromPlay()) playable.cell(cell).typeId = unreadTileType(cell);
    return playable;
}

bool Run::tilesKeptFromPlay() const { return !keptFromPlay().empty(); }

bool Run::gameFrozenTooLong(const Look& look) {
    if (!look.gameFrozen) {
        run_.frozenSinceUs = -1;
        return false;
    }
    if (run_.frozenSinceUs < 0) run_.frozenSinceUs = run_.lastLookUs;
    return run_.lastLookUs - run_.frozenSinceUs >= run_.memory.timing.frozenTooLongUs();
}

bool Run::gameAnswersSteadily() {
    if (!desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs)) return false;
    desktop_.wait(kTakeBackProbeUs);
    return desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs);
}

// The first click may have gone to a tile of a pair the player removed a
// moment before, drawn going with its twin: it selected nothing, and a
// take-back would be a second click on nothing.
bool Run::mayTakeBack(GridPoint first) {
    const std::int32_t cell = cellIndex(first.x, first.y);
    return isTile(reading_.board, first) && !shownEmpty(first) &&
           !hasTwinDrawnGoing(reading_.board, run_.memory.drawnOver, cell, desktop_.microseconds(),
                              kPairDrawnGoingUs) &&
           desktop_.windowAnswers(run_.gameWindow, kTakeBackProbeUs);
}

std::optional<RemovablePair> Run::pairFinishingSelection() {
    const std::int32_t selected = run_.selectedInGame;
    if (selected == 0) return std::nullopt;
    const Board cautious = cautiousBoard(run_.lostStreak > 0);
    const GridPoint a = pointOf(selected);
    if (isTile(cautious, a)) {
        for (std::int32_t index = 1; index <= cautious.cellCount(); ++index) {
            const GridPoint p = pointOf(index);
            if (!(p == a) && joinsOn(cautious, a, p)) return RemovablePair{a, p};
        }
    }
    // Nothing to finish it with: the next pair's first click replaces it.
    run_.selectedInGame = 0;
    return std::nullopt;
}

bool Run::firstClickPairedLostOne(const RemovablePair& pair) const {
    const std::int32_t partner = cellIndex(pair.partner.x, pair.partner.y);
    const std::vector<RestoredPair>& restored = run_.memory.restored;
    const bool clickedBefore = std::any_of(restored.begin(), restored.end(), [&](const RestoredPair& p) {
        return !p.afterReshuffle && (p.cells[0] == partner || p.cells[1] == partner);
    });
    return clickedBefore && (shownEmpty(pair.partner) || run_.memory.drawnOver.isDrawnOver(partner));
}

// A pair taken back is not begun again until a look shows the board change,
// or for as long as a drawing may keep a tile out of play: such a drawing
// can go without any verdict changing.
bool Run::wasTakenBack(const RemovablePair& pair) const {
    const std::array<std::int32_t, 2> cells{cellIndex(pair.first.x, pair.first.y),
                                            cellIndex(pair.partner.x, pair.partner.y)};
    const std::int64_t hold = run_.memory.timing.drawingOutlastsRemovalUs();
    return run_.takenBack[0] != 0 && desktop_.microseconds() - run_.takenBackUs < hold &&
           std::is_permutation(cells.begin(), cells.end(), run_.takenBack.begin());
}

void Run::showProp(Prop prop) {
    if (prop == run_.propShown) return;
    const Prop before = std::exchange(run_.propShown, prop);
    if (prop == Prop::None) {
        // The prop is over: the line says again what it said before, unless
        // it has told the player something else meanwhile.
        if (controls_.content(ControlId::statusLine) == run_.propStatusLine)
            controls_.setContent(ControlId::statusLine, run_.statusLineBeforeProp);
        return;
    }
    if (before == Prop::None) run_.statusLineBeforeProp = controls_.content(ControlId::statusLine);
    controls_.showStatus(prop == Prop::FaceDown ? Status::TilesFaceDown : Status::BoardDimmed);
    run_.propStatusLine = controls_.content(ControlId::statusLine);
}

void Run::playPair(RemovablePair pair) {
    // The model can lag behind the screen (a look that could not be taken
    // in): no click goes to a cell the last look showed empty.
    if (shownEmpty(pair.first) || shownEmpty(pair.partner)) {
        run_.lookFirst = true;
        return;
    }
    // A tile a cover left selected in the game: a click on it would take
    // the selection back, and the partner would then be selected alone.
    // The pair that holds it is finished with its partner's click.
    const std::int32_t selected = std::exchange(run_.selectedInGame, 0);
    if (selected == cellIndex(pair.partner.x, pair.partner.y)) {
        std::swap(pair.first, pair.partner);
    } else if (selected != 0 && selected != cellIndex(pair.first.x, pair.first.y)) {
        // Any other click would be refused: that tile is finished first,
        // with a tile it joins, or taken back when it joins none.
        const GridPoint held = pointOf(selected);
        if (isTile(reading_.board, held) && !shownEmpty(held)) {
            pair = RemovablePair{held, partnerAfterLook(RemovablePair{held, pair.partner}, false)};
        }
    }
    const std::int64_t droppedBefore = desktop_.droppedClicks();
    std::int64_t firstClickUs = desktop_.microseconds();
    if (selected != cellIndex(pair.first.x, pair.first.y)) {
        const ClickOutcome first = clickOnGame(run_, desktop_, pair.first);
        if (first == ClickOutcome::Moved) return lookAgainAfterMove();
        if (first == ClickOutcome::NotOnGame) return withhold();
        if (first != ClickOutcome::Sent) return stop(statusAfter(first));
        firstClickUs = desktop_.lastPressUs();  // the pair's 10 ms run from its press
        clickWentOut();
    }
    run_.memory.lastFirstClick = cellIndex(pair.first.x, pair.first.y);
    run_.quietDryLooks = 0;
    const bool lastPair = tileCount(reading_.board) == 2;
    std::int64_t answerFromUs = firstClickUs;  // the last pair's answer is awaited from here
    bool lookedAfterAnswer = false;            // the last look came after the game answered
    bool guardLastPair = lastPair;             // its second click waits for the game's answer

    // The look at the game goes between the two clicks, where the pair's
    // 10 ms are spent anyway.
    const std::int32_t held = cellIndex(pair.first.x, pair.first.y);
    GridPoint partner = pair.first;
    bool unsettled = false;
    for (std::int32_t look = 0; look < kLooksForAnAnswer; ++look) {
        const Look seen = lookAtGame(reading_, run_, desktop_, held);
        unsettled = seen.problem == LookProblem::None && seen.outcome.verdict == LookVerdict::Unsettled;
        if (seen.problem == LookProblem::Covered) run_.selectedInGame = held;
        if (!takeLook(seen) && (!unsettled || stopped())) return;
        const bool clicksWentLost = seen.outcome.lostPairs > 0 || run_.lostStreak > 0;
        partner = partnerAfterLook(pair, clicksWentLost);
        if (guardLastPair) {
            const bool swallowed = desktop_.droppedClicks() != droppedBefore || selected != 0;
            if (nothingElseSelected(run_, clicksWentLost, swallowed)) {
                guardLastPair = false;
            } else if (!swallowed && !clicksWentLost && !run_.memory.pending.empty() &&
                       desktop_.microseconds() - firstClickUs < kLastPairAnswerUs) {
                // Earlier pairs not drawn away yet: the game lags a little.
                desktop_.wait(kLastPairLookGapUs);
                --look;
                continue;
            }
        }
        // The path waits on pairs the game has not drawn away yet: on a busy
        // machine the game lags, and the next look usually shows them gone.
        const bool answerAwaited = guardLastPair && desktop_.microseconds() - answerFromUs < kLastPairAnswerUs;
        if (answerAwaited) {
            desktop_.wait(kLastPairAnswerUs - (desktop_.microseconds() - answerFromUs));
            --look;  // the look after the wait is the one that counts
            continue;
        }
        // A frozen or lagging game still shows the board as it was before
        // the first click, which may have cleared it: the second click would
        // land on what comes next (a results panel). It waits for a game that
        // answers twice in a row (the first answer comes as the game turns to
        // its queued clicks, the second once it has handled them), then
        // looks again.
        if (guardLastPair && !lookedAfterAnswer) {
            if (!gameAnswersSteadily()) {
                if (desktop_.microseconds() - firstClickUs >= run_.memory.timing.frozenTooLongUs()) return;
                answerFromUs = desktop_.microseconds();
            } else {
                lookedAfterAnswer = true;
            }
            --look;
            continue;
        }
        if (partner == pair.partner || clicksWentLost || !stillJoins(pair)) break;
    }
    // A look that shows no board (a results panel, a picture mid-change)
    // gets no second click: it could land on anything. Nor does a cell the
    // look showed empty, nor a take-back to a tile not there or to a game
    // that is not taking its clicks.
    if (unsettled) {
        // The last pair's first click put up a panel: it paired with a tile
        // the game held selected after a lost click, and cleared the board.
        if (lastPair && !stopped()) {
            rememberPending(pair.first, pair.partner);
            run_.memory.account.noteClicks(firstClickUs, firstClickUs);
        } else if (!stopped()) {
            // The first tile stays selected in the game: the next pair
            // finishes it once a look shows the board again.
            run_.selectedInGame = held;
        }
        return;
    }
    // The first click may itself have ended the pair: its partner was a
    // tile the run clicked before whose click was lost, the game kept it
    // selected, and the look shows it going. No take-back goes to a pair
    // on its way (on the last pair, to a cleared board).
    if (partner == pair.first && firstClickPairedLostOne(pair)) {
        if (!shownEmpty(pair.partner)) {
            rememberPending(pair.first, pair.partner);
            run_.memory.account.noteClicks(firstClickUs, firstClickUs);
        }
        return;
    }
    if (partner == pair.first ? !mayTakeBack(pair.first) : shownEmpty(partner)) return;
    // A window came over the first click's point as it was delivered, and
    // the click went nowhere: its partner would only select a tile alone.
    if (desktop_.droppedClicks() != droppedBefore) return withhold();

    // The pointer goes on its way while the pair's 10 ms run out.
    pointAtCell(run_, desktop_, partner);
    const std::int64_t rest = kPairGapUs - (desktop_.microseconds() - firstClickUs);
    if (rest > 0) desktop_.wait(rest);
    const ClickOutcome second = clickOnGame(run_, desktop_, partner);
    if (second == ClickOutcome::Moved) return lookAgainAfterMove();
    if (second == ClickOutcome::NotOnGame) {
        run_.selectedInGame = held;
        return withhold();
    }
    // A withheld second click leaves the first tile selected in the game,
    // which the next start or the player's own click simply replaces.
    if (second != ClickOutcome::Sent) return stop(statusAfter(second));
    // A window came over the partner's point as it was delivered: the first
    // tile is still selected, and the pair is finished (or the selection
    // taken back) before any other click, once the point is clear.
    if (desktop_.droppedClicks() != droppedBefore) {
        run_.selectedInGame = held;
        return withhold();
    }
    if (partner == pair.first) {
        run_.takenBack = {held, cellIndex(pair.partner.x, pair.partner.y)};
        run_.takenBackUs = desktop_.microseconds();
        return;
    }
    rememberPending(pair.first, partner);
    run_.memory.account.noteClicks(firstClickUs, desktop_.microseconds());
}

}  // namespace pelmora
