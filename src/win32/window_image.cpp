// The game's own image, asked of the window rather than read off the screen:
// the screen shows whatever lies on top of the game, and on a scaled monitor
// it shows the game's pixels stretched by the system.
#include <algorithm>
#include <initializer_list>

#include "win32/late_bound.h"
#include "win32/win32_desktop_parts.h"
#include "win32/win32_field_cases.h"

namespace pelmora {

namespace {

#ifndef PW_RENDERFULLCONTENT
#define PW_RENDERFULLCONTENT 0x00000002
#endif

// The thread takes the window's DPI awareness for as long as this lives, so
// that the window's rectangle and its printed image come at the size the
// window itself draws at. Nothing happens where the system has one awareness
// per process (before Windows 10 1607).
class ThreadAwarenessOf {
public:
    explicit ThreadAwarenessOf(HWND window)
        : previous_(late_bound::setThreadDpiAwarenessContext(late_bound::windowDpiAwarenessContext(window))) {}
    ~ThreadAwarenessOf() {
        if (previous_) late_bound::setThreadDpiAwarenessContext(previous_);
    }
    ThreadAwarenessOf(const ThreadAwarenessOf&) = delete;
    ThreadAwarenessOf& operator=(const ThreadAwarenessOf&) = delete;

private:
    DPI_AWARENESS_CONTEXT previous_;
};

// The window's whole image, printed into a DIB kept only for this copy.
class PrintTarget {
public:
    PrintTarget(int width, int height) : width_(width), height_(height), dc_(buffer_.prepare(width, height)) {}

    bool ready() const { return dc_ != nullptr; }

    bool print(HWND window, UINT flags) {
        // Black at the start, so that a window that prints nothing reads as flat.
        std::fill_n(buffer_.mutablePixels(), static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u);
        const bool printed = PrintWindow(window, dc_, flags) != FALSE;
        GdiFlush();
        return printed;
    }

    // Colours as 0x00RRGGBB: a DIB pixel is blue, green, red, unused.
    void copyArea(const RECT& area, std::vector<std::uint32_t>& pixels) const {
        pixels.clear();
        pixels.reserve(static_cast<std::size_t>(area.right - area.left) *
                       static_cast<std::size_t>(area.bottom - area.top));
        for (LONG y = area.top; y < area.bottom; ++y) {
            const std::uint32_t* row =
                buffer_.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
            for (LONG x = area.left; x < area.right; ++x) pixels.push_back(row[x] & 0x00FFFFFFu);
        }
    }

private:
    int width_;
    int height_;
    win32::PixelBuffer buffer_;
    HDC dc_;
};

bool liesInside(const RECT& area, int width, int height) {
    return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom && area.right <= width &&
           area.bottom <= height;
}

}  // namespace

namespace field_rules {

bool showsAnything(std::span<const std::uint32_t> pixels) {
    if (pixels.empty()) return false;
    const std::uint32_t first = pixels.front() & 0x00FFFFFFu;
    return std::any_of(pixels.begin(), pixels.end(), [first](std::uint32_t p) { return (p & 0x00FFFFFFu) != first; });
}

}  // namespace field_rules

bool copyWindowImage(HWND window, RECT area, std::vector<std::uint32_t>& pixels) {
    pixels.clear();
    if (!IsWindow(window)) return false;
    const ThreadAwarenessOf awareness(window);
    RECT outer{};
    if (!GetWindowRect(window, &outer)) return false;
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    if (!liesInside(area, width, height)) return false;
    PrintTarget target(width, height);
    if (!target.ready()) return false;
    // The full content comes from the compositor (Windows 8.1 and later) and
    // includes what DirectX draws; where it is not offered (Windows 7, Wine:
    // all black) the window is asked to paint itself.
    for (const UINT flags : {static_cast<UINT>(PW_RENDERFULLCONTENT), 0u}) {
        if (!target.print(window, flags)) continue;
        target.copyArea(area, pixels);
        if (field_rules::showsAnything(pixels)) return true;
    }
    pixels.clear();
    return false;
}

}  // namespace pelmora
