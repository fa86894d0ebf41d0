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

// The model ran out of pairs, but the game may not have: a click it did not
// take, the player's own click, a reshuffle or a capture taken mid-animation
// all leave the model behind. Returns false when the fresh capture was
// refused, after stopping with the reason.
bool lookAgain(ProgramState& state, Desktop& desktop, Controls& controls, std::int64_t nowMs) {
    state.lookedAgainThisDrySpell = true;
    state.lastLookAgainMs = nowMs;
    const CaptureOutcome outcome = captureGameWindow(state, desktop);
    analyzeBoard(state);
    if (outcome.problem == CaptureProblem::None) {
        state.gameWindow = outcome.window;
        return true;
    }
    stopAutomaticClicking(controls, statusAfter(outcome.problem));
    return false;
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

bool mayLookAgain(const ProgramState& state, bool stopWhenDone, std::int64_t nowMs) {
    if (stopWhenDone) return !state.lookedAgainThisDrySpell;
    return !state.lookedAgainThisDrySpell || nowMs - state.lastLookAgainMs >= kIdleLookAgainMs;
}

ClickOutcome clickOnGame(ProgramState& state, Desktop& desktop, GridPoint p) {
    // Read right before the click: the window may have closed, shrunk to the
    // task bar, moved, changed monitors or gone under another window since
    // the last one.
    const WindowView view = desktop.viewWindow(state.gameWindow);
    if (!view.exists) return ClickOutcome::GameClosed;
    if (view.minimized || !view.visible) return ClickOutcome::GameMinimized;
    state.gameWindowRect = view.rect;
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
    std::optional<RemovablePair> pair = findRemovablePair(state.board);
    if (!pair) {
        const bool stopWhenDone = controls.checked(ControlId::stopWhenDoneBox);
        const std::int64_t now = desktop.milliseconds();
        if (mayLookAgain(state, stopWhenDone, now)) {
            if (!lookAgain(state, desktop, controls, now)) return;
            pair = findRemovablePair(state.board);
        }
    }
    if (!pair) {
        if (controls.checked(ControlId::stopWhenDoneBox)) stopAutomaticClicking(controls, Status::NoPairLeft);
        return;
    }

    state.lookedAgainThisDrySpell = false;
    const ClickOutcome outcome = clickPair(state, desktop, pair->first, pair->partner);
    if (outcome != ClickOutcome::Sent) {
        stopAutomaticClicking(controls, statusAfter(outcome));
        return;
    }
    state.board.at(pair->first).typeId = 0;
    state.board.at(pair->partner).typeId = 0;
}

}  // namespace pelmora
