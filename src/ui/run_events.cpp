#include "ui/run_events.h"

#include "run/run.h"
#include "ui/speed_text.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {

// A refused start that the player can mend with a choice says more than a
// status line holds.
void adviseAfterRefusal(Status reason, Desktop& desktop, Controls& controls) {
    if (reason == Status::GameScaled) controls.tell(kScalingAdvice);
    if (reason == Status::GameElevated && controls.ask(kElevationQuestion)) {
        desktop.restartAsAdministrator(controls.content(ControlId::millisecondsBox));
    }
}

}  // namespace

void onHotkey(ProgramState& state, Desktop& desktop, Controls& controls, std::int32_t id, std::int32_t /*extra*/) {
    // A fresh board on every press, stopping or starting, so a start never
    // works from an old capture.
    const CaptureOutcome capture = readGameAtPress(state, state.run, desktop);
    if (id != state.hotkeyId) return;

    Run run(state, state.run, desktop, controls);
    if (controls.period(ControlId::clickTimer) != 0) {
        run.stop(Status::PressToStart);
        return;
    }
    // The mode is read at the start: a run keeps it to its stop.
    state.run.hinting = state.hintMode;
    const std::int32_t period = speedMillisecondsFromText(controls.content(ControlId::millisecondsBox)).value_or(0);
    if (const std::optional<Status> refused = run.start(capture, period)) {
        adviseAfterRefusal(*refused, desktop, controls);
        return;
    }
    // A board found away from where it is expected is worth a word while
    // the run goes on (a run that stopped at once has said why).
    if (!state.boardOffset.isZero() && controls.period(ControlId::clickTimer) != 0)
        controls.setContent(ControlId::statusLine, boardOffsetText(state.boardOffset, state.run.hinting));
}

void onClickTimer(ProgramState& state, Desktop& desktop, Controls& controls) {
    Run(state, state.run, desktop, controls).tick();
}

}  // namespace pelmora
