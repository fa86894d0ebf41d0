// Test driver: clicks the practice game's window with synthesised input, the
// way Pelmora does, one click at a time.
//   practice_driver LOG [--burst MS] X Y [X Y ...]
// X Y are window-relative points. It waits for the window and for its first
// log line, then for each click waits until the game has logged it, so the
// clicks can never overtake each other. With --burst it sends the clicks MS
// ms apart without waiting for the game, as Pelmora does while the game is
// busy, and then waits until the game has logged them all. Exit code 0 when
// every click was logged, 1 on a time-out.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "window_input.h"

using namespace practice_driver;

namespace {

int failWith(const char* message) {
    std::fprintf(stderr, "practice_driver: %s\n", message);
    return 1;
}

// Sends the clicks at the window points (count numbers, X Y in turn) spacing
// ms apart, whatever the game does meanwhile, then waits until it has logged
// them all.
const char* clickBurst(HWND window, const wchar_t* logPath, DWORD spacing, wchar_t** points, int count) {
    RECT rect;
    GetWindowRect(window, &rect);
    const int before = answeredClicks(logPath);
    for (int i = 0; i + 1 < count; i += 2) {
        if (i > 0) Sleep(spacing);
        click({rect.left + _wtoi(points[i]), rect.top + _wtoi(points[i + 1])});
    }
    if (!waitFor([&] { return answeredClicks(logPath) >= before + count / 2; }, 120000))
        return "the game did not log every click";
    return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool burst = argc > 3 && std::wcscmp(argv[2], L"--burst") == 0;
    const int first = burst ? 4 : 2;
    if (argc < first + 2 || (argc - first) % 2 != 0)
        return failWith("usage: practice_driver LOG [--burst MS] X Y [X Y ...]");
    const wchar_t* logPath = argv[1];
    HWND window = waitForPracticeWindow(logPath);
    if (!window) return failWith("no visible practice window that logged its place");
    if (burst) {
        if (const char* error =
                clickBurst(window, logPath, static_cast<DWORD>(_wtoi(argv[3])), argv + first, argc - first))
            return failWith(error);
    } else {
        for (int i = first; i + 1 < argc; i += 2)
            if (const char* error = clickAndWait(window, logPath, {_wtoi(argv[i]), _wtoi(argv[i + 1])}))
                return failWith(error);
    }
    // Informative only: Wine without a window manager decides activation
    // its own way, so this is reported rather than checked.
    std::printf("practice_driver: %d clicks logged; the game window %s the foreground window\n", (argc - first) / 2,
                GetForegroundWindow() == window ? "is" : "is not");
    return 0;
}
