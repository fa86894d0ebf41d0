// When our window steps off the board, the screen goes on showing it where
// it stood until the windows beneath have drawn that part again. Under Wine
// the X server hears of the move, and the game repaints what it uncovered,
// a moment after SetWindowPos has returned (about 3 ms measured, more on a
// busy machine); a capture taken in between reads our own controls as tiles, and
// a whole run is then played from that picture. So the step aside is done
// only once the screen there has changed.
#include "win32/win32_desktop_parts.h"

#include <algorithm>

namespace pelmora::win32 {

namespace {

constexpr DWORD kPollMs = 2;

// One screen copy of rect's pixels, row after row (empty when none can be made).
std::vector<std::uint32_t> copyScreenRect(const RECT& rect, PixelBuffer& buffer) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC memory = buffer.prepare(width, height);
    if (memory == nullptr) return {};
    HDC screen = GetDC(nullptr);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY) != FALSE;
    ReleaseDC(nullptr, screen);
    GdiFlush();
    if (!copied) return {};
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = buffer.pixels() + static_cast<std::ptrdiff_t>(y) * buffer.stride();
        pixels.insert(pixels.end(), row, row + width);
    }
    return pixels;
}

// Windows of other programs redraw by themselves; a window of this thread
// beneath ours (a test's, say) draws only when this thread lets it. The wait
// lets the system deliver what it has for this thread's windows without
// dispatching any other message (no timer or hot key runs inside a capture),
// and the windows that need it are painted on the spot.
BOOL CALLBACK paintNow(HWND window, LPARAM) {
    UpdateWindow(window);
    return TRUE;
}

void letOwnWindowsDraw() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_PAINT);
    EnumThreadWindows(GetCurrentThreadId(), paintNow, 0);
}

}  // namespace

UncoveredArea::UncoveredArea(HWND own, const RECT& area) {
    RECT ownRect;
    if (own == nullptr || !GetWindowRect(own, &ownRect) || !IntersectRect(&rect_, &ownRect, &area)) return;
    before_ = copyScreenRect(rect_, buffer_);
}

bool UncoveredArea::waitUntilRedrawn(DWORD timeoutMs) {
    if (before_.empty()) return true;  // nothing of ours was on the area, or nothing to compare
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        const std::vector<std::uint32_t> now = copyScreenRect(rect_, buffer_);
        if (!now.empty() && !std::equal(now.begin(), now.end(), before_.begin(), before_.end())) return true;
        if (GetTickCount64() >= end) return false;
        letOwnWindowsDraw();
    }
}

}  // namespace pelmora::win32
