// FileView on Windows: the file opened by its UTF-16 name (a UTF-8 name
// turned into ANSI would lose every character outside the code page), read
// at 64-bit offsets (a capture may sit in a file over 2 GiB).
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "file_view.h"

namespace pelmora::inspect {

namespace {

std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

void setErrnoFromLastError() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: errno = ENOENT; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: errno = EACCES; break;
        default: errno = EIO; break;
    }
}

// Reads until out is full or the file ends; the count read, or nullopt.
std::optional<std::size_t> readFully(HANDLE file, std::span<std::uint8_t> out, std::uint64_t offset) {
    constexpr std::size_t kMostPerRead = std::size_t{1} << 30;  // ReadFile counts in a DWORD
    std::size_t got = 0;
    while (got < out.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + got;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const auto asked = static_cast<DWORD>(std::min(out.size() - got, kMostPerRead));
        DWORD now = 0;
        if (!ReadFile(file, out.data() + got, asked, &now, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            setErrnoFromLastError();
            return std::nullopt;
        }
        if (now == 0) break;
        got += now;
    }
    return got;
}

}  // namespace

struct FileView::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::uint64_t size = 0;

    ~Handle() {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
};

std::optional<FileView> FileView::open(const std::string& path, Problem& problem) {
    problem = Problem::cannotOpen;
    const std::wstring name = wideFromUtf8(path);
    if (name.empty()) {
        errno = ENOENT;
        return std::nullopt;
    }
    // A folder cannot be opened as a file at all; say what it is instead.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        problem = Problem::notAFile;
        return std::nullopt;
    }
    auto handle = std::make_unique<Handle>();
    handle->file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle->file == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return std::nullopt;
    }
    // Checked on the opened handle: a pipe or a device (CON, NUL) would be
    // read from for ever, or give nothing a capture can be.
    if (GetFileType(handle->file) != FILE_TYPE_DISK) {
        problem = Problem::notAFile;
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle->file, &size)) {
        setErrnoFromLastError();
        return std::nullopt;
    }
    problem = Problem::none;
    handle->size = static_cast<std::uint64_t>(size.QuadPart);
    return FileView(std::move(handle));
}

FileView::FileView(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FileView::FileView(FileView&& other) noexcept = default;
FileView& FileView::operator=(FileView&& other) noexcept = default;
FileView::~FileView() = default;

std::uint64_t FileView::size() const { return handle_->size; }

std::optional<std::size_t> FileView::readStart(std::span<std::uint8_t> out) { return readFully(handle_->file, out, 0); }

bool FileView::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
    const std::optional<std::size_t> got = readFully(handle_->file, out, offset);
    if (!got) return false;
    if (*got == out.size()) return true;
    errno = EIO;  // the file got shorter since it was opened
    return false;
}

}  // namespace pelmora::inspect
