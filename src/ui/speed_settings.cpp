#include "ui/speed_settings.h"

#include <string>

#include "ui/number_text.h"

namespace pelmora {

namespace {
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::int32_t kTestPeriodMilliseconds = 1000;
constexpr const char* kFastestMilliseconds = "1";
}  // namespace

void onMillisecondsChanged(Controls& controls) {
    const double milliseconds = textToNumber(controls.content(ControlId::millisecondsBox));
    controls.setContent(ControlId::secondsBox, numberToText(milliseconds / kMillisecondsPerSecond));
    // Read again: writing secondsBox may have run other handlers, and the slider
    // follows the box's whole-number value, not the double above.
    controls.setPosition(ControlId::speedSlider, textToWholeNumber(controls.content(ControlId::millisecondsBox)));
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
