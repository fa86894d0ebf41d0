#pragma once

#include <optional>
#include <string>

#include "ui/hot_key_choice.h"
#include "ui/settings_file.h"

namespace pelmora {

// The key a start takes, and what the player is told about it: a key name
// from "--hotkey NAME" or "hotkey=" in pelmora.ini that cannot be used is
// said once, on the status line, with the key used instead, e.g.
// "pelmora.ini里的热键Ｆ９无法使用，已改用F4"; a key the rule refuses adds
// the rule's reason. The command line's key goes before the file's, and a
// key that cannot be used gives the next one down: the file's, then F4.
struct StartHotKey {
    HotKey key = kDefaultHotKey;
    std::string notice;  // UTF-8; "" when there is nothing to tell
};

// saved: the settings read at start; commandLineName: the name after the
// last "--hotkey", as given ("" when nothing follows it).
StartHotKey startHotKey(const PlayerSettings& saved, const std::optional<std::string>& commandLineName);

}  // namespace pelmora
