#include "practice_window.h"

#include <windows.h>

#include <cstdio>
#include <optional>

#include "game/log_line.h"
#include "game/render.h"
#include "picture_surface.h"

namespace practice {

namespace {

// "QQ游戏 - 连连看角色版", the title Pelmora looks for.
constexpr wchar_t kTitle[] = L"QQ\u6E38\u620F - \u8FDE\u8FDE\u770B\u89D2\u8272\u7248";
constexpr wchar_t kClassName[] = L"PelmoraPracticeGame";

constexpr UINT_PTR kDueTimer = 1;

struct WindowState {
    Table& table;
    const WindowSettings& settings;
    LogSink& log;
    const Clock& clock;
    Picture picture;
    PictureSurface surface;  // what the window shows, ready to copy
    Point loggedPosition{};
    bool positionLogged = false;
    bool trackingLeave = false;  // TrackMouseEvent will send WM_MOUSELEAVE
};

WindowState* stateOf(HWND window) { return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

void logPositionIfMoved(HWND window, WindowState& state) {
    RECT rect;
    GetWindowRect(window, &rect);
    const Point now{rect.left, rect.top};
    if (state.positionLogged && now.x == state.loggedPosition.x && now.y == state.loggedPosition.y) return;
    state.loggedPosition = now;
    state.positionLogged = true;
    state.log.write(windowLine(state.clock.elapsedMs(), now));
}

// Copies only what needs painting: after a click, the areas it changed.
void paint(HWND window, const WindowState& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    state.surface.copyTo(dc, paint.rcPaint);
    EndPaint(window, &paint);
}

// WM_PRINT and WM_PRINTCLIENT: PrintWindow and other programs ask the window
// to draw itself into their device context. The whole window is the client
// area, so both draw the whole picture; WM_PRINT only when asked for the
// client area, and not at all when the window is hidden and the caller said
// to check.
void print(HWND window, const WindowState& state, HDC target, LPARAM flags, bool askedForClient) {
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(window)) return;
    if (!askedForClient && !(flags & PRF_CLIENT)) return;
    state.surface.copyTo(target, {0, 0, state.picture.width, state.picture.height});
}

// One timer for whatever the table has pending (removed pairs still drawn,
// the panel's countdown and the next deal), set for the first of them.
void armDueTimer(HWND window, const WindowState& state) {
    const auto due = state.table.nextDueMs();
    if (!due) {
        KillTimer(window, kDueTimer);
        return;
    }
    const double wait = *due - state.clock.elapsedMs();
    SetTimer(window, kDueTimer, wait > 0 ? static_cast<UINT>(wait + 0.999) : 0, nullptr);
}

// Redraws the areas that changed, and only those, and paints them at once
// rather than when the queue is empty, so that the picture is on the screen
// when the click or the timer has been handled.
void afterChange(HWND window, WindowState& state, const std::vector<Rect>& changed) {
    for (const Rect& area : changed) {
        redrawArea(state.picture, state.table.scene(), area);
        state.surface.update(state.picture, area);
        const RECT rect{area.left, area.top, area.right(), area.bottom()};
        InvalidateRect(window, &rect, FALSE);
    }
    if (!changed.empty()) UpdateWindow(window);
    armDueTimer(window, state);
}

void closeIfFinished(HWND window, const WindowState& state) {
    if (state.settings.exitWhenCleared && state.table.finished()) DestroyWindow(window);
}

Point pointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

// A freeze, after the click is handled and painted, holds the thread right
// here: no message is handled, nothing is painted, and the clicks that come
// meanwhile wait in the queue, to be handled in order once it is over.
void onLeftButtonDown(HWND window, WindowState& state, LPARAM lParam) {
    const double start = state.clock.elapsedMs();
    afterChange(window, state, state.table.click(pointOf(lParam)));
    if (state.settings.timeClicks) state.log.write(tookLine(start, state.clock.elapsedMs() - start));
    state.table.freezeIfDue([](int ms) { Sleep(static_cast<DWORD>(ms)); });
    closeIfFinished(window, state);
}

// --hover: the tile under the pointer is drawn lighter until the pointer
// moves off it or leaves the window.
void onMouseMove(HWND window, WindowState& state, std::optional<Point> point) {
    if (point && !state.trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        state.trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (!point) state.trackingLeave = false;
    const auto changed = state.table.hover(point);
    if (!changed.empty()) afterChange(window, state, changed);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    WindowState* state = stateOf(window);
    if (!state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *state); return 0;
        case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
        case WM_PRINT: print(window, *state, reinterpret_cast<HDC>(wParam), lParam, false); return 0;
        case WM_PRINTCLIENT: print(window, *state, reinterpret_cast<HDC>(wParam), lParam, true); return 0;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // a click never takes the focus from a running test
        case WM_LBUTTONDOWN: onLeftButtonDown(window, *state, lParam); return 0;
        case WM_MOUSEMOVE:
            if (state->settings.hover) onMouseMove(window, *state, pointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            if (state->settings.hover) onMouseMove(window, *state, std::nullopt);
            return 0;
        case WM_TIMER:
            if (wParam == kDueTimer) {
                afterChange(window, *state, state->table.handleDue());
                closeIfFinished(window, *state);
            }
            return 0;
        case WM_MOVE:
            if (state->positionLogged)
                logPositionIfMoved(window, *state);  // the first line comes once the window shows
            return 0;
        case WM_RBUTTONUP: DestroyWindow(window); return 0;  // the popup has no close box
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) DestroyWindow(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Per-monitor awareness, so that the window's pixels are screen pixels. The
// call is missing before Windows 10 1703 and fails under Wine; both are fine.
void becomeDpiAware() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    using SetContext = BOOL(WINAPI*)(HANDLE);
    auto set =
        reinterpret_cast<SetContext>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (set) set(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

// Windows shows a window that has not taken its messages for 5 s as "not
// responding", a ghost in its place that takes the clicks meant for it. A
// freeze must hold the clicks back instead, as a busy game does.
void keepFromGhosting() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32) return;
    using Disable = void(WINAPI*)();
    auto disable =
        reinterpret_cast<Disable>(reinterpret_cast<void*>(GetProcAddress(user32, "DisableProcessWindowsGhosting")));
    if (disable) disable();
}

}  // namespace

int runPracticeWindow(Table& table, const WindowSettings& settings, LogSink& log, const Clock& clock) {
    becomeDpiAware();
    if (settings.freezes) keepFromGhosting();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    Picture picture = renderWindow(table.scene());
    WindowState state{table, settings, log, clock, picture, PictureSurface(picture)};
    HWND window = CreateWindowExW(WS_EX_NOACTIVATE, kClassName, kTitle, WS_POPUP, settings.position.x,
                                  settings.position.y, kWindowWidth, kWindowHeight, nullptr, nullptr, instance, &state);
    if (!window) {
        std::fputs("pelmora-practice: cannot open the window (is there a display?)\n", stderr);
        return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    logPositionIfMoved(window, state);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

}  // namespace practice
