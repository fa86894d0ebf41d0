#include "win32/window_created.h"

#include <uxtheme.h>

#include "win32/hot_key_hook.h"
#include "win32/hot_key_presses.h"
#include "win32/wide_text.h"
#include "ui/control_layout.h"
#include "ui/status_text.h"

namespace pelmora {

namespace {

// Any fixed number in 0x0000..0xBFFF serves an application's hot key.
constexpr int kHotkeyIdentifier = 1;
// The system's auto-repeat of a held key is no new press.
constexpr UINT kOncePerPress = MOD_NOREPEAT;

UINT modifiersOf(const HotKey& key) {
    return (key.ctrl ? MOD_CONTROL : 0u) | (key.alt ? MOD_ALT : 0u) | (key.shift ? MOD_SHIFT : 0u);
}

void turnOnVisualStyle() {
    // With the common-controls manifest this lets the window and its
    // controls draw in the system's themed style.
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
}

HWND childNamed(HWND controlWindow, std::string_view name) {
    const auto layout = findControlLayout(name);
    return layout ? GetDlgItem(controlWindow, layout->id) : nullptr;
}

// With MOD_NOREPEAT first; a system that refuses the flag gets the key
// without it. When the key is taken, both calls fail and the hook follows.
bool registerKey(const HotkeyRoute& route) {
    const UINT modifiers = modifiersOf(route.key);
    return RegisterHotKey(route.owner, route.identifier, modifiers | kOncePerPress, route.key.virtualKey) ||
           RegisterHotKey(route.owner, route.identifier, modifiers, route.key.virtualKey);
}

// With F4 the texts stay exactly as they always were; another key's name
// takes F4's place, in the hint too.
void showHotkeyStatus(const HotkeyRoute& route) {
    const auto text = hotkeyStatusText(route.way);
    const HWND statusLine = childNamed(route.owner, "statusLine");
    if (!statusLine) return;
    if (text) {
        SetWindowTextW(statusLine, toWide(namingKey(*text, hotKeyName(route.key))).c_str());
    } else if (!(route.key == kDefaultHotKey)) {
        SetWindowTextW(statusLine, toWide(namingKey(statusText(Status::PressToStart), hotKeyName(route.key))).c_str());
    }
}

}  // namespace

std::optional<std::string_view> hotkeyStatusText(HotkeyWay way) {
    switch (way) {
        case HotkeyWay::registered: return std::nullopt;
        case HotkeyWay::keyboardHook: return "F4被其他程序占用，已改用键盘钩子";
        case HotkeyWay::none: return "F4被其他程序占用，无法使用热键";
    }
    return std::nullopt;
}

HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow, const HotKey& key) {
    turnOnVisualStyle();
    HotkeyRoute route{controlWindow, childNamed(controlWindow, "hotkeyLabel"), kHotkeyIdentifier};
    route.key = key;
    takeHotkey(route);
    state.hotkeyId = kHotkeyIdentifier;
    return route;
}

void takeHotkey(HotkeyRoute& route) {
    releaseHotkey(route);
    // Refused mostly with ERROR_HOTKEY_ALREADY_REGISTERED: another program
    // holds the key - never another Pelmora, as only one runs per session
    // (one_copy.h) and the restart gives the key back before its new run
    // starts. The hook sees every key before any hot key is matched, so the
    // key still reaches us, except while a program run as administrator has
    // the focus (a hook sees nothing of a process above it).
    if (registerKey(route)) {
        route.way = HotkeyWay::registered;
    } else if ((route.keyboardHook = hookHotKey(route.owner, route.identifier, route.key)) != nullptr) {
        route.way = HotkeyWay::keyboardHook;
    }
    showHotkeyStatus(route);
}

void releaseHotkey(HotkeyRoute& route) {
    if (route.way == HotkeyWay::registered) UnregisterHotKey(route.owner, route.identifier);
    if (route.keyboardHook) unhookHotKey(route.keyboardHook);
    route.keyboardHook = nullptr;
    route.way = HotkeyWay::none;
    forgetHeldPress(route);
}

}  // namespace pelmora
