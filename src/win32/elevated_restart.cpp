#include <windows.h>
#include <shellapi.h>

#include <string>

#include "win32/wide_text.h"
#include "win32/win32_field_cases.h"
#include "ui/command_line.h"
#include "ui/speed_text.h"

namespace pelmora {

namespace {

std::wstring ownExePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);  // cut short: a long path
    }
}

std::wstring currentFolder() {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    folder.resize(GetCurrentDirectoryW(size, folder.data()));
    return folder;
}

}  // namespace

namespace field_rules {

std::optional<std::wstring> restartParameters(std::wstring_view millisecondsText) {
    // The box's own rule, so that a speed typed in full-width digits goes on
    // as plain digits, and nothing but digits ever reaches the command line.
    const std::optional<std::int32_t> milliseconds = speedMillisecondsFromText(toUtf8(millisecondsText));
    if (!milliseconds) return std::nullopt;
    return toWide(std::string(kRestartedOption)) + L" --milliseconds " + toWide(std::to_string(*milliseconds));
}

}  // namespace field_rules

bool restartElevated(std::wstring_view millisecondsText, HWND owner) {
    // Only digits get into the parameters, so they need no quoting.
    const auto parameters = field_rules::restartParameters(millisecondsText);
    const std::wstring exe = ownExePath();
    if (!parameters || exe.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    // The elevated run would otherwise start in the system folder.
    const std::wstring folder = currentFolder();
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    // NOASYNC: the start is complete on return, as the caller closes this run
    // right after. NO_UI: no message box of the shell's; the caller reports.
    start.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    start.hwnd = owner;
    start.lpVerb = L"runas";
    start.lpFile = exe.c_str();
    start.lpParameters = parameters->c_str();
    start.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&start) != FALSE;
}

}  // namespace pelmora
