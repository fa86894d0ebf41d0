#include "ui/hotkey.h"

#include "board/analysis.h"
#include "board/capture.h"
#include "ui/number_text.h"

namespace pelmora {

namespace {

constexpr const char* kStartedTitle = "已经开始自动点击";
constexpr const char* kStoppedTitle = "已经停止自动点击";

// The controls that set the speed; disabled while the tool runs, because the
// speed is read only when it starts.
constexpr ControlId kSpeedControls[] = {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider};

void setSpeedControlsDisabled(Controls& controls, bool disabled) {
    for (ControlId control : kSpeedControls) controls.setDisabled(control, disabled);
}

void stopClicking(Controls& controls) {
    setSpeedControlsDisabled(controls, false);
    controls.setTitle(kStoppedTitle);
    controls.setPeriod(ControlId::clickTimer, 0);
}

void startClicking(ProgramState& state, Desktop& desktop, Controls& controls) {
    // The clicks keep to this rectangle until the next start, even if the
    // game window moves meanwhile.
    desktop.windowRect(state.gameWindow, state.gameWindowRect);
    // Written as it is: a period at or below 0 leaves the timer stopped.
    controls.setPeriod(ControlId::clickTimer, textToWholeNumber(controls.content(ControlId::millisecondsBox)));
    setSpeedControlsDisabled(controls, true);
    controls.setTitle(kStartedTitle);
}

}  // namespace

void onHotkey(ProgramState& state, Desktop& desktop, Controls& controls, std::int32_t id, std::int32_t /*extra*/) {
    // A fresh board on every press, stopping or starting, so a start never
    // works from an old capture.
    captureGameWindow(state, desktop);
    analyzeBoard(state);
    if (id != state.hotkeyId) return;

    if (controls.period(ControlId::clickTimer) != 0) {
        stopClicking(controls);
    } else {
        startClicking(state, desktop, controls);
    }
}

}  // namespace pelmora
