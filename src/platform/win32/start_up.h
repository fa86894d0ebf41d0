#pragma once

#include <windows.h>

namespace pelmora {

// The program's whole run: state, control window, message loop, release.
// Returns the process's exit code, always 0.
int startUp(HINSTANCE instance);

}  // namespace pelmora
