/*
 * Hands the built-in address to the shell; the check comes first because ShellExecuteW would open
 * a file or program just as readily.
 */
#include "win32/maker_link.h"

#include <windows.h>
#include <shellapi.h>

#include "win32/wide_text.h"
#include "ui/web_address.h"

#ifndef PELMORA_MAKER_URL
#error "PELMORA_MAKER_URL names the hyperlink's target; the build sets it"
#endif

namespace pelmora {

void openMakerSite() {
    constexpr const char* kMakerSite = PELMORA_MAKER_URL;
    if (!isWebAddress(kMakerSite)) return;
    ShellExecuteW(nullptr, L"open", toWide(kMakerSite).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace pelmora
