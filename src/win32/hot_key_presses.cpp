#include "win32/hot_key_presses.h"

namespace pelmora {

namespace {

// A hook procedure has no context of its own: the one key watched, on the
// owner's thread, from a press until the key is let go.
HHOOK gReleaseHook = nullptr;
DWORD gWatchedKey = 0;
bool gUpSeen = false;
ULONGLONG gLastKeyDown = 0;

// Only notes the key's events and passes every key on: the whole desktop
// waits for it.
LRESULT CALLBACK watchKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (key.vkCode == gWatchedKey) {
            if (message == WM_KEYUP || message == WM_SYSKEYUP) {
                gUpSeen = true;
            } else {
                gLastKeyDown = GetTickCount64();
            }
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

void watchForRelease(const HotKey& key) {
    gWatchedKey = key.virtualKey;
    gUpSeen = false;
    gLastKeyDown = GetTickCount64();
    if (!gReleaseHook) gReleaseHook = SetWindowsHookExW(WH_KEYBOARD_LL, watchKey, GetModuleHandleW(nullptr), 0);
}

void stopWatching(HWND owner) {
    if (owner) KillTimer(owner, kKeyReleaseTimer);
    if (gReleaseHook) UnhookWindowsHookEx(gReleaseHook);
    gReleaseHook = nullptr;
}

// The key as it is now on the keyboard, whichever program has the focus.
bool keyIsDown(const HotKey& key) { return (GetAsyncKeyState(static_cast<int>(key.virtualKey)) & 0x8000) != 0; }

}  // namespace

bool isNewPress(HotkeyRoute& route, WPARAM identifier) {
    if (identifier != static_cast<WPARAM>(route.identifier)) return false;
    // The system matched the key and its modifiers: a key-down of the hot key.
    if (!route.presses.isPress(true, true, false)) return false;
    // Until a hook watches, the keyboard state decides: a quick press may be
    // let go before its WM_HOTKEY is handled, and no hook would see that.
    if (isLetGo(HeldKeyView{false, false, keyIsDown(route.key), 0})) {
        route.presses.isPress(true, false, false);
        return true;
    }
    watchForRelease(route.key);
    // A key-up that came while the hook was being set up is not the hook's
    // to see, but the keyboard state has it by now: a program's press sends
    // its down and up in one go, and the next press may follow at once.
    if (!keyIsDown(route.key)) {
        route.presses.isPress(true, false, false);
        stopWatching(nullptr);
        return true;
    }
    SetTimer(route.owner, kKeyReleaseTimer, kKeyReleaseLookMilliseconds, nullptr);
    return true;
}

void onKeyReleaseTimer(HotkeyRoute& route) {
    const HeldKeyView view{gUpSeen, gReleaseHook != nullptr, keyIsDown(route.key),
                           static_cast<long long>(GetTickCount64() - gLastKeyDown)};
    if (route.presses.held() && !isLetGo(view)) return;
    route.presses.isPress(true, false, false);
    stopWatching(route.owner);
}

void forgetHeldPress(HotkeyRoute& route) {
    stopWatching(route.owner);
    route.presses = KeyPressRule{};
}

}  // namespace pelmora
