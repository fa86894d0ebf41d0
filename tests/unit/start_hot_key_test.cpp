/*
 * Checks which hot key a start ends up with and what the player is told about it. Rows pair a
 * settings file with an optional command-line name and go through startHotKey: a usable
 * command-line key wins, then the file's, then F4. The notice quotes the name that was refused and
 * the key used instead.
 */
#include "ui/start_hot_key.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// An empty argument still writes a "hotkey=" line, which counts as an unusable name; a default
// PlayerSettings means nothing was chosen and gives no notice.
PlayerSettings fileWith(const std::string& hotkeyLine) {
    return parseSettings("[Pelmora]\nhotkey=" + hotkeyLine + "\n");
}

struct StartCase {
    const char* what;
    PlayerSettings saved;
    std::optional<std::string> commandLine;
    const char* key;
    // Empty expects no notice; null takes the next text from expectedRefused.
    const char* notice;
};

TEST(StartHotKey, AKeyNameThatCannotBeUsedIsToldWithTheKeyUsedInstead) {
    const std::string twoModifiers = hotKeyRefusalText(HotKeyRefusal::NeedsTwoModifiers);
    const std::string windows = hotKeyRefusalText(HotKeyRefusal::WindowsKey);
    const StartCase cases[] = {
        {"nothing chosen", {}, std::nullopt, "F4", ""},
        {"the file's key", fileWith("Ctrl+F9"), std::nullopt, "Ctrl+F9", ""},
        {"full-width letters", fileWith("\xEF\xBC\xA6\xEF\xBC\x99"), std::nullopt, "F4",
         "pelmora.ini里的热键\xEF\xBC\xA6\xEF\xBC\x99无法使用，已改用F4"},
        {"a modifier without its key", fileWith("Ctrl+"), std::nullopt, "F4",
         "pelmora.ini里的热键Ctrl+无法使用，已改用F4"},
        {"empty", fileWith(""), std::nullopt, "F4", "pelmora.ini里的热键无法使用，已改用F4"},
        {"Ctrl+A", fileWith("Ctrl+A"), std::nullopt, "F4", nullptr},
        {"the command line's key over the file's", fileWith("Ctrl+F9"), "Shift+F2", "Shift+F2", ""},
        {"the command line's key over a bad line", fileWith("Ctrl+"), "Shift+F2", "Shift+F2", ""},
        {"a bare letter on the command line", {}, "A", "F4", nullptr},
        {"the file's key instead", fileWith("Ctrl+F9"), "nonsense", "Ctrl+F9",
         "命令行的热键nonsense无法使用，已改用Ctrl+F9"},
        {"Alt+F4 on the command line", {}, "Alt+F4", "F4", nullptr},
        {"no name after --hotkey", {}, "", "F4", "命令行的热键无法使用，已改用F4"},
    };
    // The refused keys carry the rule's reason.
    const std::string expectedRefused[] = {
        "pelmora.ini里的热键Ctrl+A无法使用，已改用F4：" + twoModifiers,
        "命令行的热键A无法使用，已改用F4：" + twoModifiers,
        "命令行的热键Alt+F4无法使用，已改用F4：" + windows,
    };
    int refused = 0;
    for (const StartCase& c : cases) {
        const StartHotKey start = startHotKey(c.saved, c.commandLine);
        EXPECT_EQ(hotKeyName(start.key), c.key) << c.what;
        // The counter moves only on rows with a null notice, so expectedRefused must keep their
        // order: Ctrl+A reads entry 0, A entry 1, Alt+F4 entry 2.
        EXPECT_EQ(start.notice, c.notice ? std::string(c.notice) : expectedRefused[refused++]) << c.what;
    }
}

}  // namespace
}  // namespace pelmora
