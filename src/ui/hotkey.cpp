#include "ui/hotkey.h"

#include "board/analysis.h"
#include "board/capture.h"
#include "solver/step.h"
#include "ui/speed_text.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {

constexpr const char* kStartedTitle = "已经开始自动点击";
constexpr const char* kStoppedTitle = "已经停止自动点击";

// The controls that set the speed; disabled while the tool runs, because the
// speed is read only when it starts.
constexpr ControlId kSpeedControls[] = {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox,
                                        ControlId::speedSlider};

void setSpeedControlsDisabled(Controls& controls, bool disabled) {
    for (ControlId control : kSpeedControls) controls.setDisabled(control, disabled);
}

void showStatus(Controls& controls, Status status) { controls.setContent(ControlId::statusLine, statusText(status)); }

void stopClicking(Controls& controls) {
    setSpeedControlsDisabled(controls, false);
    controls.setTitle(kStoppedTitle);
    controls.setPeriod(ControlId::clickTimer, 0);
    showStatus(controls, Status::Hint);
}

// What a player is told when F4 finds the board unusable.
Status statusFor(CaptureProblem problem, const WindowView& view) {
    switch (problem) {
        case CaptureProblem::NoWindow: return Status::NoGame;
        case CaptureProblem::Minimized: return Status::GameMinimized;
        case CaptureProblem::OffScreen: return Status::BoardOffScreen;
        case CaptureProblem::Covered: return Status::BoardCovered;
        case CaptureProblem::OwnWindowCovers: return Status::OwnWindowCovers;
        case CaptureProblem::Scaled: return Status::GameScaled;
        case CaptureProblem::NoImage:
        case CaptureProblem::None: break;
    }
    return view.exists ? Status::BoardNotShown : Status::NoGame;
}

// A start that cannot play stays stopped, with the speed controls enabled,
// and says why; the next F4 tries again.
bool refuseStart(Desktop& desktop, Controls& controls, const CaptureOutcome& capture, std::int32_t period) {
    if (capture.problem != CaptureProblem::None) {
        showStatus(controls, statusFor(capture.problem, capture.view));
        if (capture.problem == CaptureProblem::Scaled) controls.tell(kScalingAdvice);
        return true;
    }
    if (period <= 0) {
        showStatus(controls, Status::SpeedNotValid);
        return true;
    }
    if (capture.view.elevatedAboveUs) {
        showStatus(controls, Status::GameElevated);
        if (controls.ask(kElevationQuestion)) desktop.restartAsAdministrator(controls.content(ControlId::millisecondsBox));
        return true;
    }
    return false;
}

void startClicking(ProgramState& state, Desktop& desktop, Controls& controls, const CaptureOutcome& capture) {
    const std::int32_t period = speedMillisecondsFromText(controls.content(ControlId::millisecondsBox)).value_or(0);
    if (refuseStart(desktop, controls, capture, period)) return;
    // Each click reads the window's place afresh; this is where it stood.
    state.gameWindowRect = capture.view.rect;
    beginFreshBoard(state);
    controls.setPeriod(ControlId::clickTimer, period);
    // The first pair goes out at once: the timer's first tick would come a
    // whole period later, and showing the start on the controls takes
    // milliseconds (under Wine each control redraws on the spot). Nothing
    // can touch the controls in between, since all of it is one message.
    solveStep(state, desktop, controls);
    if (controls.period(ControlId::clickTimer) == 0) return;  // that step stopped, and said why
    setSpeedControlsDisabled(controls, true);
    controls.setTitle(kStartedTitle);
    showStatus(controls, Status::Hint);
}

}  // namespace

void onHotkey(ProgramState& state, Desktop& desktop, Controls& controls, std::int32_t id, std::int32_t /*extra*/) {
    // A fresh board on every press, stopping or starting, so a start never
    // works from an old capture.
    const CaptureOutcome capture = captureGameWindow(state, desktop);
    state.gameWindow = capture.window;
    analyzeBoard(state);
    if (id != state.hotkeyId) return;

    if (controls.period(ControlId::clickTimer) != 0) {
        stopClicking(controls);
    } else {
        startClicking(state, desktop, controls, capture);
    }
}

}  // namespace pelmora
