#pragma once

// The pieces of the Windows desktop, one file each, joined by Win32Desktop.

#include <windows.h>

#include <cstdint>
#include <vector>

namespace pelmora::win32 {

// The screen area under the window's rectangle as BMP file bytes (32 bits per
// pixel, rows from the top); empty when there is no window or no area.
std::vector<std::uint8_t> snapshotScreenArea(HWND window);

// The first copy from the screen in a process sets up the screen's device
// context, which takes tens of milliseconds under Wine; doing it once at
// start keeps that off the first F4.
void warmUpScreenCopy();

// A screen coordinate as SendInput's absolute scale (0..65535 over the
// virtual desktop) expects it, so that the pointer lands on exactly that pixel.
LONG normalizedCoordinate(int screen, int virtualOrigin, int virtualSize);

void leftClickAt(int screenX, int screenY);

void waitPrecisely(std::int32_t milliseconds);

}  // namespace pelmora::win32
