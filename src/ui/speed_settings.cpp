#include "ui/speed_settings.h"

#include <optional>
#include <string>

#include "ui/number_text.h"
#include "ui/speed_text.h"

namespace pelmora {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::int32_t kTestPeriodMilliseconds = 1000;
constexpr const char* kFastestMilliseconds = "1";

std::optional<std::int32_t> millisecondsBoxSpeed(Controls& controls) {
    return speedMillisecondsFromText(controls.content(ControlId::millisecondsBox));
}

std::optional<std::int32_t> secondsBoxSpeed(Controls& controls) {
    return speedMillisecondsFromSecondsText(controls.content(ControlId::secondsBox));
}
}  // namespace

void onMillisecondsChanged(Controls& controls) {
    const std::optional<std::int32_t> milliseconds = millisecondsBoxSpeed(controls);
    if (secondsBoxSpeed(controls) != milliseconds) {
        controls.setContent(ControlId::secondsBox,
                            milliseconds ? numberToText(*milliseconds / kMillisecondsPerSecond) : std::string());
    }
    if (milliseconds) controls.setPosition(ControlId::speedSlider, *milliseconds);
}

void onSecondsChanged(Controls& controls) {
    const std::optional<std::int32_t> milliseconds = secondsBoxSpeed(controls);
    if (millisecondsBoxSpeed(controls) == milliseconds) return;
    controls.setContent(ControlId::millisecondsBox, milliseconds ? std::to_string(*milliseconds) : std::string());
}

void onSliderMoved(Controls& controls) {
    controls.setContent(ControlId::millisecondsBox, std::to_string(controls.position(ControlId::speedSlider)));
}

void onFastestClicked(Controls& controls) { controls.setContent(ControlId::millisecondsBox, kFastestMilliseconds); }

void onTestClicked(Controls& controls) {
    const bool stopped = controls.period(ControlId::clickTimer) == 0;
    controls.setPeriod(ControlId::clickTimer, stopped ? kTestPeriodMilliseconds : 0);
}

}  // namespace pelmora
