#include "ui/speed_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "ui/control_layout.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeControls;

// The fake window with both boxes' content-changed events bound as the real
// window binds them, so that the handlers' chain runs as it would there.
class SpeedSettings : public ::testing::Test {
protected:
    SpeedSettings() {
        controls.onContentChanged = [this] { onMillisecondsChanged(controls); };
        controls.onSecondsChanged = [this] { onSecondsChanged(controls); };
    }

    void type(std::string_view text) { controls.setContent(ControlId::millisecondsBox, text); }
    void typeSeconds(std::string_view text) { controls.setContent(ControlId::secondsBox, text); }
    std::vector<std::string> writesTo(ControlId box) const {
        std::vector<std::string> writes;
        const std::string prefix = std::string("content ") + controlName(box) + " ";
        for (const std::string& event : log.events) {
            if (event.starts_with(prefix)) writes.push_back(event.substr(prefix.size()));
        }
        return writes;
    }
    std::string seconds() { return controls.contents[ControlId::secondsBox]; }
    std::string milliseconds() { return controls.contents[ControlId::millisecondsBox]; }
    std::int32_t slider() { return controls.positions[ControlId::speedSlider]; }

    EventLog log;
    FakeControls controls{log};
};

struct TypedCase {
    std::string typed;
    std::string other;    // what the other box then shows
    std::int32_t slider;  // the position written; the real slider clamps it to 1..1000
};

// One sequence: a text that is no speed empties the other box and leaves the
// slider where the last speed put it.
TEST_F(SpeedSettings, TypedMillisecondsShowAsSecondsAndMoveTheSlider) {
    const TypedCase cases[] = {
        {"1", "0.001", 1},
        {"250", "0.25", 250},
        {"1000", "1", 1000},
        {"5000", "5", 5000},
        {"", "", 5000},
        {"abc", "", 5000},
        {"12.7", "", 5000},
        {"-3", "", 5000},
        {"1e3", "", 5000},
        {"60001", "", 5000},
        {"\xEF\xBC\x91\xEF\xBC\x92", "0.012", 12},  // full-width "12"
        {" 40 ", "0.04", 40},
    };
    for (const auto& c : cases) {
        type(c.typed);
        EXPECT_EQ(seconds(), c.other) << '"' << c.typed << '"';
        EXPECT_EQ(slider(), c.slider) << '"' << c.typed << '"';
        EXPECT_EQ(milliseconds(), c.typed) << "the typed text stays in the box";
    }
}

TEST_F(SpeedSettings, TypedSecondsShowAsMillisecondsAndMoveTheSlider) {
    const TypedCase cases[] = {
        {"0.05", "50", 50},
        {"1.5", "1500", 1500},
        {"0.0504", "50", 50},                                  // rounded to whole milliseconds
        {"\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x92", "200", 200},  // full-width "0.2"
        {"0.0004", "", 200},                                   // rounds to 0 ms: no speed
        {"61", "", 200},                                       // over a minute
        {"abc", "", 200},
        {"", "", 200},
        {"60", "60000", 60000},
    };
    for (const auto& c : cases) {
        typeSeconds(c.typed);
        EXPECT_EQ(milliseconds(), c.other) << '"' << c.typed << '"';
        EXPECT_EQ(slider(), c.slider) << '"' << c.typed << '"';
        EXPECT_EQ(seconds(), c.typed) << "the typed text stays in the box";
    }
}

// The program's write into the other box raises that box's event; its
// handler must find the two agreeing and leave the typed box alone, or every
// keystroke would be rewritten under the caret ("0.050" into "0.05", "1.0"
// into "1", "007" into "7").
TEST_F(SpeedSettings, TheOtherBoxsEventNeverWritesBackIntoTheTypedBox) {
    for (const char* typed : {"0.050", "1.0", "2.", ".5", "0.0504", "\xEF\xBC\x90\xEF\xBC\x8E\xEF\xBC\x95"}) {
        log.events.clear();
        typeSeconds(typed);
        EXPECT_EQ(writesTo(ControlId::secondsBox), std::vector<std::string>{typed}) << typed;
        EXPECT_EQ(writesTo(ControlId::millisecondsBox).size(), 1u) << typed;
    }
    for (const char* typed : {"007", " 40", "\xEF\xBC\x95", "1e3", ""}) {
        log.events.clear();
        type(typed);
        EXPECT_EQ(writesTo(ControlId::millisecondsBox), std::vector<std::string>{typed}) << typed;
        EXPECT_LE(writesTo(ControlId::secondsBox).size(), 1u) << typed;
    }
}

TEST_F(SpeedSettings, BoxesThatAlreadyAgreeWriteNothing) {
    controls.contents[ControlId::secondsBox] = "0.25";
    type("250");
    EXPECT_EQ(writesTo(ControlId::secondsBox), std::vector<std::string>{});
    controls.contents[ControlId::millisecondsBox] = "1500";
    typeSeconds("1.50");
    EXPECT_EQ(writesTo(ControlId::millisecondsBox), std::vector<std::string>{"250"});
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

// "速度无效…" stays only while the box holds no speed: whichever control
// makes it a speed again brings the hint back at once, and no other status
// is touched by typing.
TEST_F(SpeedSettings, RefusedSpeedMessageGoesOnceTheBoxHoldsASpeed) {
    const std::string refused = statusText(Status::SpeedNotValid);
    const std::string hint = statusText(Status::PressToStart);
    const std::function<void()> makeValid[] = {
        [&] { type("\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93"); },
        [&] { typeSeconds("0.05"); },
        [&] {
            controls.positions[ControlId::speedSlider] = 300;
            onSliderMoved(controls);
        },
        [&] { onFastestClicked(controls); },
    };
    for (std::size_t i = 0; i < std::size(makeValid); ++i) {
        SCOPED_TRACE(i);
        type("0");
        controls.showStatus(Status::SpeedNotValid);
        for (const char* stillBad : {"", "1e3", "60001", "\xEF\xBC\x90"}) {
            type(stillBad);
            EXPECT_EQ(controls.contents[ControlId::statusLine], refused) << stillBad;
        }
        makeValid[i]();
        EXPECT_EQ(controls.contents[ControlId::statusLine], hint);
    }

    const std::string covered = statusText(Status::CoveredWhileClicking);
    controls.contents[ControlId::statusLine] = covered;
    type("250");
    EXPECT_EQ(controls.contents[ControlId::statusLine], covered);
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
