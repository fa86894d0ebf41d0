#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace pelmora {

// The program's whole run: state, control window, message loop, release.
// When another copy runs in this session, only hands it startMilliseconds
// and brings its window forward (one_copy.h), saying at once when the speed
// was not taken; restarted (the restart with more rights) first waits for
// that copy to close.
// startMilliseconds, from "--milliseconds N" (ui/command_line.h), goes into
// the milliseconds box once the window is there, as if typed.
// startHotKeyName, the NAME of "--hotkey NAME" as given, is the key for this
// run, over the saved one; a name that cannot be used is told at start
// (ui/start_hot_key.h).
// Returns the process's exit code, always 0.
int startUp(HINSTANCE instance, const std::optional<std::string>& startMilliseconds = std::nullopt,
            bool restarted = false, const std::optional<std::string>& startHotKeyName = std::nullopt);

}  // namespace pelmora
