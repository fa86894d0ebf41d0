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
    const double milliseconds = textToNumber(controls.content(ControlId::编辑框2));
    controls.setContent(ControlId::编辑框1, numberToText(milliseconds / kMillisecondsPerSecond));
    // Read again: writing 编辑框1 may have run other handlers, and the slider
    // follows the box's whole-number value, not the double above.
    controls.setPosition(ControlId::滑块条1, textToWholeNumber(controls.content(ControlId::编辑框2)));
}

void onSliderMoved(Controls& controls) {
    controls.setContent(ControlId::编辑框2, std::to_string(controls.position(ControlId::滑块条1)));
}

void onFastestClicked(Controls& controls) { controls.setContent(ControlId::编辑框2, kFastestMilliseconds); }

void onTestClicked(Controls& controls) {
    const bool stopped = controls.period(ControlId::时钟1) == 0;
    controls.setPeriod(ControlId::时钟1, stopped ? kTestPeriodMilliseconds : 0);
}

}  // namespace pelmora
