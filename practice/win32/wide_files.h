#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace practice {

std::string toUtf8(const std::wstring& text);
std::wstring toWide(const std::string& utf8);

// Files named by UTF-8 paths, opened through the wide API so that any name works.
std::optional<std::string> readWholeFile(const std::string& path);
bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::FILE* openForAppend(const std::string& path);

}  // namespace practice
