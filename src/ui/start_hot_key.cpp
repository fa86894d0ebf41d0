/*
 * Picks the hot key for a start and words the notice when a wanted key had to give way. A name on
 * the command line is tried first, and while one is given, an unusable key in the file is not
 * mentioned.
 */
#include "ui/start_hot_key.h"

#include "ui/settings_store.h"

namespace pelmora {

namespace {

// "<where>的热键<name>无法使用，已改用<used>", and the rule's reason when the
// name is a key the rule refuses.
std::string notUsable(std::string_view where, std::string_view name, const HotKey& used) {
    std::string notice(where);
    notice += "的热键";
    notice += name;
    notice += "无法使用，已改用" + hotKeyName(used);
    // A name that is no key at all gets no reason added.
    const std::optional<HotKey> named = hotKeyFromName(name);
    if (named && hotKeyRefusal(*named) != HotKeyRefusal::None) {
        notice += "：";
        notice += hotKeyRefusalText(hotKeyRefusal(*named));
    }
    return notice;
}

}  // namespace

StartHotKey startHotKey(const PlayerSettings& saved, const std::optional<std::string>& commandLineName) {
    // Empty whenever the file's key was refused, so the default then steps in.
    const HotKey fromFile = saved.hotKey.value_or(kDefaultHotKey);
    if (commandLineName) {
        if (const std::optional<HotKey> usable = usableHotKey(*commandLineName)) return {*usable, ""};
        return {fromFile, notUsable("命令行", *commandLineName, fromFile)};
    }
    if (saved.unusableHotKey)
        return {fromFile, notUsable(std::string(kSettingsFileName) + "里", *saved.unusableHotKey, fromFile)};
    return {fromFile, ""};
}

}  // namespace pelmora
