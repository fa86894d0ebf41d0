#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "ui/hot_key_choice.h"
#include "ui/key_press_rule.h"
#include "ui/program_state.h"

namespace pelmora {

// How the hot key reaches the window, when it does.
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
    HotKey key = kDefaultHotKey;   // F4, or the key the player chose
    KeyPressRule presses{};        // whether the key is held since its last press (hot_key_presses.h)
};

// The control window's created event: turns the themed visual style on,
// takes the native handles of the window and hotkeyLabel, and takes key (F4
// unless the player chose another) for the window (takeHotkey), storing the
// identifier used in hotkeyId.
HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow, const HotKey& key);

// Registers route.key as a global hot key owned by the window. When another
// program holds it, falls back to a keyboard hook that posts the same
// WM_HOTKEY, and says so in statusLine; when that fails too, says that the
// key cannot be used. A key other than F4 puts its name into the hint.
void takeHotkey(HotkeyRoute& route);

// Gives the key back: unregisters the hot key or removes the hook, and
// forgets a press still held. For the window's destruction, before a
// restart whose new run must take the key, and before another key is taken.
void releaseHotkey(HotkeyRoute& route);

// The statusLine text (UTF-8) for the way the key was taken; none when the
// hint stays as it is.
std::optional<std::string_view> hotkeyStatusText(HotkeyWay way);

}  // namespace pelmora
