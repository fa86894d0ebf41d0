#pragma once

#include <windows.h>

#include "app/state.h"

namespace pelmora {

// Where the hot key's presses go: the window that receives them and the label
// whose feedback event each press raises.
struct HotkeyRoute {
    HWND owner = nullptr;
    HWND feedbackTarget = nullptr;
};

// The control window's created event: turns the themed visual style on,
// takes the native handles of the window and hotkeyLabel, and registers F4 (no
// modifier keys) as a global hot key owned by the window, storing the
// identifier used in hotkeyId. The result is neither tested nor reported:
// when another program holds F4, F4 simply does nothing here.
HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow);

}  // namespace pelmora
