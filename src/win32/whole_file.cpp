/*
 * Reads, replaces and prepares the place for small files through Win32 calls, reporting failure by
 * return value. Reading checks the size before allocating. Replacing writes a sibling file whose
 * name ends in .new, closes it, then moves it over the target. Both hold their handles in a scoped
 * owner, so early returns close them too.
 */
#include "win32/whole_file.h"

#include <windows.h>

namespace pelmora {

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        // A successful write of zero bytes counts as failure, since the loop would otherwise never
        // end.
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The handle closes on return; it is opened without sharing, so the later move would fail while it
// stayed open.
bool writeNewFile(const std::wstring& path, std::string_view bytes) {
    const FileHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() && writeAll(file.get(), bytes);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::wstring& path, std::size_t maxBytes) {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.valid() || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
        return std::nullopt;
    }
    // Keeps only what was read, should the file have shrunk since its size was taken; an empty
    // file gives an empty string, not nullopt.
    bytes.resize(read);
    return bytes;
}

bool replaceWholeFile(const std::wstring& path, std::string_view bytes) {
    const std::wstring fresh = path + L".new";
    if (!writeNewFile(fresh, bytes)) {
        DeleteFileW(fresh.c_str());
        return false;
    }
    if (MoveFileExW(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    DeleteFileW(fresh.c_str());
    return false;
}

bool makeFolders(const std::wstring& folder) {
    if (folder.empty()) return false;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const std::size_t parentEnd = folder.find_last_of(L"\\/");
    // Index 2 is the separator after a drive letter, where recursion stops: C:\a\b splits at 4 and
    // makes C:\a first, which splits at 2.
    if (parentEnd != std::wstring::npos && parentEnd > 2) makeFolders(folder.substr(0, parentEnd));
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace pelmora
