#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelmora {

// pelmora.exe takes one option, which only its own restart with more rights
// passes: "--milliseconds N" puts N in the milliseconds box at start-up, so
// that the restarted tool keeps the speed the user had set.

// The only text N may be: 1 to 9 ASCII digits. The value reaches a command
// line and an edit box, so nothing else is let through.
bool isMillisecondsText(std::string_view text);

// N from the arguments (the program's name not among them), when the last
// "--milliseconds" is followed by a valid N. Other arguments are ignored.
std::optional<std::string> startMillisecondsFrom(std::span<const std::string> arguments);

}  // namespace pelmora
