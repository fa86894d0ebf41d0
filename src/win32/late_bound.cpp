/*
 * Finds the newer DPI functions in user32.dll and shcore.dll at run time and calls them through
 * pointers. A lookup happens once and its result stays in a local static, while the environment
 * switch is read again at every use, so the switch works at any moment. Where a pointer is missing
 * the answer steps down: dpiForWindow goes from the window to its monitor to the whole system, and
 * adjustWindowRectExForDpi scales the plain frame with addScaledFrame. The awareness context
 * functions have nothing to step down to and return null or false.
 */
#include "win32/late_bound.h"

#include <string>

namespace pelmora::late_bound {

namespace {

// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI, from shellscalingapi.h.
constexpr int kEffectiveDpi = 0;

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetWindowDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
using AreDpiAwarenessContextsEqualFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);
using SetThreadDpiAwarenessContextFunction = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// A null module, as shcore() gives where the DLL cannot be loaded, counts as a missing function.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Takes no reference, so there is nothing to free.
HMODULE user32() { return GetModuleHandleW(L"user32.dll"); }

// shcore.dll is not on Windows 7 at all. Loaded by its full path in the
// system folder, never from wherever the exe lies, and kept for the run.
HMODULE shcore() {
    static const HMODULE module = [] {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        // A length of MAX_PATH or more is the size the buffer should have had, and folder holds no
        // path then. The null returned is kept too: loading is not tried again in this run.
        if (length == 0 || length >= MAX_PATH) return HMODULE{};
        return LoadLibraryW((std::wstring(folder, length) + L"\\shcore.dll").c_str());
    }();
    return module;
}

// The function as found at the first call, unless the seam hides it.
template <typename Function>
Function usable(Function found) {
    return pretendingOldWindows() ? nullptr : found;
}

GetDpiForWindowFunction getDpiForWindow() {
    // The static keeps the bare lookup, not what usable() makes of it; otherwise the switch's
    // state at the first call would hold for the whole run.
    static const auto found = lookUp<GetDpiForWindowFunction>(user32(), "GetDpiForWindow");
    return usable(found);
}

GetWindowDpiAwarenessContextFunction getWindowDpiAwarenessContext() {
    static const auto found = lookUp<GetWindowDpiAwarenessContextFunction>(user32(), "GetWindowDpiAwarenessContext");
    return usable(found);
}

AreDpiAwarenessContextsEqualFunction areDpiAwarenessContextsEqual() {
    static const auto found = lookUp<AreDpiAwarenessContextsEqualFunction>(user32(), "AreDpiAwarenessContextsEqual");
    return usable(found);
}

}  // namespace

bool pretendingOldWindows() {
    wchar_t value[4] = {};
    const DWORD length = GetEnvironmentVariableW(L"PELMORA_PRETEND_OLD_WINDOWS", value, 4);
    // Only the exact text "1" counts: unset gives length 0, "10" gives 2, and a value too long for
    // the buffer gives the size it needs.
    return length == 1 && value[0] == L'1';
}

bool knowsPerWindowDpi() {
    return getDpiForWindow() && getWindowDpiAwarenessContext() && areDpiAwarenessContextsEqual();
}

UINT systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

UINT dpiForWindow(HWND window) {
    if (const auto function = getDpiForWindow()) {
        // Zero means the window handle was not valid; the monitor is asked then.
        if (const UINT dpi = function(window)) return dpi;
    }
    if (const auto dpi = effectiveMonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST))) return *dpi;
    return systemDpi();
}

std::optional<UINT> effectiveMonitorDpi(HMONITOR monitor) {
    // Tested before the lookup, so pretending does not even load shcore.dll.
    if (pretendingOldWindows() || !monitor) return std::nullopt;
    static const auto found = lookUp<GetDpiForMonitorFunction>(shcore(), "GetDpiForMonitor");
    UINT x = 0;
    UINT y = 0;
    // For the effective DPI x and y are the same, so x alone is returned.
    if (!found || FAILED(found(monitor, kEffectiveDpi, &x, &y)) || x == 0) return std::nullopt;
    return x;
}

bool adjustWindowRectExForDpi(RECT& rect, DWORD style, bool hasMenu, DWORD extendedStyle, UINT dpi) {
    static const auto found = lookUp<AdjustWindowRectExForDpiFunction>(user32(), "AdjustWindowRectExForDpi");
    if (const auto function = usable(found)) return function(&rect, style, hasMenu, extendedStyle, dpi) != FALSE;
    // Starting from an empty rectangle leaves the border widths alone in frame. If
    // AdjustWindowRectEx fails, rect is still untouched.
    RECT frame{};
    if (!AdjustWindowRectEx(&frame, style, hasMenu, extendedStyle)) return false;
    addScaledFrame(rect, frame, systemDpi(), dpi);
    return true;
}

// With frame (-8, -30, 8, 8) at 96 going to 144, the edges become (-12, -45, 12, 12), and a rect
// of (100, 100, 500, 400) grows to (88, 55, 512, 412). A fromDpi of 0 adds the frame unscaled, as
// MulDiv answers -1 for a zero divisor.
void addScaledFrame(RECT& rect, const RECT& frame, UINT fromDpi, UINT toDpi) {
    const auto scale = [&](LONG pixels) {
        return fromDpi == 0 ? pixels : MulDiv(pixels, static_cast<int>(toDpi), static_cast<int>(fromDpi));
    };
    rect.left += scale(frame.left);
    rect.top += scale(frame.top);
    rect.right += scale(frame.right);
    rect.bottom += scale(frame.bottom);
}

DPI_AWARENESS_CONTEXT windowDpiAwarenessContext(HWND window) {
    const auto function = getWindowDpiAwarenessContext();
    return function ? function(window) : nullptr;
}

// A null context equals nothing, not even another null.
bool dpiAwarenessContextsEqual(DPI_AWARENESS_CONTEXT first, DPI_AWARENESS_CONTEXT second) {
    const auto function = areDpiAwarenessContextsEqual();
    return function && first && second && function(first, second) != FALSE;
}

DPI_AWARENESS_CONTEXT setThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT context) {
    static const auto found = lookUp<SetThreadDpiAwarenessContextFunction>(user32(), "SetThreadDpiAwarenessContext");
    const auto function = usable(found);
    return function && context ? function(context) : nullptr;
}

}  // namespace pelmora::late_bound
