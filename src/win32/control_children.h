#pragma once

#include <windows.h>

namespace pelmora {

// Creates every control of the layout (the timer excepted: it is a timer of
// the window, not a child) as a child of window, with its identifier and
// start text. Returns false when one of them cannot be created.
bool createControls(HWND window, HINSTANCE instance);

// Puts every control at its layout place and size scaled to dpi (exactly the
// layout at 96 DPI) and gives it font.
void placeControls(HWND window, UINT dpi, HFONT font);

// The window's outer size at dpi: the layout's client area scaled to dpi plus
// the frame and caption bar that the window's style has at that dpi, so that
// at 96 DPI the outer size is exactly the layout's.
SIZE outerWindowSize(HWND window, UINT dpi);

}  // namespace pelmora
