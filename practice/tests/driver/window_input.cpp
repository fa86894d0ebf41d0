/*
 * Drives the practice window from outside by synthesised mouse input, and learns what became of a
 * click only by polling the game's log file. A click counts the answered lines, turns a window
 * point into a screen point, sends the input and waits for the count to grow. The log is the only
 * state shared with the game, so waitForPracticeWindow has to succeed before the first click.
 */
#include "window_input.h"

#include <cstdio>
#include <cstring>

namespace practice_driver {

namespace {

constexpr wchar_t kTitle[] = L"QQ\u6E38\u620F - \u8FDE\u8FDE\u770B\u89D2\u8272\u7248";

// Absolute input coordinates run from 0 to 65535 over the whole virtual desktop.
INPUT mouseInput(POINT screen, DWORD flags) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // On a desktop 1920 wide starting at 0, x 1919 gives 65535 and x 960 gives 32785. The origin
    // is subtracted because it is negative when a monitor lies left of the primary one.
    input.mi.dx = MulDiv(screen.x - left, 65535, width - 1);
    input.mi.dy = MulDiv(screen.y - top, 65535, height - 1);
    // Down and up carry the position too, or a quick second click can land
    // where the first one did.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    return input;
}

}  // namespace

int answeredClicks(const wchar_t* logPath) { return countLines(logPath, " click ") + countLines(logPath, " drop "); }

HWND waitForPracticeWindow(const wchar_t* logPath) {
    HWND window = nullptr;
    if (!waitFor([&] { return (window = FindWindowW(nullptr, kTitle)) != nullptr && IsWindowVisible(window); }))
        return nullptr;
    if (!waitFor([&] { return countLines(logPath, " window ") > 0; })) return nullptr;
    return window;
}

// A log that cannot be opened counts as 0 lines, so callers can poll before the game has created
// it.
int countLines(const wchar_t* logPath, const char* word) {
    std::FILE* file = _wfopen(logPath, L"rb");
    if (!file) return 0;
    int count = 0;
    char line[256];
    while (std::fgets(line, sizeof line, file))
        if (std::strstr(line, word)) ++count;
    std::fclose(file);
    return count;
}

void click(POINT screen) {
    INPUT inputs[] = {mouseInput(screen, 0), mouseInput(screen, MOUSEEVENTF_LEFTDOWN),
                      mouseInput(screen, MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
}

const char* clickAndWait(HWND window, const wchar_t* logPath, POINT windowPoint) {
    RECT rect;
    GetWindowRect(window, &rect);
    const POINT screen{rect.left + windowPoint.x, rect.top + windowPoint.y};
    // Input goes to whatever window is uppermost at the point, so a covered window is waited for
    // first.
    if (!waitFor([&] { return WindowFromPoint(screen) == window; })) return "the window is not under the click point";
    // Counted before the click is sent: a quick answer counted here would leave the wait below
    // without a new line to see.
    const int before = answeredClicks(logPath);
    click(screen);
    if (!waitFor([&] { return answeredClicks(logPath) > before; })) return "the game did not log the click";
    return nullptr;
}

}  // namespace practice_driver
