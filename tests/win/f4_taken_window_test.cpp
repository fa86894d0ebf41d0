// pelmora.exe as its restart starts it, with F4 held by another program
// (field_cases_test.sh): the speed comes from the command line, and F4
// comes through the keyboard hook, which the status line tells.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "window_driver.h"

namespace pelmora::win_test {
namespace {

const std::wstring kHookedText = L"F4被其他程序占用，已改用键盘钩子";

TEST(StartedWithF4Taken, SpeedFromTheCommandLineIsInEveryBox) {
    EXPECT_EQ(textOf(control("millisecondsBox")), L"250");
    EXPECT_EQ(textOf(control("secondsBox")), L"0.25");
    EXPECT_EQ(sliderPosition(), 250);
}

TEST(StartedWithF4Taken, StatusLineSaysF4ComesThroughTheHook) { EXPECT_EQ(textOf(control("statusLine")), kHookedText); }

// Whatever F4 then does with no game to play (start, or refuse to), the
// window shows it: its title or its status line changes.
TEST(StartedWithF4Taken, F4StillReachesTheWindow) {
    const std::wstring title = textOf(controlWindow());
    ASSERT_EQ(textOf(control("statusLine")), kHookedText);
    pressF4();
    EXPECT_TRUE(waitFor(
        [&] { return textOf(controlWindow()) != title || textOf(control("statusLine")) != kHookedText; }, 10000))
        << "title and status line stayed as they were";
}

}  // namespace
}  // namespace pelmora::win_test
