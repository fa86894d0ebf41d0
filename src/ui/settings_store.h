#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "ui/settings_file.h"

namespace pelmora {

// A settings file is a few lines; a file far larger is not one of ours, and
// is neither read nor written over.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// What lies at a settings file's path, as far as keeping settings there goes.
enum class SettingsFileKind {
    Missing,         // nothing: a new file can be made (if its folder allows)
    Replaceable,     // a file of at most kLargestSettingsFile that may be written over
    NotReplaceable,  // a read-only file, a folder, or anything else that cannot be written over
    TooLarge,        // a file larger than kLargestSettingsFile
};

// What keeping the settings needs of the system. Paths are UTF-8. The
// Windows layer implements it; tests fake it.
class SettingsHost {
public:
    virtual ~SettingsHost() = default;

    // The folder pelmora.exe runs from, and the player's roaming application
    // data folder ("" when the system names none).
    virtual std::string programFolder() = 0;
    virtual std::string appDataFolder() = 0;

    // Whether a new file can be made in folder right now (false when the
    // folder does not exist).
    virtual bool folderWritable(const std::string& folder) = 0;

    virtual SettingsFileKind fileKind(const std::string& path) = 0;

    // The whole file, or nothing when it is missing, cannot be read or is
    // larger than kLargestSettingsFile.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;

    // Replaces the file with bytes, making its folder first when missing.
    // False when it could not.
    virtual bool writeFile(const std::string& path, std::string_view bytes) = 0;

    // Whether any part of area (screen pixels) lies on some monitor.
    virtual bool onSomeMonitor(const WindowRect& area) = 0;
};

inline constexpr const char* kSettingsFileName = "pelmora.ini";

// Why the settings are not where a player looks first, beside pelmora.exe.
enum class SettingsNotice {
    None,                  // beside pelmora.exe, or in the application data because that folder is closed to writing
    BesideNotReplaceable,  // a pelmora.ini there is read-only, a folder, or the like: kept in the application data
    BesideTooLarge,        // a pelmora.ini there is too large to be settings: left alone, kept in the application data
    NotSaved,              // no place takes them: changes are lost at closing
};

// Where the settings are kept, and why there.
struct SettingsPlace {
    std::string path;          // the file they are read from and written to; "" when none can be written
    std::string readOnlyFile;  // a pelmora.ini beside pelmora.exe that is read, under path's values, but never written
    SettingsNotice notice = SettingsNotice::None;
};

// Beside pelmora.exe when a file there can be made or written over (the zip
// unpacked anywhere); else in a Pelmora folder under the application data,
// when a file there can be. A pelmora.ini beside the program that cannot be
// written over but can be read still gives its values.
SettingsPlace settingsPlace(SettingsHost& host);

// settingsPlace(host).path.
std::string settingsPath(SettingsHost& host);

// The saved settings; a missing or unreadable file gives none, so every
// control starts as it always has.
PlayerSettings loadSettings(SettingsHost& host);

// Puts these values over those already kept and writes them back, so a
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
