// The Windows desktop on a real (Wine) screen: the snapshot lines up with
// the window's rectangle, a click lands on exactly the pixel asked for, and
// the wait is never shorter than asked.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/win32/win32_desktop.h"

namespace pelmora {
namespace {

constexpr COLORREF kBackground = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kMark = RGB(0xE0, 0x30, 0x10);
constexpr RECT kMarkArea{5, 7, 6, 8};  // one pixel at window point (5, 7)

LRESULT CALLBACK paintMarkedWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        HBRUSH background = CreateSolidBrush(kBackground);
        HBRUSH mark = CreateSolidBrush(kMark);
        FillRect(dc, &all, background);
        FillRect(dc, &kMarkArea, mark);
        DeleteObject(background);
        DeleteObject(mark);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void pumpMessages(DWORD forMs) {
    const DWORD end = GetTickCount() + forMs;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(5);
    }
}

// A borderless, top-most window, so that its rectangle is exactly what it
// draws. One for all its tests: showing a window takes Wine about two seconds.
class MarkedWindow : public ::testing::Test {
protected:
    static constexpr int kLeft = 211, kTop = 137, kWidth = 64, kHeight = 48;
    static inline HWND window = nullptr;
    std::unique_ptr<Desktop> desktop = makeWin32Desktop();

    static void SetUpTestSuite() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = paintMarkedWindow;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraDesktopTestWindow";
        RegisterClassW(&windowClass);
        window = CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Pelmora desktop test", WS_POPUP | WS_VISIBLE,
                                 kLeft, kTop, kWidth, kHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
        UpdateWindow(window);
        pumpMessages(300);
    }
    static void TearDownTestSuite() {
        if (window) DestroyWindow(window);
        window = nullptr;
    }
    void SetUp() override { ASSERT_NE(window, nullptr); }
};

std::int32_t rgb(std::int32_t colour) { return colour & 0xFFFFFF; }
std::int32_t rgb(COLORREF colour) {
    return static_cast<std::int32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

TEST_F(MarkedWindow, FindsTheWindowByItsUtf8Title) {
    EXPECT_EQ(desktop->findWindow("Pelmora desktop test"), reinterpret_cast<WindowHandle>(window));
    EXPECT_EQ(desktop->findWindow("Pelmora desktop tes"), 0u);
}

TEST_F(MarkedWindow, SnapshotPixelIsTheScreenPointFromTheRectangleCorner) {
    Bitmap capture;
    ASSERT_TRUE(capture.loadFromBytes(desktop->snapshotWindow(reinterpret_cast<WindowHandle>(window))));
    ASSERT_EQ(capture.width(), kWidth);
    ASSERT_EQ(capture.height(), kHeight);
    EXPECT_EQ(rgb(capture.getPixel(5, 7)), rgb(kMark));
    for (auto [x, y] : {std::pair{4, 7}, {6, 7}, {5, 6}, {5, 8}, {0, 0}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_EQ(rgb(capture.getPixel(x, y)), rgb(kBackground)) << x << "," << y;
    }
}

TEST_F(MarkedWindow, RectangleIsTheWindowsOuterRectangle) {
    WindowRect rect;
    ASSERT_TRUE(desktop->windowRect(reinterpret_cast<WindowHandle>(window), rect));
    EXPECT_EQ(rect.left, kLeft);
    EXPECT_EQ(rect.top, kTop);
    EXPECT_EQ(rect.right, kLeft + kWidth);
    EXPECT_EQ(rect.bottom, kTop + kHeight);
}

TEST(Desktop, NoWindowGivesNoSnapshotAndNoRectangle) {
    auto desktop = makeWin32Desktop();
    EXPECT_TRUE(desktop->snapshotWindow(0).empty());
    WindowRect rect{1, 2, 3, 4};
    EXPECT_FALSE(desktop->windowRect(0, rect));
    EXPECT_EQ(rect.left, 1);
}

// Normalised absolute coordinates are easy to get one pixel short (rounding
// to the nearest step lands left of some pixels); every pixel must be hit.
TEST(Desktop, ClickLandsOnEveryPixelExactly) {
    auto desktop = makeWin32Desktop();
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    int misses = 0;
    for (int x = left; x < left + width; ++x) {
        const int y = top + (x - left) * 7 % height;
        // A click outside any window of ours; the pointer's place is the point.
        desktop->click(x, y, 0);
        POINT at;
        GetCursorPos(&at);
        if (at.x != x || at.y != y) {
            if (++misses <= 5) ADD_FAILURE() << "asked " << x << "," << y << ", landed " << at.x << "," << at.y;
        }
    }
    EXPECT_EQ(misses, 0);
}

TEST(Desktop, WaitIsNeverShorterThanAsked) {
    auto desktop = makeWin32Desktop();
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    for (int ms : {1, 10, 10, 10, 25}) {
        QueryPerformanceCounter(&before);
        desktop->wait(ms);
        QueryPerformanceCounter(&after);
        const double waited = static_cast<double>(after.QuadPart - before.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
        EXPECT_GE(waited, ms) << "asked " << ms << " ms";
    }
}

}  // namespace
}  // namespace pelmora
