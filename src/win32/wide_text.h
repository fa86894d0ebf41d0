#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// The core speaks UTF-8, the W APIs UTF-16: these convert at the boundary.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace pelmora
