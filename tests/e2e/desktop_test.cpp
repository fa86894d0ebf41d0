// The Windows desktop on a real (Wine) screen: the snapshot lines up with
// the window's rectangle, a click lands on exactly the pixel asked for, and
// the wait is never shorter than asked.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "win32/win32_desktop.h"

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
    std::unique_ptr<Win32Desktop> desktop = makeWin32Desktop();

    static void SetUpTestSuite() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = paintMarkedWindow;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraDesktopTestWindow";
        RegisterClassW(&windowClass);
        window =
            CreateWindowExW(WS_EX_TOPMOST, windowClass.lpszClassName, L"Pelmora desktop test", WS_POPUP | WS_VISIBLE,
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

TEST_F(MarkedWindow, CapturedPixelIsTheScreenPointFromTheRectangleCorner) {
    CapturedArea area;
    ASSERT_TRUE(desktop->captureArea(reinterpret_cast<WindowHandle>(window), CaptureSource::ScreenCopy,
                                     WindowRect{2, 3, kWidth, kHeight}, area));
    ASSERT_EQ(area.width, kWidth - 2);
    ASSERT_EQ(area.height, kHeight - 3);
    auto at = [&](int x, int y) {
        return static_cast<std::int32_t>(area.pixels[(y - area.top) * area.stride + (x - area.left)]);
    };
    EXPECT_EQ(rgb(at(5, 7)), rgb(kMark));
    for (auto [x, y] : {std::pair{4, 7}, {6, 7}, {5, 6}, {5, 8}, {2, 3}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_EQ(rgb(at(x, y)), rgb(kBackground)) << x << "," << y;
    }
}

TEST_F(MarkedWindow, ViewGivesTheOuterRectangleAndTheState) {
    const WindowView view = desktop->viewWindow(reinterpret_cast<WindowHandle>(window));
    EXPECT_TRUE(view.exists);
    EXPECT_TRUE(view.visible);
    EXPECT_FALSE(view.minimized);
    EXPECT_EQ(view.rect.left, kLeft);
    EXPECT_EQ(view.rect.top, kTop);
    EXPECT_EQ(view.rect.right, kLeft + kWidth);
    EXPECT_EQ(view.rect.bottom, kTop + kHeight);
}

TEST_F(MarkedWindow, KnowsWhatLiesUnderAPointAndWhatLiesOverTheWindow) {
    const auto handle = reinterpret_cast<WindowHandle>(window);
    EXPECT_EQ(desktop->topLevelWindowAt(kLeft + 10, kTop + 10), handle);
    const WindowRect inside{kLeft + 1, kTop + 1, kLeft + kWidth - 1, kTop + kHeight - 1};
    EXPECT_TRUE(desktop->windowsOver(handle, inside).empty());
    EXPECT_TRUE(desktop->onScreen(inside));
    EXPECT_FALSE(desktop->onScreen(WindowRect{-50, 10, 20, 40}));

    // Another top-most window over half of it, shown after it: on top.
    HWND cover = CreateWindowExW(WS_EX_TOPMOST, L"PelmoraDesktopTestWindow", L"cover", WS_POPUP | WS_VISIBLE,
                                 kLeft + 20, kTop, 100, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    pumpMessages(300);
    const auto covers = desktop->windowsOver(handle, inside);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0].window, reinterpret_cast<WindowHandle>(cover));
    EXPECT_FALSE(covers[0].ours);
    EXPECT_EQ(desktop->topLevelWindowAt(kLeft + 30, kTop + 10), reinterpret_cast<WindowHandle>(cover));
    EXPECT_EQ(desktop->topLevelWindowAt(kLeft + 10, kTop + 10), handle);
    // Our own window steps aside instead of counting as a cover for good,
    // and only once the screen shows the window beneath where it stood: the
    // cover's own mark, at window point (25, 7), is gone from the next capture.
    desktop->setOwnWindow(cover);
    EXPECT_TRUE(desktop->windowsOver(handle, inside)[0].ours);
    CapturedArea area;
    ASSERT_TRUE(desktop->captureArea(handle, CaptureSource::ScreenCopy, WindowRect{0, 0, kWidth, kHeight}, area));
    ASSERT_EQ(rgb(static_cast<std::int32_t>(area.pixels[7 * area.stride + 25])), rgb(kMark));
    EXPECT_TRUE(desktop->moveOwnWindowOff(inside));
    ASSERT_TRUE(desktop->captureArea(handle, CaptureSource::ScreenCopy, WindowRect{0, 0, kWidth, kHeight}, area));
    EXPECT_EQ(rgb(static_cast<std::int32_t>(area.pixels[7 * area.stride + 25])), rgb(kBackground));
    pumpMessages(100);
    EXPECT_TRUE(desktop->windowsOver(handle, inside).empty());
    DestroyWindow(cover);
    pumpMessages(100);
}

TEST(Desktop, NoWindowGivesNoViewAndNoCapture) {
    auto desktop = makeWin32Desktop();
    EXPECT_FALSE(desktop->viewWindow(0).exists);
    CapturedArea area;
    EXPECT_FALSE(desktop->captureArea(0, CaptureSource::ScreenCopy, WindowRect{0, 0, 10, 10}, area));
    EXPECT_EQ(area.pixels, nullptr);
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
        EXPECT_TRUE(desktop->click(x, y, 0));
        POINT at;
        GetCursorPos(&at);
        if (at.x != x || at.y != y) {
            if (++misses <= 5) ADD_FAILURE() << "asked " << x << "," << y << ", landed " << at.x << "," << at.y;
        }
    }
    EXPECT_EQ(misses, 0);
}

// The presses each test window received, by window.
std::map<HWND, int> gPresses;

LRESULT CALLBACK countPresses(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN) ++gPresses[window];
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND plainTopWindow(const wchar_t* title, int left, int top, int width, int height) {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = countPresses;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraGuardTestWindow";
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered) return nullptr;
    return CreateWindowExW(WS_EX_TOPMOST, L"PelmoraGuardTestWindow", title, WS_POPUP | WS_VISIBLE, left, top, width,
                           height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A window that comes over the game between the check before a click and
// its delivery must not receive it: the click goes to the game or nowhere.
// Here the desktop is asked to click straight on such a window.
TEST(Desktop, AClickGoesToTheGameOrNowhere) {
    HWND game = plainTopWindow(L"Pelmora guard test game", 300, 300, 200, 100);
    HWND own = plainTopWindow(L"Pelmora guard test own", 700, 700, 50, 50);
    ASSERT_TRUE(game && own);
    pumpMessages(300);
    auto desktop = makeWin32Desktop();
    desktop->setOwnWindow(own);
    ASSERT_EQ(desktop->findWindow("Pelmora guard test game"), reinterpret_cast<WindowHandle>(game));
    HWND popUp = plainTopWindow(L"Pelmora guard test pop-up", 400, 300, 100, 100);  // the game's right half
    ASSERT_TRUE(popUp);
    pumpMessages(300);
    gPresses.clear();

    EXPECT_TRUE(desktop->click(350, 350, 0));
    pumpMessages(200);
    EXPECT_EQ(gPresses[game], 1) << "the game's own point";
    EXPECT_EQ(desktop->droppedClicks(), 0);

    EXPECT_TRUE(desktop->click(450, 350, 0));
    pumpMessages(200);
    EXPECT_EQ(gPresses[popUp], 0) << "the pop-up over the point";
    EXPECT_EQ(gPresses[game], 1);
    EXPECT_EQ(desktop->droppedClicks(), 1);

    DestroyWindow(popUp);
    pumpMessages(200);
    EXPECT_TRUE(desktop->click(450, 350, 0));
    pumpMessages(200);
    EXPECT_EQ(gPresses[game], 2) << "the point once the pop-up has gone";
    EXPECT_EQ(desktop->droppedClicks(), 1);
    desktop.reset();
    DestroyWindow(game);
    DestroyWindow(own);
    pumpMessages(100);
}

TEST(Desktop, WaitIsNeverShorterThanAsked) {
    auto desktop = makeWin32Desktop();
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    for (std::int64_t us : {1'000, 10'000, 10'000, 2'500, 300, 25'000}) {
        QueryPerformanceCounter(&before);
        desktop->wait(us);
        QueryPerformanceCounter(&after);
        const double waited =
            static_cast<double>(after.QuadPart - before.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
        EXPECT_GE(waited, static_cast<double>(us)) << "asked " << us << " us";
    }
    const std::int64_t start = desktop->microseconds();
    desktop->wait(10'000);
    EXPECT_GE(desktop->microseconds() - start, 10'000) << "the clock and the wait agree";
}

}  // namespace
}  // namespace pelmora
