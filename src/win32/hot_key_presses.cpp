#include "win32/hot_key_presses.h"

namespace pelmora {

namespace {

// The key as it is now on the keyboard, whichever program has the focus.
bool keyIsDown(const HotKey& key) { return (GetAsyncKeyState(static_cast<int>(key.virtualKey)) & 0x8000) != 0; }

}  // namespace

bool isNewPress(HotkeyRoute& route, WPARAM identifier) {
    if (identifier != static_cast<WPARAM>(route.identifier)) return false;
    // The system matched the key and its modifiers: a key-down of the hot key.
    if (!route.presses.isPress(true, true, false)) return false;
    SetTimer(route.owner, kKeyReleaseTimer, kKeyReleaseLookMilliseconds, nullptr);
    return true;
}

void onKeyReleaseTimer(HotkeyRoute& route) {
    if (route.presses.held() && keyIsDown(route.key)) return;
    route.presses.isPress(true, false, false);
    KillTimer(route.owner, kKeyReleaseTimer);
}

void forgetHeldPress(HotkeyRoute& route) {
    if (route.owner) KillTimer(route.owner, kKeyReleaseTimer);
    route.presses = KeyPressRule{};
}

}  // namespace pelmora
