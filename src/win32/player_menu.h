#pragma once

#include <windows.h>

namespace pelmora {

// The player's choices in the control window's system menu (its title-bar
// icon): "设置热键…" opens the hot key dialog; "只提示不点击" is ticked while
// hint mode is on.

// The items' commands. The system keeps the low four bits of a system
// command for itself and uses the values from 0xF000 on.
inline constexpr UINT kHotKeyCommand = 0x0120;
inline constexpr UINT kHintModeCommand = 0x0130;

void addPlayerMenu(HWND window);

inline bool isPlayerCommand(WPARAM command, UINT which) { return (command & 0xFFF0) == which; }

// Ticks or unticks "只提示不点击".
void showHintModeTicked(HWND window, bool ticked);

}  // namespace pelmora
