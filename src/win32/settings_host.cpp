/*
 * Answers the settings code's questions about folders, files and monitors with Win32 calls,
 * turning UTF-8 paths into UTF-16 on the way in and back on the way out. Failures come back as
 * plain values: an empty string, false or a file kind. Whether something can be written is found
 * by opening it for writing, since attributes alone do not settle it.
 */
#include "win32/settings_host.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "win32/whole_file.h"
#include "win32/wide_text.h"

namespace pelmora {

namespace {

// "C:\Games\pelmora.exe" gives "C:\Games", without the last separator; a bare file name gives an
// empty string.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t end = path.find_last_of(L"\\/");
    return end == std::wstring::npos ? std::wstring() : path.substr(0, end);
}

}  // namespace

std::string Win32SettingsHost::programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return "";
        // When the buffer is too small the path is cut and the buffer's size is returned, so only
        // a smaller length proves the path whole. Otherwise the buffer doubles, 260 to 520 to
        // 1040, and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return toUtf8(folderOf(path));
        }
        path.resize(path.size() * 2);
    }
}

std::string Win32SettingsHost::appDataFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return "";
    return toUtf8(path);
}

// The folder's attributes do not tell (Program Files is not marked read-only,
// and rights decide): making a file there and letting it go does.
bool Win32SettingsHost::folderWritable(const std::string& folder) {
    const std::wstring probe =
        toWide(folder) + L"\\pelmora-write-test-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    // CREATE_NEW fails rather than open a file that is already there, and the process id in the
    // name keeps two running copies apart. Closing the handle deletes the file.
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

SettingsFileKind Win32SettingsHost::fileKind(const std::string& path) {
    const std::wstring widePath = toWide(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        // Any other error, such as denied access, does not show that the path is free, so it
        // counts as not replaceable.
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return missing ? SettingsFileKind::Missing : SettingsFileKind::NotReplaceable;
    }
    if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return SettingsFileKind::NotReplaceable;
    }
    // Both halves are needed: a file of exactly 4 GiB has a low half of 0 and would pass for an
    // empty one.
    const unsigned long long size = (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Asked before the rights, so a file that is both too large and closed to writing is reported
    // as too large. One of exactly the limit passes.
    if (size > kLargestSettingsFile) return SettingsFileKind::TooLarge;
    // Rights the attributes do not show (the file's own access list) decide
    // too: opening it for writing, and writing nothing, asks them.
    const HANDLE file =
        CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return SettingsFileKind::NotReplaceable;
    CloseHandle(file);
    return SettingsFileKind::Replaceable;
}

std::optional<std::string> Win32SettingsHost::readFile(const std::string& path) {
    return readWholeFile(toWide(path), kLargestSettingsFile);
}

bool Win32SettingsHost::writeFile(const std::string& path, std::string_view bytes) {
    const std::wstring widePath = toWide(path);
    // The folders come first, as a file cannot be made in a missing one; if they fail, no write is
    // tried.
    return makeFolders(folderOf(widePath)) && replaceWholeFile(widePath, bytes);
}

bool Win32SettingsHost::onSomeMonitor(const WindowRect& area) {
    const RECT rect{area.left, area.top, area.right, area.bottom};
    // MONITOR_DEFAULTTONULL gives null when the area touches no monitor; a partial overlap is
    // enough for true.
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
}

}  // namespace pelmora
