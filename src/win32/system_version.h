#pragma once

#include <string>

namespace pelmora {

// The system's true version for a report, e.g. "Windows 10.0.19045" or
// "Windows 6.1.7601 Service Pack 1", with Wine's own version when Pelmora
// runs under Wine. GetVersionEx would lie: it gives what the manifest
// declares, not what runs.
std::string systemVersionText();

}  // namespace pelmora
