// Test driver: clicks the practice game's window with synthesised input, the
// way Pelmora does, one click at a time.
//   practice_driver LOG X Y [X Y ...]
// X Y are window-relative points. It waits for the window and for its first
// log line, then for each click waits until the game has logged it, so the
// clicks can never overtake each other. Exit code 0 when every click was
// logged, 1 on a time-out.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "window_input.h"

using namespace practice_driver;

namespace {

int failWith(const char* message) {
    std::fprintf(stderr, "practice_driver: %s\n", message);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4 || argc % 2 != 0) return failWith("usage: practice_driver LOG X Y [X Y ...]");
    const wchar_t* logPath = argv[1];
    HWND window = waitForPracticeWindow(logPath);
    if (!window) return failWith("no visible practice window that logged its place");
    for (int i = 2; i + 1 < argc; i += 2)
        if (const char* error = clickAndWait(window, logPath, {_wtoi(argv[i]), _wtoi(argv[i + 1])})) return failWith(error);
    // Informative only: Wine without a window manager decides activation
    // its own way, so this is reported rather than checked.
    std::printf("practice_driver: %d clicks logged; the game window %s the foreground window\n", (argc - 2) / 2,
                GetForegroundWindow() == window ? "is" : "is not");
    return 0;
}
