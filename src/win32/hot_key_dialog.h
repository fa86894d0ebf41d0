#pragma once

#include <windows.h>

#include <optional>

#include "ui/hot_key_choice.h"

namespace pelmora {

// "设置热键": a small modal dialog over the control window with the standard
// hot key control, showing the key in use. OK with a key the rules refuse
// (ui/hot_key_choice.h) says why under the control and keeps the dialog
// open; the player can mend the choice or cancel.

// Identifiers of the dialog's own controls, for the window tests.
inline constexpr int kHotKeyControlId = 201;
inline constexpr int kHotKeyReasonId = 202;
inline constexpr const wchar_t* kHotKeyDialogTitle = L"设置热键";

// The key chosen, or none when the player cancelled.
std::optional<HotKey> chooseHotKey(HWND owner, const HotKey& current);

}  // namespace pelmora
