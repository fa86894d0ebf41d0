#include "ui/speed_settings.h"

#include <optional>
#include <string>

#include "ui/number_text.h"
#include "ui/speed_text.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {
// A double, so that the division keeps its fraction: 50 gives 0.05, where whole numbers would give
// 0.
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::int32_t kTestPeriodMilliseconds = 1000;
constexpr const char* kFastestMilliseconds = "1";

std::optional<std::int32_t> millisecondsBoxSpeed(Controls& controls) {
    return speedMillisecondsFromText(controls.content(ControlId::millisecondsBox));
}

std::optional<std::int32_t> secondsBoxSpeed(Controls& controls) {
    return speedMillisecondsFromSecondsText(controls.content(ControlId::secondsBox));
}

// The refusal of a speed is about the box: once it holds a speed again the
// line goes back to the hint, rather than blaming a speed that is fine.
void clearSpeedRefusal(Controls& controls) {
    if (controls.content(ControlId::statusLine) == statusText(Status::SpeedNotValid))
        controls.showStatus(Status::PressToStart);
}
}  // namespace

void onMillisecondsChanged(Controls& controls) {
    const std::optional<std::int32_t> milliseconds = millisecondsBoxSpeed(controls);
    // Two boxes without a speed compare equal, so a half-typed "0.0" in secondsBox is not wiped
    // when millisecondsBox is emptied.
    if (secondsBoxSpeed(controls) != milliseconds) {
        controls.setContent(ControlId::secondsBox,
                            milliseconds ? numberToText(*milliseconds / kMillisecondsPerSecond) : std::string());
    }
    if (!milliseconds) return;
    controls.setPosition(ControlId::speedSlider, *milliseconds);
    clearSpeedRefusal(controls);
}

void onSecondsChanged(Controls& controls) {
    const std::optional<std::int32_t> milliseconds = secondsBoxSpeed(controls);
    // "0.0504" rounds to 50, so with 50 already in the other box nothing is written and the typed
    // text stays.
    if (millisecondsBoxSpeed(controls) == milliseconds) return;
    controls.setContent(ControlId::millisecondsBox, milliseconds ? std::to_string(*milliseconds) : std::string());
}

void onSliderMoved(Controls& controls) {
    controls.setContent(ControlId::millisecondsBox, std::to_string(controls.position(ControlId::speedSlider)));
}

void onFastestClicked(Controls& controls) { controls.setContent(ControlId::millisecondsBox, kFastestMilliseconds); }

void onTestClicked(Controls& controls) {
    // A period of 0 stands for a stopped timer.
    const bool stopped = controls.period(ControlId::clickTimer) == 0;
    controls.setPeriod(ControlId::clickTimer, stopped ? kTestPeriodMilliseconds : 0);
}

}  // namespace pelmora
