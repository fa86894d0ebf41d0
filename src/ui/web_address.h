#pragma once

#include <string_view>

namespace pelmora {

// True when address is an http or https address (the scheme in any letter
// case), the only kind the hyperlink hands to the system to open: anything
// else could start a program or open a file.
bool isWebAddress(std::string_view address);

}  // namespace pelmora
