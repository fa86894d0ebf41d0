#include "win32/player_menu.h"

namespace pelmora {

void addPlayerMenu(HWND window) {
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (!menu) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kHotKeyCommand, L"设置热键…");
}

}  // namespace pelmora
