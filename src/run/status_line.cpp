#include "run/status_line.h"

namespace pelmora {

namespace {

constexpr ControlId kSpeedControls[] = {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox,
                                        ControlId::speedSlider};

}  // namespace

void LentStatusLine::lend(Controls& controls, Status status) {
    if (!lent_) before_ = controls.content(ControlId::statusLine);
    lent_ = true;
    controls.showStatus(status);
    shown_ = controls.content(ControlId::statusLine);
}

void LentStatusLine::giveBack(Controls& controls) {
    if (!lent_) return;
    lent_ = false;
    if (controls.content(ControlId::statusLine) == shown_) controls.setContent(ControlId::statusLine, before_);
}

void setSpeedControlsDisabled(Controls& controls, bool disabled) {
    for (ControlId control : kSpeedControls) controls.setDisabled(control, disabled);
}

void showBoardSummary(Controls& controls, BoardSummary summary) {
    if (controls.checked(ControlId::stopWhenDoneBox)) summary.round = 0;
    controls.showBoardSummary(summary);
}

}  // namespace pelmora
