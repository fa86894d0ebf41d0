/*
 * Both functions change the window's own copy of the system menu, which GetSystemMenu with FALSE
 * returns, so addPlayerMenu has to run before there is an item to tick.
 */
#include "win32/player_menu.h"

namespace pelmora {

void addPlayerMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kHotKeyCommand, L"设置热键…");
    AppendMenuW(menu, MF_STRING | MF_UNCHECKED, kHintModeCommand, L"只提示不点击");
}

void showHintModeTicked(HWND window, bool ticked) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (menu) CheckMenuItem(menu, kHintModeCommand, MF_BYCOMMAND | (ticked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace pelmora
