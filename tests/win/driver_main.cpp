// The window test driver. Commands, each against the running pelmora.exe:
//   wait    waits for the "Pelmora" window and prints its screen rectangle
//   close   asks the window to close, as its close button does
//   (else)  runs the GoogleTest cases named by --gtest_filter
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "window_driver.h"

namespace {

constexpr int kStartTimeoutMs = 60000;

HWND findControlWindow() {
    HWND window = nullptr;
    pelmora::win_test::waitFor([&] { return (window = FindWindowW(nullptr, L"Pelmora")) != nullptr; },
                               kStartTimeoutMs);
    return window;
}

HWND findByClass() { return FindWindowW(L"PelmoraControlWindow", nullptr); }

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "wait") == 0) {
        const HWND window = findControlWindow();
        if (!window) {
            std::fprintf(stderr, "no window titled Pelmora\n");
            return 1;
        }
        // The window is up; let it finish painting before anyone looks.
        pelmora::win_test::waitFor([&] { return IsWindowVisible(window) != FALSE; }, kStartTimeoutMs);
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
        RECT outer{};
        GetWindowRect(window, &outer);
        std::printf("%ldx%ld+%ld+%ld\n", outer.right - outer.left, outer.bottom - outer.top, outer.left, outer.top);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "close") == 0) {
        const HWND window = findByClass();
        return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Found by title while it is still "Pelmora"; later runs find it by class
    // once the timer's stop has retitled it.
    HWND window = FindWindowW(nullptr, L"Pelmora");
    if (!window) window = findByClass();
    if (!window) {
        std::fprintf(stderr, "pelmora.exe is not running\n");
        return 1;
    }
    pelmora::win_test::setControlWindow(window);
    return RUN_ALL_TESTS();
}
