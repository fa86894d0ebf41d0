#include "win32/hot_key_hook.h"

#include "win32/hot_key_presses.h"

namespace pelmora {

namespace {

// A hook procedure has no context of its own: the one hook's target.
HWND gOwner = nullptr;
int gIdentifier = 0;
HotKeyPresses gPresses;
DWORD gScanCode = 0;

bool held(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Whether the modifiers held now are other than the key's own.
bool otherModifiersHeld(const HotKey& key) {
    const bool windowsKey = held(VK_LWIN) || held(VK_RWIN);
    return windowsKey || held(VK_CONTROL) != key.ctrl || held(VK_MENU) != key.alt || held(VK_SHIFT) != key.shift;
}

// The system waits for this on every key of the whole desktop (and drops a
// hook that is too slow), so it only posts and passes the key on.
LRESULT CALLBACK lowLevelKeyboard(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && gOwner) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        // Only the hot key's own key asks for the modifiers' state. Its
        // key-up may come under another code (NumLock or Shift changed
        // while it was held): the physical key's counts, or the next press
        // would be taken for the same one held.
        const DWORD ownKey = gPresses.key().virtualKey;
        const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        const bool ours = up ? isSamePhysicalKey(key, ownKey, gScanCode) : key.vkCode == ownKey;
        if (ours && gPresses.isPress(static_cast<UINT>(message), ownKey, otherModifiersHeld(gPresses.key()))) {
            PostMessageW(gOwner, WM_HOTKEY, static_cast<WPARAM>(gIdentifier), MAKELPARAM(0, key.vkCode));
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

bool HotKeyPresses::isPress(UINT message, DWORD virtualKey, bool otherModifiers) {
    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    return rule_.isPress(virtualKey == key_.virtualKey, keyDown, otherModifiers);
}

HHOOK hookHotKey(HWND owner, int identifier, const HotKey& key) {
    gOwner = owner;
    gIdentifier = identifier;
    gPresses = HotKeyPresses{key};
    gScanCode = scanCodeOf(key.virtualKey);
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKeyboard, GetModuleHandleW(nullptr), 0);
    if (!hook) gOwner = nullptr;
    return hook;
}

void unhookHotKey(HHOOK hook) {
    if (hook) UnhookWindowsHookEx(hook);
    gOwner = nullptr;
}

}  // namespace pelmora
