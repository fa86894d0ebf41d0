#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "app/state.h"

namespace pelmora {

// How F4 reaches the window, when it does.
enum class HotkeyWay { none, registered, keyboardHook };

// Where the hot key's presses go: the window that receives them as WM_HOTKEY
// and the label whose feedback event each press raises, and what has to be
// given back at the end.
struct HotkeyRoute {
    HWND owner = nullptr;
    HWND feedbackTarget = nullptr;
    int identifier = 0;
    HotkeyWay way = HotkeyWay::none;
    HHOOK keyboardHook = nullptr;  // the fallback's hook, while there is one
};

// The control window's created event: turns the themed visual style on,
// takes the native handles of the window and hotkeyLabel, and takes F4 (no
// modifier keys) for the window (takeHotkey), storing the identifier used in
// hotkeyId.
HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow);

// Registers F4 as a global hot key owned by the window. When another program
// holds F4, falls back to a keyboard hook that posts the same WM_HOTKEY, and
// says so in statusLine; when that fails too, says that F4 cannot be used.
void takeHotkey(HotkeyRoute& route);

// Gives F4 back: unregisters the hot key or removes the hook. For the
// window's destruction, and before a restart whose new run must take F4.
void releaseHotkey(HotkeyRoute& route);

// The statusLine text (UTF-8) for the way F4 was taken; none when the hint
// stays.
std::optional<std::string_view> hotkeyStatusText(HotkeyWay way);

}  // namespace pelmora
