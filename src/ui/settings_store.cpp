#include "ui/settings_store.h"

namespace pelmora {

namespace {

// A point just below the top edge, in the middle: on the caption bar at any
// scaling.
constexpr std::int32_t kCaptionDepth = 8;

std::string joined(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + std::string(name);
    return folder + "\\" + std::string(name);
}

}  // namespace

std::string settingsPath(SettingsHost& host) {
    const std::string program = host.programFolder();
    if (!program.empty() && host.folderWritable(program)) return joined(program, kSettingsFileName);
    const std::string appData = host.appDataFolder();
    if (appData.empty()) return "";
    return joined(joined(appData, "Pelmora"), kSettingsFileName);
}

PlayerSettings loadSettings(SettingsHost& host) {
    const std::string path = settingsPath(host);
    if (path.empty()) return {};
    const std::optional<std::string> bytes = host.readFile(path);
    return bytes ? parseSettings(*bytes) : PlayerSettings{};
}

bool saveSettings(SettingsHost& host, const PlayerSettings& settings) {
    const std::string path = settingsPath(host);
    if (path.empty()) return false;
    const std::optional<std::string> bytes = host.readFile(path);
    const PlayerSettings saved = bytes ? parseSettings(*bytes) : PlayerSettings{};
    return host.writeFile(path, formatSettings(mergeSettings(saved, settings)));
}

std::optional<WindowPlace> placeToRestore(const PlayerSettings& settings, std::int32_t width, std::int32_t height,
                                          SettingsHost& host) {
    if (!settings.windowPlace) return std::nullopt;
    const WindowPlace place = *settings.windowPlace;
    const WindowRect window{place.left, place.top, place.left + width, place.top + height};
    const std::int32_t gripX = place.left + width / 2;
    const WindowRect grip{gripX, place.top + kCaptionDepth, gripX + 1, place.top + kCaptionDepth + 1};
    if (!host.onSomeMonitor(window) || !host.onSomeMonitor(grip)) return std::nullopt;
    return place;
}

}  // namespace pelmora
