// Checks the running control window from outside, as its user sees it.
// The script runs the groups in order: StartState first (nothing touched
// yet), then SpeedControls and TestButton, then TimerTick and HotKey, which
// leave the title changed for good.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

#include "window_driver.h"

namespace pelmora::win_test {
namespace {

// Kept apart from the layout table on purpose: this is what the window must
// show, written down a second time.
struct ExpectedControl {
    const char* name;
    const wchar_t* className;
    RECT place;  // left, top, right, bottom in the client area
    const wchar_t* text;
};

const ExpectedControl kExpected[] = {
    {"secondsBox", L"Edit", {8, 12, 64, 32}, L"1"},
    {"secondsLabel", L"Static", {70, 16, 120, 32}, L"秒消一对"},
    {"millisecondsBox", L"Edit", {128, 12, 184, 32}, L"1000"},
    {"millisecondsLabel", L"Static", {192, 16, 256, 32}, L"毫秒消一对"},
    {"speedSlider", L"msctls_trackbar32", {0, 40, 176, 64}, L""},
    {"fastestButton", L"Button", {184, 40, 248, 64}, L"秒杀"},
    {"stopWhenDoneBox", L"Button", {8, 64, 136, 88}, L"一局完自动停止消除"},
    {"makerLink", L"SysLink", {144, 64, 248, 88}, L"<a>访问Vintrel</a>"},
    {"statusLine", L"Static", {16, 96, 248, 112}, L"F4开始停止(要修改速度，请先停止再开始)"},
    {"hotkeyLabel", L"Static", {448, 264, 504, 296}, L""},
    {"captureButton", L"Button", {976, 792, 1088, 832}, L"抓图到文件"},
    {"analyzeButton", L"Button", {976, 840, 1088, 880}, L"分析图块方阵"},
    {"timerTestButton", L"Button", {984, 888, 1080, 920}, L"测试"},
};

const char* const kSpeedControls[] = {"fastestButton", "secondsBox", "millisecondsBox", "speedSlider"};

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

bool equalRects(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

TEST(StartState, WindowIsAtItsPlaceWithItsTitle) {
    RECT outer{};
    GetWindowRect(controlWindow(), &outer);
    EXPECT_TRUE(equalRects(outer, RECT{50, 50, 315, 197})) << describe(outer);
    EXPECT_EQ(textOf(controlWindow()), L"Pelmora");
}

TEST(StartState, EveryControlHasItsPlaceSizeKindAndText) {
    for (const ExpectedControl& expected : kExpected) {
        SCOPED_TRACE(expected.name);
        const HWND handle = control(expected.name);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(className(handle), expected.className);
        const RECT place = clientRectOf(expected.name);
        EXPECT_TRUE(equalRects(place, expected.place)) << describe(place);
        EXPECT_EQ(textOf(handle), expected.text);
        EXPECT_TRUE(IsWindowEnabled(handle));
    }
}

TEST(StartState, HiddenControlsLieOutsideTheClientArea) {
    RECT client{};
    GetClientRect(controlWindow(), &client);
    for (const char* name : {"hotkeyLabel", "captureButton", "analyzeButton", "timerTestButton"}) {
        RECT overlap{};
        const RECT place = clientRectOf(name);
        EXPECT_FALSE(IntersectRect(&overlap, &place, &client)) << name;
    }
    for (const char* name : {"secondsBox", "millisecondsBox", "speedSlider", "fastestButton", "stopWhenDoneBox",
                             "makerLink", "statusLine"}) {
        RECT overlap{};
        const RECT place = clientRectOf(name);
        EXPECT_TRUE(IntersectRect(&overlap, &place, &client) && equalRects(overlap, place)) << name;
    }
}

TEST(StartState, SpeedTextsSliderAndTimerAgree) {
    const HWND slider = control("speedSlider");
    EXPECT_EQ(textOf(control("millisecondsBox")), L"1000");
    EXPECT_EQ(textOf(control("secondsBox")), L"1");
    EXPECT_EQ(sliderPosition(), 1000);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMIN, 0, 0), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 1000);
    EXPECT_EQ(SendMessageW(slider, TBM_GETLINESIZE, 0, 0), 1);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPAGESIZE, 0, 0), 100);
    EXPECT_FALSE(isChecked("stopWhenDoneBox"));
    EXPECT_EQ(timerPeriod(), 0);
}

TEST(StartState, F4IsTakenByTheWindow) {
    // A second registration of the same key fails while Pelmora holds it.
    const int probe = 0x3FFF;
    const BOOL registered = RegisterHotKey(nullptr, probe, 0, VK_F4);
    const DWORD error = GetLastError();
    if (registered) UnregisterHotKey(nullptr, probe);
    EXPECT_FALSE(registered);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));
}

// Every speed case starts from the start speed and a stopped timer.
class SpeedControls : public ::testing::Test {
protected:
    void SetUp() override {
        type("millisecondsBox", L"1000");
        if (timerPeriod() != 0) click("timerTestButton");
        ASSERT_EQ(sliderPosition(), 1000);
        ASSERT_EQ(timerPeriod(), 0);
    }

    void expectSpeed(const std::wstring& milliseconds, const std::wstring& seconds, std::int32_t slider) {
        EXPECT_EQ(textOf(control("millisecondsBox")), milliseconds);
        EXPECT_EQ(textOf(control("secondsBox")), seconds);
        EXPECT_EQ(sliderPosition(), slider);
    }
};

TEST_F(SpeedControls, FastestButtonGivesOneMillisecond) {
    click("fastestButton");
    expectSpeed(L"1", L"0.001", 1);
}

TEST_F(SpeedControls, SliderDraggedTo250) {
    moveSliderTo(250);
    expectSpeed(L"250", L"0.25", 250);
}

TEST_F(SpeedControls, SliderKeysStepByOneAndByAPage) {
    pressKeyOnSlider(VK_LEFT);
    expectSpeed(L"999", L"0.999", 999);
    pressKeyOnSlider(VK_PRIOR);
    expectSpeed(L"899", L"0.899", 899);
}

struct TypedCase {
    const wchar_t* typed;
    const wchar_t* seconds;
    std::int32_t slider;
};

// One sequence: a text that is no speed empties the seconds box and leaves
// the slider where the last speed put it.
TEST_F(SpeedControls, TypedMillisecondsMoveTheOthers) {
    const TypedCase cases[] = {
        {L"250", L"0.25", 250},
        {L"5000", L"5", 1000},  // above the range: the slider shows its end, the box keeps the text
        {L"", L"", 1000},
        {L"abc", L"", 1000},
        {L"0.5", L"", 1000},
        {L"12.7", L"", 1000},
        {L"\uFF11\uFF12", L"0.012", 12},  // full-width digits, as a Chinese input method types them
        {L"60001", L"", 12},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << std::string(c.typed, c.typed + wcslen(c.typed)) << '"');
        type("millisecondsBox", c.typed);
        expectSpeed(c.typed, c.seconds, c.slider);
    }
}

struct TypedSecondsCase {
    const wchar_t* typed;
    const wchar_t* milliseconds;
    std::int32_t slider;
};

TEST_F(SpeedControls, TypedSecondsMoveTheOthers) {
    const TypedSecondsCase cases[] = {
        {L"0.05", L"50", 50},  {L"1.5", L"1500", 1000},
        {L"0.050", L"50", 50},  // the seconds box keeps its text: nothing is written back
        {L"abc", L"", 50},     {L"\uFF10\uFF0E\uFF12", L"200", 200},  // full-width "0.2"
        {L"0.0004", L"", 200},
    };
    for (const TypedSecondsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << std::string(c.typed, c.typed + wcslen(c.typed)) << '"');
        type("secondsBox", c.typed);
        expectSpeed(c.milliseconds, c.typed, c.slider);
    }
}

// Key by key, as a player types: each key changes the milliseconds box, whose
// event must not rewrite the seconds box under the caret ("0." into "0",
// "0.050" into "0.05").
TEST_F(SpeedControls, TypingSecondsKeyByKeyKeepsTheTextAndTheCaret) {
    typeKeys("secondsBox", L"0.050");
    expectSpeed(L"50", L"0.050", 50);
    EXPECT_EQ(caretOf("secondsBox"), 5);
}

TEST_F(SpeedControls, ScrollingThatDoesNotMoveTheSliderKeepsTheTypedValue) {
    type("millisecondsBox", L"5000");
    const HWND slider = control("speedSlider");
    SendMessageW(controlWindow(), WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(slider));
    expectSpeed(L"5000", L"5", 1000);
}

TEST_F(SpeedControls, CheckBoxTicksWithoutOtherEffect) {
    click("stopWhenDoneBox");
    EXPECT_TRUE(isChecked("stopWhenDoneBox"));
    click("stopWhenDoneBox");
    EXPECT_FALSE(isChecked("stopWhenDoneBox"));
    expectSpeed(L"1000", L"1", 1000);
    EXPECT_EQ(timerPeriod(), 0);
    EXPECT_EQ(textOf(controlWindow()), L"Pelmora");
}

TEST_F(SpeedControls, CaptureAndAnalysisButtonsLeaveTheWindowAsItWas) {
    click("captureButton");
    click("analyzeButton");
    expectSpeed(L"1000", L"1", 1000);
    EXPECT_EQ(timerPeriod(), 0);
    EXPECT_EQ(textOf(controlWindow()), L"Pelmora");
}

TEST(TestButton, TwoClicksToggleThePeriodAndNothingElse) {
    ASSERT_EQ(timerPeriod(), 0);
    click("timerTestButton");
    EXPECT_EQ(timerPeriod(), 1000);
    click("timerTestButton");
    EXPECT_EQ(timerPeriod(), 0);
    EXPECT_EQ(textOf(controlWindow()), L"Pelmora");
    for (const char* name : kSpeedControls) EXPECT_TRUE(isEnabled(name)) << name;
}

// The timer really ticks: with no board and stopWhenDoneBox ticked, the first
// tick's solver step finds no pair, looks at the desktop again, finds no game
// there and stops the tool by itself.
TEST(TimerTick, TickRunsTheSolverStepWhichStopsWhenNoPairIsLeft) {
    ASSERT_EQ(textOf(controlWindow()), L"Pelmora");
    if (!isChecked("stopWhenDoneBox")) click("stopWhenDoneBox");
    click("timerTestButton");
    ASSERT_EQ(timerPeriod(), 1000);
    const std::wstring stopped = L"已经停止自动点击";
    EXPECT_TRUE(waitFor([&] { return textOf(controlWindow()) == stopped; }, 15000));
    EXPECT_EQ(timerPeriod(), 0);
    for (const char* name : kSpeedControls) EXPECT_TRUE(isEnabled(name)) << name;
}

// F4 pressed anywhere reaches the window's hot key, whose feedback runs the
// start/stop handler with the registered identifier. With no game open the
// start is refused, and the status line says why; the speed controls stay
// usable and the next F4 tries again.
TEST(HotKey, F4WithoutTheGameSaysSoAndStaysStopped) {
    if (isChecked("stopWhenDoneBox")) click("stopWhenDoneBox");
    type("millisecondsBox", L"1000");
    ASSERT_EQ(timerPeriod(), 0);
    const std::wstring noGame = L"找不到游戏窗口，请先打开游戏再按F4";

    for (int press = 0; press < 2; ++press) {
        pressF4();
        EXPECT_TRUE(waitFor([&] { return textOf(control("statusLine")) == noGame; }, 10000)) << "press " << press;
        EXPECT_EQ(timerPeriod(), 0);
        EXPECT_NE(textOf(controlWindow()), L"已经开始自动点击");
        for (const char* name : kSpeedControls) EXPECT_TRUE(isEnabled(name)) << name;
        type("statusLine", L"");
    }
}

}  // namespace
}  // namespace pelmora::win_test
