#include "win32/f4_keyboard_hook.h"

#include <initializer_list>

namespace pelmora {

namespace {

// A hook procedure has no context of its own: the one hook's target.
HWND gOwner = nullptr;
int gIdentifier = 0;
F4Presses gPresses;

bool modifierHeld() {
    for (const int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN}) {
        if (GetAsyncKeyState(key) & 0x8000) return true;
    }
    return false;
}

// The system waits for this on every key of the whole desktop (and drops a
// hook that is too slow), so it only posts and passes the key on.
LRESULT CALLBACK lowLevelKeyboard(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && gOwner) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (gPresses.isPress(static_cast<UINT>(message), key.vkCode, modifierHeld())) {
            PostMessageW(gOwner, WM_HOTKEY, static_cast<WPARAM>(gIdentifier), MAKELPARAM(0, VK_F4));
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

bool F4Presses::isPress(UINT message, DWORD virtualKey, bool modifierHeld) {
    const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    return rule_.isPress(virtualKey == VK_F4, keyDown, modifierHeld);
}

HHOOK hookF4(HWND owner, int identifier) {
    gOwner = owner;
    gIdentifier = identifier;
    gPresses = F4Presses{};
    const HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelKeyboard, GetModuleHandleW(nullptr), 0);
    if (!hook) gOwner = nullptr;
    return hook;
}

void unhookF4(HHOOK hook) {
    if (hook) UnhookWindowsHookEx(hook);
    gOwner = nullptr;
}

}  // namespace pelmora
