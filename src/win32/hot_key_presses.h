#pragma once

#include <windows.h>

#include "win32/window_created.h"

namespace pelmora {

// One press of the hot key, one start or stop, on both routes and with any
// modifiers: a WM_HOTKEY counts only when the key has been let go since the
// last one that counted (ui/key_press_rule.h). A registered hot key repeats
// while held where the system ignores MOD_NOREPEAT, and brings no key-up; so
// from each press that counts until the key is let go, a keyboard hook
// watches for its key-up and the owner looks at it on a timer.

// The owner's timer that looks for the key's release; the owner passes its
// ticks to onKeyReleaseTimer.
inline constexpr UINT_PTR kKeyReleaseTimer = 0x4B52;
inline constexpr UINT kKeyReleaseLookMilliseconds = 20;

// Whether this WM_HOTKEY (its wParam) is a new press of route's key. When it
// is, the timer starts looking for the key's release.
bool isNewPress(HotkeyRoute& route, WPARAM identifier);

// A tick of kKeyReleaseTimer: once the key is up, the next WM_HOTKEY is a
// press again and the timer stops.
void onKeyReleaseTimer(HotkeyRoute& route);

// Forgets a press still held, for a key given back or changed.
void forgetHeldPress(HotkeyRoute& route);

// The physical key of a virtual key, with 0xE000 for an extended one (the
// number pad's Enter and the arrows beside it differ only so); 0 for none.
DWORD scanCodeOf(DWORD virtualKey);

// Whether a keyboard hook's event is the given key: its code, or the same
// physical key under another code (NumLock or Shift turns Num1 into End).
bool isSamePhysicalKey(const KBDLLHOOKSTRUCT& event, DWORD virtualKey, DWORD scanCode);

}  // namespace pelmora
