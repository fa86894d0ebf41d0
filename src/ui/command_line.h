#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/hot_key_choice.h"

namespace pelmora {

// pelmora.exe takes three options. "--milliseconds N" puts N in the
// milliseconds box at start-up (or, when a copy runs already, hands it to
// that copy), so that the restarted tool keeps the speed the user had set.
// "--restarted", which only the restart with more rights passes, makes the
// new run wait for the one that started it to close. "--hotkey NAME" starts
// and stops with that key for this run only, as "hotkey=NAME" in
// pelmora.ini would.

// Plain digits as a command line may carry them: 1 to 9 ASCII digits, nothing
// that a shell could read as more than one argument.
bool isMillisecondsText(std::string_view text);

// N from the arguments (the program's name not among them), as plain ASCII
// digits, when the last "--milliseconds" is followed by a speed the
// milliseconds box would accept (ui/speed_text.h). Other arguments, and a
// value that is no such speed, are ignored.
std::optional<std::string> startMillisecondsFrom(std::span<const std::string> arguments);

inline constexpr std::string_view kRestartedOption = "--restarted";

// Whether the arguments hold "--restarted".
bool isRestart(std::span<const std::string> arguments);

// The key from the arguments, when the last "--hotkey" is followed by the
// name of a key the dialog would accept (ui/hot_key_choice.h); none otherwise.
std::optional<HotKey> startHotKeyFrom(std::span<const std::string> arguments);

// The name after the last "--hotkey" as given, usable or not ("" when the
// option is the last argument); none without the option. A name that cannot
// be used is told at start (ui/start_hot_key.h).
std::optional<std::string> startHotKeyNameFrom(std::span<const std::string> arguments);

}  // namespace pelmora
