// The run-time look-ups and their Windows 7 fallbacks. Wine 8, like Windows
// 10, has every late-bound function, so the seam is what makes the fallbacks
// run here.
#include "win32/late_bound.h"

#include <gtest/gtest.h>

namespace pelmora::late_bound {
namespace {

class PretendOldWindows : public ::testing::Test {
protected:
    void SetUp() override { SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", L"1"); }
    void TearDown() override { SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", nullptr); }
};

HWND desktopWindow() { return GetDesktopWindow(); }

TEST(LateBound, NewSystemHasThePerWindowDpiFunctions) {
    ASSERT_FALSE(pretendingOldWindows());
    EXPECT_TRUE(knowsPerWindowDpi());
    EXPECT_NE(windowDpiAwarenessContext(desktopWindow()), nullptr);
    const auto monitorDpi = effectiveMonitorDpi(MonitorFromWindow(desktopWindow(), MONITOR_DEFAULTTOPRIMARY));
    ASSERT_TRUE(monitorDpi.has_value());
    EXPECT_GE(*monitorDpi, 96u);
}

TEST(LateBound, SeamIsOnlyTheValueOne) {
    for (const wchar_t* value : {L"0", L"", L"11", L"yes"}) {
        SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", value);
        EXPECT_FALSE(pretendingOldWindows()) << static_cast<int>(value[0]);
    }
    SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", L"1");
    EXPECT_TRUE(pretendingOldWindows());
    SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", nullptr);
}

TEST_F(PretendOldWindows, EveryLateBoundFunctionReportsMissing) {
    const HWND window = desktopWindow();
    EXPECT_FALSE(knowsPerWindowDpi());
    EXPECT_EQ(windowDpiAwarenessContext(window), nullptr);
    EXPECT_FALSE(dpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT_UNAWARE, DPI_AWARENESS_CONTEXT_UNAWARE));
    EXPECT_EQ(setThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_UNAWARE), nullptr);
    EXPECT_FALSE(effectiveMonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)).has_value());
}

TEST_F(PretendOldWindows, WindowDpiFallsBackToTheSystemDpi) { EXPECT_EQ(dpiForWindow(desktopWindow()), systemDpi()); }

struct FrameStyle {
    const char* name;
    DWORD style;
    DWORD extendedStyle;
};

const FrameStyle kFrameStyles[] = {
    {"control window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0},
    {"resizable", WS_OVERLAPPEDWINDOW, 0},
    {"tool window", WS_OVERLAPPED | WS_CAPTION, WS_EX_TOOLWINDOW},
    {"borderless popup", WS_POPUP, 0},
    {"sunken popup", WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE},
};

// At the system DPI the scaled AdjustWindowRectEx frame is exactly what the
// real AdjustWindowRectExForDpi gives.
TEST(LateBound, FallbackFrameAtTheSystemDpiIsTheRealOne) {
    const UINT dpi = systemDpi();
    for (const FrameStyle& c : kFrameStyles) {
        SCOPED_TRACE(c.name);
        RECT real{10, 20, 110, 220};
        ASSERT_TRUE(adjustWindowRectExForDpi(real, c.style, false, c.extendedStyle, dpi));
        SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", L"1");
        RECT fallback{10, 20, 110, 220};
        const bool adjusted = adjustWindowRectExForDpi(fallback, c.style, false, c.extendedStyle, dpi);
        SetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", nullptr);
        ASSERT_TRUE(adjusted);
        EXPECT_EQ(fallback.left, real.left);
        EXPECT_EQ(fallback.top, real.top);
        EXPECT_EQ(fallback.right, real.right);
        EXPECT_EQ(fallback.bottom, real.bottom);
    }
}

// At another DPI there is nothing true to compare with here: Wine scales the
// caption but not the borders, while Windows scales both. The scaling itself
// is checked on its own below.
struct ScaleCase {
    RECT frame;
    UINT fromDpi;
    UINT toDpi;
    RECT grown;  // of {100, 100, 300, 200}
};

TEST(LateBound, FrameScalesFromOneDpiToAnother) {
    const ScaleCase cases[] = {
        {{-8, -31, 8, 8}, 96, 96, {92, 69, 308, 208}},
        {{-8, -31, 8, 8}, 96, 144, {88, 53, 312, 212}},  // -46.5 rounds away from zero
        {{-10, -39, 10, 10}, 120, 96, {92, 69, 308, 208}},
        {{-3, -26, 3, 3}, 96, 192, {94, 48, 306, 206}},
        {{0, 0, 0, 0}, 96, 144, {100, 100, 300, 200}},  // a borderless popup has no frame to scale
        {{-8, -31, 8, 8}, 0, 144, {92, 69, 308, 208}},  // no known DPI: left as measured
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.top << " from " << c.fromDpi << " to " << c.toDpi);
        RECT rect{100, 100, 300, 200};
        addScaledFrame(rect, c.frame, c.fromDpi, c.toDpi);
        EXPECT_EQ(rect.left, c.grown.left);
        EXPECT_EQ(rect.top, c.grown.top);
        EXPECT_EQ(rect.right, c.grown.right);
        EXPECT_EQ(rect.bottom, c.grown.bottom);
    }
}

}  // namespace
}  // namespace pelmora::late_bound
