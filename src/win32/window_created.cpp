#include "win32/window_created.h"

#include <uxtheme.h>

#include "win32/f4_keyboard_hook.h"
#include "win32/wide_text.h"
#include "ui/control_layout.h"

namespace pelmora {

namespace {

// Any fixed number in 0x0000..0xBFFF serves an application's hot key.
constexpr int kHotkeyIdentifier = 1;
// F4 alone; the system's auto-repeat of a held F4 is no new press.
constexpr UINT kF4OncePerPress = MOD_NOREPEAT;
constexpr UINT kNoModifiers = 0;

void turnOnVisualStyle() {
    // With the common-controls manifest this lets the window and its
    // controls draw in the system's themed style.
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
}

HWND childNamed(HWND controlWindow, std::string_view name) {
    const auto layout = findControlLayout(name);
    return layout ? GetDlgItem(controlWindow, layout->id) : nullptr;
}

// With MOD_NOREPEAT first; a system that refuses the flag gets F4 without
// it. When F4 is taken, both calls fail and the hook follows.
bool registerF4(const HotkeyRoute& route) {
    return RegisterHotKey(route.owner, route.identifier, kF4OncePerPress, VK_F4) ||
           RegisterHotKey(route.owner, route.identifier, kNoModifiers, VK_F4);
}

void showHotkeyStatus(const HotkeyRoute& route) {
    const auto text = hotkeyStatusText(route.way);
    const HWND statusLine = childNamed(route.owner, "statusLine");
    if (text && statusLine) SetWindowTextW(statusLine, toWide(*text).c_str());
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

HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow) {
    turnOnVisualStyle();
    HotkeyRoute route{controlWindow, childNamed(controlWindow, "hotkeyLabel"), kHotkeyIdentifier};
    takeHotkey(route);
    state.hotkeyId = kHotkeyIdentifier;
    return route;
}

void takeHotkey(HotkeyRoute& route) {
    releaseHotkey(route);
    // Refused mostly with ERROR_HOTKEY_ALREADY_REGISTERED: another program
    // holds F4 - never another Pelmora, as only one runs per session
    // (one_copy.h) and the restart gives F4 back before its new run starts.
    // The hook sees every key before any hot key is matched, so F4 still
    // reaches us, except while a program run as administrator has the focus
    // (a hook sees nothing of a process above it).
    if (registerF4(route)) {
        route.way = HotkeyWay::registered;
    } else if ((route.keyboardHook = hookF4(route.owner, route.identifier)) != nullptr) {
        route.way = HotkeyWay::keyboardHook;
    }
    showHotkeyStatus(route);
}

void releaseHotkey(HotkeyRoute& route) {
    if (route.way == HotkeyWay::registered) UnregisterHotKey(route.owner, route.identifier);
    if (route.keyboardHook) unhookF4(route.keyboardHook);
    route.keyboardHook = nullptr;
    route.way = HotkeyWay::none;
}

}  // namespace pelmora
