#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelmora {

// Native window handle, carried as a plain number so that no OS type reaches
// the core. 0 means "no window".
using WindowHandle = std::uintptr_t;

// A rectangle in pixels, laid out as GetWindowRect fills it: right and bottom
// lie one past the last column and row.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// How a window stands on the desktop at the moment it is asked.
struct WindowView {
    bool exists = false;   // the handle still names a window
    bool visible = false;  // shown, not hidden
    bool minimized = false;
    WindowRect rect;  // outer rectangle in physical screen pixels
    // The window's own image is drawn on the screen scaled by
    // monitorDpi / windowDpi: equal values mean one screen pixel per pixel of
    // its image. A window that is not DPI aware renders at 96.
    std::int32_t monitorDpi = 96;
    std::int32_t windowDpi = 96;
    // Windows redraws the window at the monitor's DPI ("System (Enhanced)"):
    // neither the screen nor the window's own image is then pixel-exact.
    bool gdiScaled = false;
    // Its process runs with higher rights than ours, so the system drops the
    // input we send it.
    bool elevatedAboveUs = false;
};

// A top-level window that a player can see over another one.
struct CoveringWindow {
    WindowHandle window = 0;
    bool ours = false;  // Pelmora's own control window
};

// Where a capture takes its pixels from: the screen under the window, or the
// window's own image at its own size (for a window the system stretches).
enum class CaptureSource { ScreenCopy, WindowImage };

// Pixels of an area of the window's own image, colours as 0x00RRGGBB, rows
// from the top. They belong to the desktop and stay valid until its next capture.
struct CapturedArea {
    std::int32_t left = 0;  // position of the first pixel in the window's own image
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;  // pixels from the start of one row to the next
    const std::uint32_t* pixels = nullptr;
};

// What the core needs of the desktop. The Windows layer implements it; tests
// fake it.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The top-level window whose title is exactly titleUtf8, or 0.
    virtual WindowHandle findWindow(std::string_view titleUtf8) = 0;

    // The window's state now; exists is false for 0 or a closed window.
    virtual WindowView viewWindow(WindowHandle window) = 0;

    // The top-level window (root ancestor) that a click at this screen point
    // would reach, or 0 when there is none.
    virtual WindowHandle topLevelWindowAt(std::int32_t screenX, std::int32_t screenY) = 0;

    // The top-level windows above `window` in the z-order that a player can
    // see (visible, not cloaked, not click-through) and that overlap area
    // (screen pixels), Pelmora's own included.
    virtual std::vector<CoveringWindow> windowsOver(WindowHandle window, const WindowRect& area) = 0;

    // Whether every pixel of area (screen pixels) lies on some monitor.
    virtual bool onScreen(const WindowRect& area) = 0;

    // Moves Pelmora's own window so that it no longer overlaps area (screen
    // pixels), and returns once the screen shows what lies beneath where it
    // stood, so that a capture right after reads the board, not our window.
    // False when it cannot move, or the screen still shows it.
    virtual bool moveOwnWindowOff(const WindowRect& area) = 0;

    // Copies area (pixels of the window's own image, from its top-left
    // corner) from the given source. False, with out untouched, when nothing
    // could be copied.
    virtual bool captureArea(WindowHandle window, CaptureSource source, const WindowRect& area, CapturedArea& out) = 0;

    // Whether the window's program handles a message within timeoutUs: a
    // program that does not is frozen (a busy machine, a hang), and clicks
    // sent to it wait in its queue.
    virtual bool windowAnswers(WindowHandle window, std::int64_t timeoutUs) = 0;
    // One left click at a screen point; kind 0 is the only kind used. False
    // when the system did not take the whole click.
    virtual bool click(std::int32_t screenX, std::int32_t screenY, std::int32_t kind) = 0;
    // Moves the pointer to a screen point where a click is due shortly, and
    // returns without waiting for it to get there: the click then finds it in
    // place and goes at once. Moves nothing where the pointer already is.
    virtual void movePointerTo(std::int32_t /*screenX*/, std::int32_t /*screenY*/) {}
    // When the button of the last click went down, on the microseconds()
    // clock: a pair's 10 ms are timed from there, while its release is still
    // on its way. By default, now (asked right after the click).
    virtual std::int64_t lastPressUs() { return microseconds(); }
    // How many clicks the desktop has dropped so far, at the moment the
    // system delivered them, because a window other than the game had come
    // to lie at their point: such a click went nowhere.
    virtual std::int64_t droppedClicks() = 0;

    // When the player last moved the mouse or pressed a button or a key,
    // anywhere on the desktop, on the microseconds() clock: a cheap question,
    // asked often.
    virtual std::int64_t lastInputUs() = 0;

    // Returns after the given microseconds, never sooner, without
    // dispatching any event.
    virtual void wait(std::int64_t microseconds) = 0;

    // A steady clock in microseconds, fine enough to time the gap between
    // the two clicks of a pair.
    virtual std::int64_t microseconds() = 0;

    // Shows two frames over the screen, each drawn along the inside of its
    // rectangle (screen pixels), 2 pixels wide, in a window of Pelmora's
    // own that lies over every other, takes no click, never takes the focus
    // and is no cover of the game (windowsOver leaves it out). Replaces the
    // frames shown before.
    virtual void showHint(const WindowRect& firstFrame, const WindowRect& secondFrame) = 0;
    // Takes the frames away; nothing when none are shown.
    virtual void hideHint() = 0;

    // Starts Pelmora again with administrator rights, the speed box holding
    // millisecondsText, and closes this one. False when it did not start
    // (the user declined the system's prompt, for example).
    virtual bool restartAsAdministrator(std::string_view millisecondsText) = 0;
};

}  // namespace pelmora
