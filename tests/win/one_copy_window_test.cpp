// A second start of pelmora.exe while one runs (one_copy_test.sh): the
// second brings the first one's window forward and ends; only one control
// window is ever there.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "window_driver.h"

namespace pelmora::win_test {
namespace {

BOOL CALLBACK countControlWindows(HWND window, LPARAM count) {
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (std::wstring(className) == L"PelmoraControlWindow") ++*reinterpret_cast<int*>(count);
    return TRUE;
}

TEST(OneCopy, OnlyOneControlWindowExists) {
    int count = 0;
    EnumWindows(countControlWindows, reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 1);
}

TEST(OneCopy, TheRunningWindowIsRestoredAndInFront) {
    EXPECT_FALSE(IsIconic(controlWindow())) << "still minimised";
    EXPECT_TRUE(IsWindowVisible(controlWindow()));
    EXPECT_EQ(GetForegroundWindow(), controlWindow());
}

// The first copy kept F4 for itself: no hook, no "taken" in the status line.
TEST(OneCopy, TheRunningWindowKeepsF4) {
    EXPECT_EQ(textOf(control("statusLine")), L"F4开始停止(要修改速度，请先停止再开始)");
    EXPECT_FALSE(RegisterHotKey(nullptr, 0x2001, 0, VK_F4)) << "F4 was free";
    UnregisterHotKey(nullptr, 0x2001);
}

}  // namespace
}  // namespace pelmora::win_test
