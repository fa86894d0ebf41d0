#include "solver/step.h"

#include "board/analysis.h"
#include "board/board_geometry.h"
#include "board/capture.h"

namespace pelmora {

namespace {

constexpr std::int32_t kPairGapMilliseconds = 10;
constexpr std::int32_t kClickKind = 0;
constexpr const char* kStoppedTitle = "已经停止自动点击";

Status statusAfter(ClickOutcome outcome) {
    switch (outcome) {
        case ClickOutcome::GameClosed: return Status::GameClosedWhileClicking;
        case ClickOutcome::GameMinimized: return Status::GameMinimizedWhileClicking;
        case ClickOutcome::Refused: return Status::GameElevated;
        case ClickOutcome::NotOnGame:
        case ClickOutcome::Moved:
        case ClickOutcome::Sent: break;
    }
    return Status::CoveredWhileClicking;
}

Status statusAfter(CaptureProblem problem) {
    switch (problem) {
        case CaptureProblem::NoWindow:
        case CaptureProblem::NoImage: return Status::GameClosedWhileClicking;
        case CaptureProblem::Minimized: return Status::GameMinimizedWhileClicking;
        case CaptureProblem::Scaled: return Status::GameScaled;
        case CaptureProblem::OffScreen:
        case CaptureProblem::Covered:
        case CaptureProblem::OwnWindowCovers:
        case CaptureProblem::None: break;
    }
    return Status::CoveredWhileClicking;
}

std::vector<bool> emptyCells(const Board& board) {
    std::vector<bool> empty;
    empty.reserve(static_cast<std::size_t>(board.cellCount()));
    for (std::int32_t i = 1; i <= board.cellCount(); ++i) empty.push_back(board.cell(i).typeId == 0);
    return empty;
}

enum class Look { Read, NotSettled, Stopped };

// Captures and analyses; on a refused capture stops with the reason.
bool readBoard(ProgramState& state, Desktop& desktop, Controls& controls) {
    const CaptureOutcome outcome = captureGameWindow(state, desktop);
    analyzeBoard(state);
    if (outcome.problem == CaptureProblem::None) {
        state.gameWindow = outcome.window;
        return true;
    }
    stopAutomaticClicking(controls, statusAfter(outcome.problem));
    return false;
}

// The model ran out of pairs (or the game moved), but the game may not have:
// a click it did not take, the player's own click, a reshuffle or a capture
// taken mid-animation all leave the model behind. The board is read twice,
// a moment apart: a game still busy with clicks sent earlier draws its
// removals late, and a board that is still changing is no picture to play.
Look lookAgain(ProgramState& state, Desktop& desktop, Controls& controls, std::int64_t nowMs) {
    if (!readBoard(state, desktop, controls)) return Look::Stopped;
    const std::vector<bool> first = emptyCells(state.board);
    desktop.wait(kSteadyGapMs);
    if (!readBoard(state, desktop, controls)) return Look::Stopped;
    if (emptyCells(state.board) != first) {
        state.lastPairClickMs = nowMs;  // wait for the game to settle, then look again
        return Look::NotSettled;
    }
    state.lookedAgainThisDrySpell = true;
    state.lastLookAgainMs = desktop.milliseconds();
    return Look::Read;
}

// Tiles still drawn on every cell the last clicks emptied: those clicks did
// nothing (pictures that are no tiles, a game that takes no clicks), and
// playing this board would only click the same places again.
bool clicksDidNotTake(const ProgramState& state) {
    if (state.emptiedSinceLook.empty()) return false;
    for (const std::int32_t index : state.emptiedSinceLook) {
        if (state.board.cell(index).typeId == 0) return false;
    }
    return true;
}

}  // namespace

void stopAutomaticClicking(Controls& controls, Status status) {
    controls.setPeriod(ControlId::clickTimer, 0);
    for (ControlId c : {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider}) {
        controls.setDisabled(c, false);
    }
    controls.setTitle(kStoppedTitle);
    controls.setContent(ControlId::statusLine, statusText(status));
}

void beginFreshBoard(ProgramState& state) {
    state.lookedAgainThisDrySpell = false;
    state.boardStale = false;
    state.emptiedSinceLook.clear();
}

bool mayLookAgain(const ProgramState& state, bool stopWhenDone, std::int64_t nowMs) {
    if (nowMs - state.lastPairClickMs < kSettleMs) return false;
    if (stopWhenDone) return !state.lookedAgainThisDrySpell;
    return !state.lookedAgainThisDrySpell || nowMs - state.lastLookAgainMs >= kIdleLookAgainMs;
}

ClickOutcome clickOnGame(ProgramState& state, Desktop& desktop, GridPoint p) {
    // Read right before the click: the window may have closed, shrunk to the
    // task bar, moved, changed monitors or gone under another window since
    // the last one.
    const WindowView view = desktop.viewWindow(state.gameWindow);
    // A window on its way out is hidden before it goes: for the player it
    // has closed.
    if (!view.exists || (!view.visible && !view.minimized)) return ClickOutcome::GameClosed;
    if (view.minimized) return ClickOutcome::GameMinimized;
    const WindowRect before = state.gameWindowRect;
    state.gameWindowRect = view.rect;
    if (view.rect.left != before.left || view.rect.top != before.top) return ClickOutcome::Moved;
    const ScreenPoint point = clickPointOf(p, view);
    if (state.gameWindow == 0 || desktop.topLevelWindowAt(point.x, point.y) != state.gameWindow) {
        return ClickOutcome::NotOnGame;
    }
    return desktop.click(point.x, point.y, kClickKind) ? ClickOutcome::Sent : ClickOutcome::Refused;
}

ClickOutcome clickPair(ProgramState& state, Desktop& desktop, GridPoint a, GridPoint b) {
    const ClickOutcome first = clickOnGame(state, desktop, a);
    if (first != ClickOutcome::Sent) return first;
    desktop.wait(kPairGapMilliseconds);
    // A withheld second click leaves the first tile selected in the game,
    // which the next start or the player's own click simply replaces.
    return clickOnGame(state, desktop, b);
}

void solveStep(ProgramState& state, Desktop& desktop, Controls& controls) {
    if (state.boardStale) {
        const std::int64_t now = desktop.milliseconds();
        if (now - state.lastPairClickMs < kSettleMs) return;
        if (lookAgain(state, desktop, controls, now) != Look::Read) return;
        state.boardStale = false;
        state.lookedAgainThisDrySpell = false;
        state.emptiedSinceLook.clear();
    }
    std::optional<RemovablePair> pair = findRemovablePair(state.board);
    if (!pair) {
        const bool stopWhenDone = controls.checked(ControlId::stopWhenDoneBox);
        const std::int64_t now = desktop.milliseconds();
        // Not yet settled since the last pair: wait for a later tick.
        if (stopWhenDone && !state.lookedAgainThisDrySpell && now - state.lastPairClickMs < kSettleMs) return;
        if (mayLookAgain(state, stopWhenDone, now)) {
            if (lookAgain(state, desktop, controls, now) != Look::Read) return;
            if (!clicksDidNotTake(state)) pair = findRemovablePair(state.board);
            state.emptiedSinceLook.clear();
        }
    }
    if (!pair) {
        if (controls.checked(ControlId::stopWhenDoneBox)) stopAutomaticClicking(controls, Status::NoPairLeft);
        return;
    }

    state.lookedAgainThisDrySpell = false;
    const ClickOutcome outcome = clickPair(state, desktop, pair->first, pair->partner);
    if (outcome == ClickOutcome::Moved) {
        state.boardStale = true;
        state.lastPairClickMs = desktop.milliseconds();
        return;
    }
    if (outcome != ClickOutcome::Sent) {
        stopAutomaticClicking(controls, statusAfter(outcome));
        return;
    }
    state.lastPairClickMs = desktop.milliseconds();
    state.board.at(pair->first).typeId = 0;
    state.board.at(pair->partner).typeId = 0;
    state.emptiedSinceLook.push_back(cellIndex(pair->first.x, pair->first.y));
    state.emptiedSinceLook.push_back(cellIndex(pair->partner.x, pair->partner.y));
}

}  // namespace pelmora
