#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pelmora::inspect {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsageOrInput = 2;

// The whole pelmora-inspect command: args are the arguments after the
// program name. Returns the process exit code.
int runInspect(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pelmora::inspect
