#pragma once

// Small windows of the tests' own, standing in for the game and for the
// control window where a test needs one in its own process.

#include <windows.h>

#include <cstdint>

namespace pelmora::win_test {

// The pattern both painting windows draw, 200 x 120: four quarters, red
// (top left), green (top right), blue (bottom left), grey (bottom right),
// as 0x00RRGGBB.
inline constexpr int kPatternWidth = 200;
inline constexpr int kPatternHeight = 120;
std::uint32_t patternColourAt(int x, int y);

// A borderless popup that paints the pattern for WM_PAINT and for
// WM_PRINTCLIENT alike, as a window that can be printed does.
HWND openPrintableWindow(int left, int top);

// The same popup painting only for WM_PAINT, as a window that cannot be
// printed: printing it gives its background, one flat colour.
HWND openPaintOnlyWindow(int left, int top);

// Handles the queued messages of the calling thread (and so its hooks) for
// about milliseconds.
void pumpMessages(int milliseconds);

}  // namespace pelmora::win_test
