#pragma once

#include <windows.h>

#include "ui/hot_key_choice.h"
#include "ui/key_press_rule.h"

namespace pelmora {

// The hot key seen by a low-level keyboard hook: the way in when another
// program holds the key (F4, or the player's own) as its hot key and
// RegisterHotKey is refused. Each press of the key with exactly its
// modifiers posts WM_HOTKEY with the given identifier to the owner, as a
// registered hot key would, so the window handles both alike. Every key, the
// hot key included, goes on to the other programs untouched.

// Which key events are presses of the hot key: the first key-down of its key
// with exactly its modifiers held (F4 alone: no Shift, Ctrl, Alt or Windows
// key, since Alt+F4 closes windows and is not ours). The key's auto-repeat
// while held is no new press (ui/key_press_rule.h).
class HotKeyPresses {
public:
    explicit HotKeyPresses(HotKey key = kDefaultHotKey) : key_(key) {}

    // otherModifiers: a modifier held that the hot key does not have, or one
    // it has that is not held.
    bool isPress(UINT message, DWORD virtualKey, bool otherModifiers);

    const HotKey& key() const { return key_; }

private:
    HotKey key_;
    KeyPressRule rule_;
};

// Installs the hook for key on the calling thread, which must run a message
// loop (the owner's thread). nullptr when the system refuses. One per process.
HHOOK hookHotKey(HWND owner, int identifier, const HotKey& key);
void unhookHotKey(HHOOK hook);

}  // namespace pelmora
