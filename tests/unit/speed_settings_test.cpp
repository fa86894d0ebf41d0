#include "ui/speed_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "ui/control_layout.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeControls;

// The fake window with millisecondsBox's content-changed event bound as the real
// window binds it, so that the handlers' chain runs as it would there.
class SpeedSettings : public ::testing::Test {
protected:
    SpeedSettings() { controls.onContentChanged = [this] { onMillisecondsChanged(controls); }; }

    void type(std::string_view text) { controls.setContent(ControlId::millisecondsBox, text); }
    std::string seconds() { return controls.contents[ControlId::secondsBox]; }
    std::string milliseconds() { return controls.contents[ControlId::millisecondsBox]; }
    std::int32_t slider() { return controls.positions[ControlId::speedSlider]; }

    EventLog log;
    FakeControls controls{log};
};

struct TypedCase {
    std::string typed;
    std::string seconds;
    std::int32_t slider;  // the position written; the real slider clamps it to 1..1000
};

TEST_F(SpeedSettings, TypedMillisecondsShowAsSecondsAndMoveTheSlider) {
    const TypedCase cases[] = {
        {"1", "0.001", 1},
        {"250", "0.25", 250},
        {"1000", "1", 1000},
        {"5000", "5", 5000},
        {"", "0", 0},
        {"abc", "0", 0},
        {"12.7", "0.0127", 12},  // the slider takes the whole number of the text
        {"-3", "-0.003", -3},
    };
    for (const auto& c : cases) {
        type(c.typed);
        EXPECT_EQ(seconds(), c.seconds) << '"' << c.typed << '"';
        EXPECT_EQ(slider(), c.slider) << '"' << c.typed << '"';
        EXPECT_EQ(milliseconds(), c.typed) << "the typed text stays in the box";
    }
}

TEST_F(SpeedSettings, SliderWritesOnlyTheMillisecondsBoxAndTheChainEnds) {
    controls.positions[ControlId::speedSlider] = 250;
    onSliderMoved(controls);
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "content millisecondsBox 250",
                              "content secondsBox 0.25",
                              "position speedSlider 250",
                          }));
}

TEST_F(SpeedSettings, FastestButtonSetsOneMillisecond) {
    onFastestClicked(controls);
    EXPECT_EQ(milliseconds(), "1");
    EXPECT_EQ(seconds(), "0.001");
    EXPECT_EQ(slider(), 1);
}

TEST_F(SpeedSettings, StartTextsAreAlreadyInStep) {
    // Whether or not the window raises content-changed while it fills in the
    // start texts, doing so must change nothing.
    const auto box1 = findControlLayout("secondsBox");
    const auto box2 = findControlLayout("millisecondsBox");
    ASSERT_TRUE(box1 && box2);
    controls.contents[ControlId::secondsBox] = std::string(box1->startText);
    controls.positions[ControlId::speedSlider] = kSpeedSlider.start;
    type(box2->startText);
    EXPECT_EQ(seconds(), box1->startText);
    EXPECT_EQ(slider(), kSpeedSlider.start);
}

TEST_F(SpeedSettings, TestButtonTogglesOnlyThePeriod) {
    onTestClicked(controls);
    onTestClicked(controls);
    EXPECT_EQ(log.events, (std::vector<std::string>{"period clickTimer 1000", "period clickTimer 0"}));
    EXPECT_EQ(controls.windowTitle, "Pelmora");
}

TEST_F(SpeedSettings, TestButtonStopsATimerRunningAtAnyPeriod) {
    controls.periods[ControlId::clickTimer] = 40;  // started by F4 with "40" in the box
    onTestClicked(controls);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
}

}  // namespace
}  // namespace pelmora
