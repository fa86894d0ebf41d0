#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/hot_key_choice.h"

namespace pelmora {

// Where the control window's top-left corner stood, in screen pixels.
struct WindowPlace {
    std::int32_t left = 0;
    std::int32_t top = 0;
};

// What Pelmora keeps of the player's choices from one run to the next. A
// value that is absent (never saved, or not valid in the file) leaves the
// control as a fresh start makes it.
struct PlayerSettings {
    std::optional<std::int32_t> milliseconds;
    std::optional<bool> stopWhenDone;
    std::optional<WindowPlace> windowPlace;
    // Initialised here, so a settings value written with its first members
    // alone leaves these out.
    std::optional<HotKey> hotKey{};    // "hotkey=Ctrl+F9"; a key the dialog would refuse is none
    std::optional<bool> hint{};        // "只提示不点击" ticked
    std::optional<bool> recordings{};  // "自动保存运行记录" ticked: a run that goes wrong leaves a recording
    // A "hotkey=" value that names no key the dialog would accept, as the
    // player wrote it (trimmed, UTF-8): kept in the file as it is, and told
    // at start, until the player chooses a key. Never set with hotKey.
    std::optional<std::string> unusableHotKey{};
};

// A speed worth keeping: exactly what F4 plays from the milliseconds box
// (ui/speed_text.h), full-width digits and blanks of any length included.
std::optional<std::int32_t> validMilliseconds(std::string_view text);

// Reads the [Pelmora] section of an INI file's bytes: UTF-8 (with or without
// a byte order mark) or UTF-16 (either byte order). Any bytes are accepted;
// every key whose value is not valid is left out on its own, and a window
// place needs both of its keys.
PlayerSettings parseSettings(std::string_view fileBytes);

// The file's text, UTF-8, one key a line, present values only.
std::string formatSettings(const PlayerSettings& settings);

// older with every value that newer has put over it.
PlayerSettings mergeSettings(PlayerSettings older, const PlayerSettings& newer);

}  // namespace pelmora
