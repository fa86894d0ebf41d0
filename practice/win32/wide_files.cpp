/*
 * Bridges UTF-8 strings and the wide Windows API: each file function converts its path with toWide
 * and opens it in binary mode, so bytes pass without line-end translation.
 */
#include "wide_files.h"

#include <windows.h>

namespace practice {

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures, the second fills: one é is one wide unit but two bytes. With
    // explicit lengths no terminator is counted.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring toWide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), size);
    return out;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::FILE* file = _wfopen(toWide(path).c_str(), L"rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // Asked before fclose, which ends the stream; a read error discards the partial text.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = _wfopen(toWide(path).c_str(), L"wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; it also flushes, so a
    // full disk may show only here.
    return std::fclose(file) == 0 && written;
}

std::FILE* openForAppend(const std::string& path) { return _wfopen(toWide(path).c_str(), L"ab"); }

}  // namespace practice
