/*
 * Chooses the file the settings live in and loads, saves and checks them through SettingsHost.
 * Loading and saving both start from settingsPlace, which asks the host afresh on each call, so
 * nothing is remembered between calls and the chosen file can change while the program runs.
 * Saving is a read, a merge and a rewrite of the whole file.
 */
#include "ui/settings_store.h"

namespace pelmora {

namespace {

// A point just below the top edge, in the middle: on the caption bar at any
// scaling.
constexpr std::int32_t kCaptionDepth = 8;

// Adds a separator only where folder does not already end in one, as a drive root such as "C:\"
// does.
std::string joined(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + std::string(name);
    return folder + "\\" + std::string(name);
}

bool canHoldSettings(SettingsFileKind kind) {
    return kind == SettingsFileKind::Missing || kind == SettingsFileKind::Replaceable;
}

SettingsNotice noticeForBeside(SettingsFileKind kind) {
    if (kind == SettingsFileKind::TooLarge) return SettingsNotice::BesideTooLarge;
    if (kind == SettingsFileKind::NotReplaceable) return SettingsNotice::BesideNotReplaceable;
    return SettingsNotice::None;  // the folder is closed to writing, as Program Files is
}

// The application data's Pelmora folder is made at the first save.
std::string appDataPlace(SettingsHost& host) {
    const std::string appData = host.appDataFolder();
    if (appData.empty()) return "";
    const std::string folder = joined(appData, "Pelmora");
    // folderWritable is false for a folder that does not exist yet, so before the first save it is
    // the parent's answer that counts.
    if (!host.folderWritable(folder) && !host.folderWritable(appData)) return "";
    const std::string path = joined(folder, kSettingsFileName);
    return canHoldSettings(host.fileKind(path)) ? path : "";
}

PlayerSettings readSettings(SettingsHost& host, const std::string& path) {
    if (path.empty()) return {};
    const std::optional<std::string> bytes = host.readFile(path);
    return bytes ? parseSettings(*bytes) : PlayerSettings{};
}

PlayerSettings loadFrom(SettingsHost& host, const SettingsPlace& place) {
    // The file at path is merged last and so wins. When the settings lie beside the program,
    // readOnlyFile is "" and adds nothing.
    return mergeSettings(readSettings(host, place.readOnlyFile), readSettings(host, place.path));
}

}  // namespace

SettingsPlace settingsPlace(SettingsHost& host) {
    const std::string program = host.programFolder();
    const std::string beside = program.empty() ? "" : joined(program, kSettingsFileName);
    // An unknown program folder also counts as Missing, so the next line must test beside for
    // emptiness as well.
    const SettingsFileKind besideKind = beside.empty() ? SettingsFileKind::Missing : host.fileKind(beside);
    if (!beside.empty() && canHoldSettings(besideKind) && host.folderWritable(program)) return {beside, "", {}};

    SettingsPlace place;
    place.path = appDataPlace(host);
    // A file that is too large is not passed on for reading, and a missing one has nothing to
    // read.
    if (besideKind == SettingsFileKind::Replaceable || besideKind == SettingsFileKind::NotReplaceable) {
        place.readOnlyFile = beside;  // readFile tells whether it is a file that can be read
    }
    place.notice = place.path.empty() ? SettingsNotice::NotSaved : noticeForBeside(besideKind);
    return place;
}

std::string settingsPath(SettingsHost& host) { return settingsPlace(host).path; }

PlayerSettings loadSettings(SettingsHost& host) { return loadFrom(host, settingsPlace(host)); }

bool saveSettings(SettingsHost& host, const PlayerSettings& settings) {
    const SettingsPlace place = settingsPlace(host);
    if (place.path.empty()) return false;
    // The merge includes readOnlyFile, so a save copies its values into the file at path, where
    // they take precedence from then on.
    return host.writeFile(place.path, formatSettings(mergeSettings(loadFrom(host, place), settings)));
}

std::optional<WindowPlace> placeToRestore(const PlayerSettings& settings, std::int32_t width, std::int32_t height,
                                          SettingsHost& host) {
    if (!settings.windowPlace) return std::nullopt;
    const WindowPlace place = *settings.windowPlace;
    const WindowRect window{place.left, place.top, place.left + width, place.top + height};
    const std::int32_t gripX = place.left + width / 2;
    // One pixel in the middle of the caption: with left 100, top 50 and width 400 it is the pixel
    // at x 300, y 58.
    const WindowRect grip{gripX, place.top + kCaptionDepth, gripX + 1, place.top + kCaptionDepth + 1};
    if (!host.onSomeMonitor(window) || !host.onSomeMonitor(grip)) return std::nullopt;
    return place;
}

}  // namespace pelmora
