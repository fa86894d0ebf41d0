#include "win32/remembered_settings.h"

#include "ui/control_layout.h"
#include "win32/settings_host.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

int controlIdOf(std::string_view name) {
    const auto layout = findControlLayout(name);
    return layout ? layout->id : -1;
}

std::wstring millisecondsBoxText(HWND window) {
    wchar_t text[64] = {};
    GetDlgItemTextW(window, controlIdOf("millisecondsBox"), text, static_cast<int>(std::size(text)));
    return text;
}

void restorePlace(HWND window, const PlayerSettings& settings, SettingsHost& host) {
    RECT outer{};
    if (!GetWindowRect(window, &outer)) return;
    const auto place = placeToRestore(settings, outer.right - outer.left, outer.bottom - outer.top, host);
    if (place) SetWindowPos(window, nullptr, place->left, place->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

PlayerSettings restoreSettings(HWND controlWindow) {
    Win32SettingsHost host;
    const PlayerSettings settings = loadSettings(host);
    if (settings.milliseconds) {
        SetDlgItemTextW(controlWindow, controlIdOf("millisecondsBox"), std::to_wstring(*settings.milliseconds).c_str());
    }
    if (settings.stopWhenDone) {
        CheckDlgButton(controlWindow, controlIdOf("stopWhenDoneBox"), *settings.stopWhenDone ? BST_CHECKED : BST_UNCHECKED);
    }
    restorePlace(controlWindow, settings, host);
    return settings;
}

void rememberSettings(HWND controlWindow) {
    PlayerSettings settings;
    settings.milliseconds = validMilliseconds(toUtf8(millisecondsBoxText(controlWindow)));
    settings.stopWhenDone = IsDlgButtonChecked(controlWindow, controlIdOf("stopWhenDoneBox")) == BST_CHECKED;
    RECT outer{};
    if (!IsIconic(controlWindow) && GetWindowRect(controlWindow, &outer)) {
        settings.windowPlace = WindowPlace{outer.left, outer.top};
    }
    Win32SettingsHost host;
    saveSettings(host, settings);
}

}  // namespace pelmora
