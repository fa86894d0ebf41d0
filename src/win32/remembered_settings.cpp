/*
 * Carries settings between the control window and the settings file. restoreSettings finds out
 * where the file belongs, reports anything unexpected on the status line, then loads and fills the
 * controls; rememberSettings reads the same controls back and saves them. An empty field in
 * PlayerSettings means "not known" in both directions: restoring leaves that control alone, and
 * saving passes it on empty.
 */
#include "win32/remembered_settings.h"

#include "ui/control_layout.h"
#include "ui/status_text.h"
#include "win32/settings_host.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

// Gives -1 for a name the layout does not have.
int controlIdOf(std::string_view name) {
    const auto layout = findControlLayout(name);
    return layout ? layout->id : -1;
}

// All of it, however long: blanks around the number count as F4 counts them.
std::wstring millisecondsBoxText(HWND window) {
    const HWND box = GetDlgItem(window, controlIdOf("millisecondsBox"));
    // The extra character is room for the terminator. For "120" the buffer is 4 long and
    // GetWindowTextW returns 3; cutting to that count matters, as the length asked for beforehand
    // may be larger than the real one.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return text;
}

void restorePlace(HWND window, const PlayerSettings& settings, SettingsHost& host) {
    RECT outer{};
    if (!GetWindowRect(window, &outer)) return;
    const auto place = placeToRestore(settings, outer.right - outer.left, outer.bottom - outer.top, host);
    // The zero width and height are ignored because of SWP_NOSIZE; the window also keeps its place
    // in the stacking order and does not take the focus.
    if (place) SetWindowPos(window, nullptr, place->left, place->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void showStatus(HWND window, Status status, const std::string& more = "") {
    SetDlgItemTextW(window, controlIdOf("statusLine"), toWide(std::string(statusText(status)) + more).c_str());
}

// Only what the player would not expect is said: the documented move to the
// application data, for a folder closed to writing, goes without a word.
void tellWhereSettingsGo(HWND window, const SettingsPlace& place) {
    switch (place.notice) {
        case SettingsNotice::None: return;
        case SettingsNotice::BesideNotReplaceable: return showStatus(window, Status::SettingsElsewhere, place.path);
        case SettingsNotice::BesideTooLarge: return showStatus(window, Status::SettingsFileTooLarge, place.path);
        case SettingsNotice::NotSaved: return showStatus(window, Status::SettingsNotSaved);
    }
}

}  // namespace

PlayerSettings restoreSettings(HWND controlWindow, bool& settingsKept) {
    Win32SettingsHost host;
    const SettingsPlace place = settingsPlace(host);
    tellWhereSettingsGo(controlWindow, place);
    PlayerSettings settings = loadSettings(host);
    if (settings.milliseconds) {
        SetDlgItemTextW(controlWindow, controlIdOf("millisecondsBox"), std::to_wstring(*settings.milliseconds).c_str());
    }
    // A value that was never saved differs from a saved false: the first leaves the box as it is,
    // the second unticks it.
    if (settings.stopWhenDone) {
        CheckDlgButton(controlWindow, controlIdOf("stopWhenDoneBox"),
                       *settings.stopWhenDone ? BST_CHECKED : BST_UNCHECKED);
    }
    restorePlace(controlWindow, settings, host);
    // The other notices still name a place where saving works, so they count as kept.
    settingsKept = place.notice != SettingsNotice::NotSaved;
    return settings;
}

bool rememberSettings(HWND controlWindow) {
    PlayerSettings settings;
    // Text that is no valid speed leaves this field empty.
    settings.milliseconds = validMilliseconds(toUtf8(millisecondsBoxText(controlWindow)));
    settings.stopWhenDone = IsDlgButtonChecked(controlWindow, controlIdOf("stopWhenDoneBox")) == BST_CHECKED;
    RECT outer{};
    // A minimised window's rectangle is a parking position far off the screen, not the place to
    // come back to.
    if (!IsIconic(controlWindow) && GetWindowRect(controlWindow, &outer)) {
        settings.windowPlace = WindowPlace{outer.left, outer.top};
    }
    Win32SettingsHost host;
    return saveSettings(host, settings);
}

void tellSettingsNotSaved(HWND controlWindow) { showStatus(controlWindow, Status::SettingsNotSaved); }

}  // namespace pelmora
