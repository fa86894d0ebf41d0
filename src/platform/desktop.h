#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora {

// Native window handle, carried as a plain number so that no OS type reaches
// the core. 0 means "no window".
using WindowHandle = std::uintptr_t;

// A window's outer rectangle in screen pixels, laid out as GetWindowRect fills it.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// What the core needs of the desktop. The Windows layer implements it; tests
// fake it.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The top-level window whose title is exactly titleUtf8, or 0.
    virtual WindowHandle findWindow(std::string_view titleUtf8) = 0;

    // The window's image as BMP file bytes in which pixel (x, y) is the screen
    // point (left + x, top + y) of the window's rectangle; empty when there is
    // no image to give (no window, nothing captured).
    virtual std::vector<std::uint8_t> snapshotWindow(WindowHandle window) = 0;

    // Fills rect with the window's outer rectangle. Leaves rect untouched and
    // returns false when that fails.
    virtual bool windowRect(WindowHandle window, WindowRect& rect) = 0;

    // One left click at a screen point. kind 0 is the only kind used.
    virtual void click(std::int32_t screenX, std::int32_t screenY, std::int32_t kind) = 0;

    // Returns after the given milliseconds without dispatching any event.
    virtual void wait(std::int32_t milliseconds) = 0;
};

}  // namespace pelmora
