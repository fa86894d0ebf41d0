#pragma once

#include <windows.h>

namespace pelmora {

// The font of the control window's texts at the given DPI: a face that has the
// Chinese glyphs where one is installed ("Microsoft YaHei UI" on Windows,
// "WenQuanYi Micro Hei" under Wine), else the system's default GUI font.
// The caller deletes it.
HFONT createUiFont(UINT dpi);

}  // namespace pelmora
