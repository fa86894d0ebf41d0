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
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTitle[] = L"QQ\u6E38\u620F - \u8FDE\u8FDE\u770B\u89D2\u8272\u7248";
// Generous: the first window in a fresh Wine prefix can take many seconds.
constexpr DWORD kTimeoutMs = 30000;

template <typename Ready>
bool waitFor(Ready ready) {
    const ULONGLONG end = GetTickCount64() + kTimeoutMs;
    while (!ready()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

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

// Absolute input coordinates run from 0 to 65535 over the whole virtual desktop.
INPUT mouseInput(POINT screen, DWORD flags) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x - left, 65535, width - 1);
    input.mi.dy = MulDiv(screen.y - top, 65535, height - 1);
    // Down and up carry the position too, or a quick second click can land
    // where the first one did.
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    return input;
}

void click(POINT screen) {
    INPUT inputs[] = {mouseInput(screen, 0), mouseInput(screen, MOUSEEVENTF_LEFTDOWN), mouseInput(screen, MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
}

int failWith(const char* message) {
    std::fprintf(stderr, "practice_driver: %s\n", message);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4 || argc % 2 != 0) return failWith("usage: practice_driver LOG X Y [X Y ...]");
    const wchar_t* logPath = argv[1];
    HWND window = nullptr;
    if (!waitFor([&] { return (window = FindWindowW(nullptr, kTitle)) != nullptr && IsWindowVisible(window); }))
        return failWith("no visible practice window");
    if (!waitFor([&] { return countLines(logPath, " window ") > 0; })) return failWith("the game logged no window line");
    RECT rect;
    GetWindowRect(window, &rect);
    for (int i = 2; i + 1 < argc; i += 2) {
        const POINT screen{rect.left + _wtoi(argv[i]), rect.top + _wtoi(argv[i + 1])};
        if (!waitFor([&] { return WindowFromPoint(screen) == window; })) return failWith("the window is not under the click point");
        const int before = countLines(logPath, " click ");
        click(screen);
        if (!waitFor([&] { return countLines(logPath, " click ") > before; })) return failWith("the game did not log the click");
    }
    // Informative only: Wine without a window manager decides activation
    // its own way, so this is reported rather than checked.
    std::printf("practice_driver: %d clicks logged; the game window %s the foreground window\n", (argc - 2) / 2,
                GetForegroundWindow() == window ? "is" : "is not");
    return 0;
}
