#include "win32/hot_key_presses.h"

namespace pelmora {

namespace {

// A hook procedure has no context of its own: the one key watched, on the
// owner's thread, from a press until the key is let go.
HHOOK gReleaseHook = nullptr;
DWORD gWatchedKey = 0;
DWORD gWatchedScanCode = 0;
bool gUpSeen = false;
ULONGLONG gLastKeyDown = 0;

// Only notes the key's events and passes every key on: the whole desktop
// waits for it. The key-up is known by the key's code or by the physical
// key (its scan code), whose code NumLock or Shift may have changed while
// it was held.
LRESULT CALLBACK watchKey(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        if (up && isSamePhysicalKey(key, gWatchedKey, gWatchedScanCode)) {
            gUpSeen = true;
        } else if (!up && key.vkCode == gWatchedKey) {
            gLastKeyDown = GetTickCount64();
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

void watchForRelease(const HotKey& key) {
    gWatchedKey = key.virtualKey;
    gWatchedScanCode = scanCodeOf(key.virtualKey);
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

DWORD scanCodeOf(DWORD virtualKey) { return MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC_EX); }

bool isSamePhysicalKey(const KBDLLHOOKSTRUCT& event, DWORD virtualKey, DWORD scanCode) {
    if (event.vkCode == virtualKey) return true;
    if (scanCode == 0 || event.scanCode == 0) return false;
    const DWORD extended = (event.flags & LLKHF_EXTENDED) != 0 ? 0xE000 : 0;
    return (event.scanCode | extended) == scanCode;
}

bool isNewPress(HotkeyRoute& route, WPARAM identifier) {
    if (identifier != static_cast<WPARAM>(route.identifier)) return false;
    // The hook's route posts a key-down only when its own rule saw the key
    // let go since the last one (hot_key_hook.h): each is a press, however
    // soon after the last, and nothing needs watching.
    if (route.way == HotkeyWay::keyboardHook) return true;
    // A key-up the watch saw readies this press, though the timer has not
    // looked yet: WM_TIMER comes only once no other message waits, so a
    // quick second press's WM_HOTKEY is handled before it.
    if (route.presses.held() && gReleaseHook && gUpSeen) {
        route.presses.isPress(true, false, false);
        stopWatching(route.owner);
    }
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
