#include "platform/win32/window_created.h"

#include <uxtheme.h>

#include "ui/control_layout.h"

namespace pelmora {

namespace {

// Any fixed number in 0x0000..0xBFFF serves an application's hot key.
constexpr int kHotkeyIdentifier = 1;
constexpr UINT kNoModifiers = 0;

void turnOnVisualStyle() {
    // With the common-controls manifest this lets the window and its
    // controls draw in the system's themed style.
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS);
}

HWND hotkeyLabel(HWND controlWindow) {
    const auto label = findControlLayout("hotkeyLabel");
    return label ? GetDlgItem(controlWindow, label->id) : nullptr;
}

}  // namespace

HotkeyRoute onWindowCreated(ProgramState& state, HWND controlWindow) {
    turnOnVisualStyle();
    const HotkeyRoute route{controlWindow, hotkeyLabel(controlWindow)};
    RegisterHotKey(route.owner, kHotkeyIdentifier, kNoModifiers, VK_F4);
    state.hotkeyId = kHotkeyIdentifier;
    return route;
}

}  // namespace pelmora
