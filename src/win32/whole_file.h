#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// A whole small file at once. Paths are UTF-16.

// Its bytes, or nothing when it is missing, cannot be read or is larger
// than maxBytes.
std::optional<std::string> readWholeFile(const std::wstring& path, std::size_t maxBytes);

// Replaces the file with bytes: written beside it first and then moved over
// it, so a failure half way leaves the old file whole.
bool replaceWholeFile(const std::wstring& path, std::string_view bytes);

// Makes the folder and any missing folder above it; true when it exists now.
bool makeFolders(const std::wstring& folder);

}  // namespace pelmora
