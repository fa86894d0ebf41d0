#pragma once

// The pieces of the Windows desktop, one file each, joined by Win32Desktop.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/desktop.h"

namespace pelmora::win32 {

// --- copies of pixels (win32_snapshot.cpp)

// A 32-bit top-down DIB section kept between captures, so that a capture
// allocates nothing once it has the size it needs.
class PixelBuffer {
public:
    PixelBuffer() = default;
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // A memory device context with a DIB of at least this size selected,
    // or nullptr when none can be made.
    HDC prepare(int width, int height);
    const std::uint32_t* pixels() const { return pixels_; }
    std::uint32_t* mutablePixels() { return pixels_; }
    int stride() const { return width_; }

private:
    void release();

    HDC memory_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// Copies area (pixels from the window's top-left corner, one screen pixel
// per pixel) from the screen.
bool copyScreenArea(HWND window, const WindowRect& area, PixelBuffer& buffer, CapturedArea& out);

// The first copy from the screen in a process sets up the screen's device
// context, which takes tens of milliseconds under Wine; doing it once, at the
// board's size, when the desktop is made keeps that off the first F4.
void warmUpScreenCopy(PixelBuffer& buffer, int width, int height);

// --- windows on the desktop (win32_windows.cpp)

// The visible, uncloaked, not click-through top-level windows above window
// in the z-order whose rectangles meet area.
std::vector<HWND> windowsAbove(HWND window, const RECT& area);

// Whether every pixel of area lies on some monitor.
bool areaOnMonitors(const RECT& area);

// Moves own (a top-level window) off area, to the first side of it where it
// fits on the monitor's work area. False when there is no such place.
bool moveWindowOff(HWND own, const RECT& area);

// --- the part of an area our own window leaves (uncovered_area.cpp)

// Remembers how the screen shows the part of area that own covers, so that,
// once own has moved off, the wait can tell when the windows beneath have
// drawn that part again.
class UncoveredArea {
public:
    UncoveredArea(HWND own, const RECT& area);

    // True once the screen there differs from what own showed (at once when
    // own did not lie on the area), false when it still shows own after
    // timeoutMs.
    bool waitUntilRedrawn(DWORD timeoutMs);

private:
    RECT rect_{};
    PixelBuffer buffer_;
    std::vector<std::uint32_t> before_;
};

// --- clicks and waits (win32_click.cpp, win32_wait.cpp)

// A screen coordinate as SendInput's absolute scale (0..65535 over the
// virtual desktop) expects it, so that the pointer lands on exactly that pixel.
LONG normalizedCoordinate(int screen, int virtualOrigin, int virtualSize);

// The virtual desktop, every monitor together: the area SendInput's absolute
// scale spans.
struct VirtualScreen {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
VirtualScreen readVirtualScreen();

// False when the system took fewer input events than were sent. The
// pointer is moved to the point first, and the button goes once the system
// reports it there.
// pressedUs is when the system took the press (counterMicroseconds).
bool leftClickAt(int screenX, int screenY, const VirtualScreen& screen, std::int64_t& pressedUs);
// Sends the pointer to the point, unless it is there, without waiting for it.
void movePointerTo(int screenX, int screenY, const VirtualScreen& screen);

void waitPrecisely(std::int64_t microseconds);
// The performance counter in microseconds.
std::int64_t counterMicroseconds();

}  // namespace pelmora::win32
