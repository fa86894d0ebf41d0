#include "ui/hotkey.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 77;
constexpr std::int32_t kHotkey = 5;
constexpr std::int32_t kOtherId = 6;
const WindowRect kGameRect{100, 80, 900, 680};

const std::vector<std::string> kCaptureEvents = {std::string("find ") + kGameTitle, "snapshot 77"};
const std::vector<std::string> kEnableEvents = {"enable fastestButton", "enable secondsBox", "enable millisecondsBox", "enable speedSlider"};
const std::vector<std::string> kDisableEvents = {"disable fastestButton", "disable secondsBox", "disable millisecondsBox",
                                                 "disable speedSlider"};

std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class HotkeyTest : public ::testing::Test {
protected:
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    ProgramState state;

    HotkeyTest() {
        state.hotkeyId = kHotkey;
        desktop.windows[kGameTitle] = kGame;
        desktop.rects[kGame] = kGameRect;
    }

    void press(std::int32_t id = kHotkey) { onHotkey(state, desktop, controls, id, 0); }
    bool anySpeedControlDisabled() {
        for (ControlId c : {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider}) {
            if (controls.disabled(c)) return true;
        }
        return false;
    }
};

TEST_F(HotkeyTest, StartCapturesThenTakesRectPeriodDisablesAndTitleInThatOrder) {
    press();
    EXPECT_EQ(log.events, join({kCaptureEvents, {"rect 77", "period clickTimer 1000"}, kDisableEvents,
                                {"title 已经开始自动点击"}}));
    EXPECT_EQ(state.gameWindowRect.left, 100);
    EXPECT_EQ(state.gameWindowRect.top, 80);
    EXPECT_EQ(state.gameWindowRect.right, 900);
    EXPECT_EQ(state.gameWindowRect.bottom, 680);
}

TEST_F(HotkeyTest, StopCapturesThenEnablesTitlesAndZeroesThePeriodLast) {
    press();
    log.events.clear();
    press();
    EXPECT_EQ(log.events, join({kCaptureEvents, kEnableEvents, {"title 已经停止自动点击", "period clickTimer 0"}}));
    EXPECT_FALSE(anySpeedControlDisabled());
}

TEST_F(HotkeyTest, AnotherIdentifierOnlyCapturesAndAnalyses) {
    press(kOtherId);
    EXPECT_EQ(log.events, kCaptureEvents);
    EXPECT_EQ(controls.windowTitle, "Pelmora");
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
}

TEST_F(HotkeyTest, ClicksKeepTheRectangleOfTheStartUntilTheNextStart) {
    press();
    desktop.rects[kGame] = WindowRect{300, 200, 1100, 800};
    press(kOtherId);  // a capture alone does not move the clicks
    EXPECT_EQ(state.gameWindowRect.left, 100);
    press();  // stop
    EXPECT_EQ(state.gameWindowRect.left, 100);
    press();  // start again
    EXPECT_EQ(state.gameWindowRect.left, 300);
    EXPECT_EQ(state.gameWindowRect.top, 200);
}

TEST_F(HotkeyTest, StartWithoutAGameWindowStillStartsWithTheOldRectangle) {
    desktop.windows.clear();
    state.gameWindowRect = WindowRect{1, 2, 3, 4};
    press();
    EXPECT_EQ(state.gameWindow, 0u);
    EXPECT_EQ(state.gameWindowRect.left, 1);
    EXPECT_EQ(state.gameWindowRect.top, 2);
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 1000);
    EXPECT_EQ(controls.windowTitle, "已经开始自动点击");
}

// The speed box's text becomes the period as a whole number; a period at or
// below 0 leaves the timer stopped while the rest of the start still runs.
TEST_F(HotkeyTest, PeriodIsTheWholeNumberOfTheMillisecondsBox) {
    struct Case {
        const char* text;
        std::int32_t period;
    };
    for (const Case& c : {Case{"1000", 1000}, Case{"1", 1}, Case{"250", 250}, Case{"0", 0}, Case{"", 0},
                          Case{"abc", 0}, Case{"-5", -5}, Case{"12.7", 12}}) {
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        caseControls.contents[ControlId::millisecondsBox] = c.text;
        onHotkey(state, caseDesktop, caseControls, kHotkey, 0);
        EXPECT_EQ(caseControls.periods[ControlId::clickTimer], c.period) << '"' << c.text << '"';
        EXPECT_EQ(caseControls.windowTitle, "已经开始自动点击") << '"' << c.text << '"';
        EXPECT_TRUE(caseControls.disabledFlags[ControlId::speedSlider]) << '"' << c.text << '"';
    }
}

TEST_F(HotkeyTest, StartedWithPeriodZeroEveryPressStartsAgain) {
    controls.contents[ControlId::millisecondsBox] = "0";
    press();
    log.events.clear();
    press();
    EXPECT_EQ(log.events, join({kCaptureEvents, {"rect 77", "period clickTimer 0"}, kDisableEvents,
                                {"title 已经开始自动点击"}}));
    EXPECT_TRUE(anySpeedControlDisabled());
}

TEST_F(HotkeyTest, TimerRunningWithoutAStartIsStopped) {
    controls.periods[ControlId::clickTimer] = 1000;  // as the hidden test button leaves it
    press();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(controls.windowTitle, "已经停止自动点击");
    EXPECT_EQ(log.events, join({kCaptureEvents, kEnableEvents, {"title 已经停止自动点击", "period clickTimer 0"}}));
}

TEST_F(HotkeyTest, SpeedIsReadOnlyWhenStarting) {
    press();
    controls.contents[ControlId::millisecondsBox] = "5";
    press();  // stop: the new text is not read
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    press();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 5);
}

}  // namespace
}  // namespace pelmora
