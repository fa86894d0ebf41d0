#include "win32/system_version.h"

#include <windows.h>

#include <sstream>

#include "win32/wide_text.h"

namespace pelmora {

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
using WineGetVersionFunction = const char*(CDECL*)();

// GetProcAddress hands back a plain FARPROC; the cast to the real type goes
// through void* so the compiler does not call it a function cast.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    if (!module) return nullptr;
    void* const address = reinterpret_cast<void*>(GetProcAddress(module, name));
    return reinterpret_cast<Function>(address);
}

}  // namespace

std::string systemVersionText() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    std::ostringstream text;
    text << "Windows";
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    const auto rtlGetVersion = lookUp<RtlGetVersionFunction>(ntdll, "RtlGetVersion");
    if (rtlGetVersion && rtlGetVersion(&version) == 0) {
        text << ' ' << version.dwMajorVersion << '.' << version.dwMinorVersion << '.' << version.dwBuildNumber;
        if (version.szCSDVersion[0] != L'\0') text << ' ' << toUtf8(version.szCSDVersion);
    } else {
        text << "（版本未知）";
    }
    const auto wineGetVersion = lookUp<WineGetVersionFunction>(ntdll, "wine_get_version");
    if (wineGetVersion) text << "，Wine " << wineGetVersion();
    return text.str();
}

}  // namespace pelmora
