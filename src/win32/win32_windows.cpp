// What a player sees on the desktop: which windows lie over the game, which
// parts of the screen exist, and where our own window can step aside to.
#include <dwmapi.h>

#include <algorithm>

#include "win32/win32_desktop_parts.h"

#ifndef DWMWA_CLOAKED
#define DWMWA_CLOAKED 14
#endif

namespace pelmora::win32 {

namespace {

bool meets(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != FALSE;
}

// Windows 8 and later keep windows of other virtual desktops and of
// suspended apps "cloaked": visible by their style yet not on the screen.
bool isCloaked(HWND window) {
    DWORD cloaked = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

// A window a player sees and that takes clicks where it lies.
bool isSeen(HWND window) {
    if (!IsWindowVisible(window) || IsIconic(window) || isCloaked(window)) return false;
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    return (extended & WS_EX_TRANSPARENT) == 0;
}

struct AboveSearch {
    HWND target;
    RECT area;
    std::vector<HWND> found;
    bool reached = false;
};

BOOL CALLBACK collectAbove(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<AboveSearch*>(context);
    // EnumWindows walks the top-level windows from the top of the z-order
    // down: everything before the target lies above it.
    if (window == search.target) {
        search.reached = true;
        return FALSE;
    }
    RECT rect;
    if (isSeen(window) && GetWindowRect(window, &rect) && meets(rect, search.area)) search.found.push_back(window);
    return TRUE;
}

struct Coverage {
    RECT area{};
    long long covered = 0;
};

BOOL CALLBACK addMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM context) {
    auto& coverage = *reinterpret_cast<Coverage*>(context);
    RECT common;
    if (IntersectRect(&common, monitor, &coverage.area)) {
        coverage.covered += static_cast<long long>(common.right - common.left) * (common.bottom - common.top);
    }
    return TRUE;
}

bool fitsWorkArea(const RECT& place) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromRect(&place, MONITOR_DEFAULTTONULL);
    if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return false;
    const RECT& work = info.rcWork;
    return place.left >= work.left && place.top >= work.top && place.right <= work.right && place.bottom <= work.bottom;
}

}  // namespace

std::vector<HWND> windowsAbove(HWND window, const RECT& area) {
    AboveSearch search{window, area, {}, false};
    EnumWindows(collectAbove, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool areaOnMonitors(const RECT& area) {
    if (area.right <= area.left || area.bottom <= area.top) return false;
    // Monitors never overlap, so the area is all on the screen exactly when
    // its parts on the monitors add up to all of it.
    Coverage coverage{area, 0};
    EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&coverage));
    return coverage.covered == static_cast<long long>(area.right - area.left) * (area.bottom - area.top);
}

bool moveWindowOff(HWND own, const RECT& area) {
    RECT rect;
    if (own == nullptr || !GetWindowRect(own, &rect)) return false;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    constexpr LONG kGap = 8;
    // Right of the board, left of it, below it, above it: at the height or
    // column where the window stands now, as near as it can stay.
    const POINT places[] = {
        {area.right + kGap, rect.top},   {area.left - kGap - width, rect.top},
        {rect.left, area.bottom + kGap}, {rect.left, area.top - kGap - height},
        {area.right + kGap, area.top},   {area.left - kGap - width, area.top},
    };
    for (const POINT& place : places) {
        const RECT candidate{place.x, place.y, place.x + width, place.y + height};
        if (meets(candidate, area) || !fitsWorkArea(candidate)) continue;
        return SetWindowPos(own, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
    }
    return false;
}

}  // namespace pelmora::win32
