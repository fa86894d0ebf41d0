#pragma once

// The pieces of the Windows desktop, one file each, joined by Win32Desktop.

#include <windows.h>

#include <cstdint>
#include <string_view>

#include "platform/desktop.h"

namespace pelmora::win32 {

// --- the screen copy (win32_snapshot.cpp)

// Copies area (pixels from the window's top-left corner, one screen pixel
// per pixel) from the screen into a DIB section kept between captures.
bool copyScreenArea(HWND window, const WindowRect& area, CapturedArea& out);

// The first copy from the screen in a process sets up the screen's device
// context, which takes tens of milliseconds under Wine; doing it once at
// start keeps that off the first F4.
void warmUpScreenCopy();

// --- the window's own image (win32_window_image.cpp)

// Copies area of the window's own image at its own (logical) size, as the
// window draws itself (PrintWindow with PW_RENDERFULLCONTENT where there is
// one, on a thread in the window's DPI awareness; otherwise asking the window
// to paint itself). False when the window gives no image.
bool copyWindowImage(HWND window, const WindowRect& area, CapturedArea& out);

// --- what the window is (win32_window_facts.cpp)

// Fills the DPI fields of view (monitorDpi, windowDpi, gdiScaled) and
// elevatedAboveUs for the window. Leaves the defaults (96, 96, false, false)
// where the system cannot tell.
void readScaleAndRights(HWND window, WindowView& view);

// --- clicks and waits (win32_click.cpp, win32_wait.cpp)

// A screen coordinate as SendInput's absolute scale (0..65535 over the
// virtual desktop) expects it, so that the pointer lands on exactly that pixel.
LONG normalizedCoordinate(int screen, int virtualOrigin, int virtualSize);

// False when the system took fewer input events than were sent.
bool leftClickAt(int screenX, int screenY);

void waitPrecisely(std::int32_t milliseconds);

// --- restart with administrator rights (win32_elevation.cpp)

// Starts this program again through the "runas" verb with
// `--milliseconds <text>`, so the new one keeps the speed. False when it did
// not start.
bool restartElevated(std::string_view millisecondsText);

}  // namespace pelmora::win32
