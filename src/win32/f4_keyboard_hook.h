#pragma once

#include <windows.h>

#include "ui/key_press_rule.h"

namespace pelmora {

// F4 seen by a low-level keyboard hook: the way in when another program
// holds F4 as its own hot key and RegisterHotKey is refused. Each press of
// F4 alone posts WM_HOTKEY with the given identifier to the owner, as a
// registered hot key would, so the window handles both alike. Every key,
// F4 included, goes on to the other programs untouched.

// Which key events are presses of F4 alone: the first key-down of F4 with no
// Shift, Ctrl, Alt or Windows key held (Alt+F4 closes windows, and is not
// ours). The key's auto-repeat while held is no new press (ui/key_press_rule.h).
class F4Presses {
public:
    bool isPress(UINT message, DWORD virtualKey, bool modifierHeld);

private:
    KeyPressRule rule_;
};

// Installs the hook on the calling thread, which must run a message loop
// (the owner's thread). nullptr when the system refuses. One per process.
HHOOK hookF4(HWND owner, int identifier);
void unhookF4(HHOOK hook);

}  // namespace pelmora
