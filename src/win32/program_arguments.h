#pragma once

#include <string>
#include <vector>

namespace pelmora {

// The arguments this run was started with (UTF-8), split as the C runtime
// splits a command line, the program's own name left out.
std::vector<std::string> programArguments();

}  // namespace pelmora
