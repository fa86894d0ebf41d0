#pragma once

// What the practice game's test drivers share: finding the window, reading
// its log and clicking it with synthesised input, the way Pelmora does.
#include <windows.h>

namespace practice_driver {

// Generous: the first window in a fresh Wine prefix can take many seconds.
inline constexpr DWORD kTimeoutMs = 30000;

template <typename Ready>
bool waitFor(Ready ready, DWORD timeoutMs = kTimeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!ready()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// The visible practice window, once it has shown and logged its place; null
// after the time-out.
HWND waitForPracticeWindow(const wchar_t* logPath);

// Lines of the log that contain word.
int countLines(const wchar_t* logPath, const char* word);

// Clicks the game has answered: its click and drop lines.
int answeredClicks(const wchar_t* logPath);

// A left click at the screen point, as absolute mouse input.
void click(POINT screen);

// Clicks the window point and waits until the game has logged a line for it
// (a click, or a dropped click), so that clicks never overtake each other.
// Returns a message on failure, null on success.
const char* clickAndWait(HWND window, const wchar_t* logPath, POINT windowPoint);

}  // namespace practice_driver
