#include "win32/second_start_notice.h"

#include <windows.h>

#include <string>

#include "win32/wide_text.h"

namespace pelmora {

namespace {

bool isUsable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// A console takes UTF-16 whatever its code page; a file or pipe gets UTF-8.
bool writeLine(HANDLE out, const std::string& text) {
    const std::wstring wide = toWide(text) + L"\r\n";
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(out, &mode)) {
        return WriteConsoleW(out, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr) != FALSE;
    }
    const std::string bytes = text + "\r\n";
    return WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE;
}

// A program of the windows subsystem has no console of its own; started
// from a command prompt it can still write into that prompt's.
HANDLE parentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return INVALID_HANDLE_VALUE;
    return CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

void tellWhoStartedUs(std::string_view text) {
    const std::string line(text);
    const HANDLE standardError = GetStdHandle(STD_ERROR_HANDLE);
    if (isUsable(standardError) && GetFileType(standardError) != FILE_TYPE_UNKNOWN && writeLine(standardError, line)) {
        return;
    }
    const HANDLE console = parentConsole();
    if (isUsable(console) && writeLine(console, line)) return;
    MessageBoxW(nullptr, toWide(line).c_str(), L"Pelmora", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace pelmora
