#pragma once

#include <memory>

#include "platform/desktop.h"

namespace pelmora {

// The real desktop: window lookup, screen snapshot, clicks and waits.
std::unique_ptr<Desktop> makeWin32Desktop();

}  // namespace pelmora
