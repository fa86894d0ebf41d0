#pragma once

#include <string_view>

namespace pelmora {

// Tells whoever started this second copy something it must not miss (its
// command line was not followed): in the console it was started from, when
// there is one, else in a message box. UTF-8.
void tellWhoStartedUs(std::string_view text);

}  // namespace pelmora
