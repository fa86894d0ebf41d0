#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "ui/settings_file.h"

namespace pelmora {

// What keeping the settings needs of the system. Paths are UTF-8. The
// Windows layer implements it; tests fake it.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // The folder pelmora.exe runs from, and the player's roaming application
    // data folder ("" when the system names none).
    virtual std::string programFolder() = 0;
    virtual std::string appDataFolder() = 0;

    // Whether a new file can be made in folder right now.
    virtual bool folderWritable(const std::string& folder) = 0;

    // The whole file, or nothing when it is missing or cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;

    // Replaces the file with bytes, making its folder first when missing.
    // False when it could not.
    virtual bool writeFile(const std::string& path, std::string_view bytes) = 0;

    // Whether any part of area (screen pixels) lies on some monitor.
    virtual bool onSomeMonitor(const WindowRect& area) = 0;
};

inline constexpr const char* kSettingsFileName = "pelmora.ini";

// Beside pelmora.exe when that folder is writable (the zip unpacked
// anywhere), else in a Pelmora folder under the application data; "" when
// neither is known.
std::string settingsPath(SettingsHost& host);

// The saved settings; a missing or unreadable file gives none, so every
// control starts as it always has.
PlayerSettings loadSettings(SettingsHost& host);

// Puts these values over those already in the file and writes it back, so a
// value not known now (a minimised window's place) keeps its last one.
// False when the file could not be written.
bool saveSettings(SettingsHost& host, const PlayerSettings& settings);

// The saved place of a window of this size, when the player can still reach
// it there: the window lies partly on a monitor and so does the middle of
// its caption bar, by which it is dragged. Otherwise nothing, and the window
// stays where a fresh start puts it.
std::optional<WindowPlace> placeToRestore(const PlayerSettings& settings, std::int32_t width, std::int32_t height,
                                          SettingsHost& host);

}  // namespace pelmora
