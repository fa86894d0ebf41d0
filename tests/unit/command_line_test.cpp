#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

TEST(MillisecondsText, OnlyOneToNineAsciiDigits) {
    for (const char* good : {"1", "0", "250", "000", "999999999"}) EXPECT_TRUE(isMillisecondsText(good)) << good;
    for (const char* bad : {"", "1234567890", "-5", "+5", " 5", "5 ", "2.5", "1e3", "12a", "\"5\"", "5\" --x \"",
                            "\xEF\xBC\x95"}) {  // the last: a full-width 5
        EXPECT_FALSE(isMillisecondsText(bad)) << bad;
    }
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::optional<std::string> expected;
};

TEST(StartMilliseconds, TakesTheValueAfterTheLastOption) {
    const ArgumentsCase cases[] = {
        {{}, std::nullopt},
        {{"--milliseconds", "250"}, "250"},
        {{"--other", "--milliseconds", "250", "x"}, "250"},  // other arguments are ignored
        {{"--milliseconds"}, std::nullopt},                  // no value
        {{"--milliseconds", "fast"}, std::nullopt},
        {{"--milliseconds", "1234567890"}, std::nullopt},  // too many digits
        {{"--milliseconds", "1", "--milliseconds", "2"}, "2"},
        {{"--milliseconds", "1", "--milliseconds"}, std::nullopt},  // the last one decides
        {{"--milliseconds=250"}, std::nullopt},
        {{"--MILLISECONDS", "250"}, std::nullopt},
        {{"250"}, std::nullopt},
    };
    for (const ArgumentsCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        EXPECT_EQ(startMillisecondsFrom(c.arguments), c.expected) << shown;
    }
}

// Only the restart with more rights waits for the running copy to close; a
// player's start with a speed hands it over instead.
TEST(StartMilliseconds, OnlyTheRestartsOwnOptionMakesARestart) {
    const std::vector<std::string> restart{"--restarted", "--milliseconds", "250"};
    EXPECT_TRUE(isRestart(restart));
    EXPECT_EQ(startMillisecondsFrom(restart), "250");
    for (const std::vector<std::string>& player :
         {std::vector<std::string>{"--milliseconds", "250"}, std::vector<std::string>{"--restart"},
          std::vector<std::string>{"--RESTARTED"}, std::vector<std::string>{}}) {
        EXPECT_FALSE(isRestart(player)) << player.size();
    }
}

struct HotKeyArgumentsCase {
    std::vector<std::string> arguments;
    std::optional<std::string> expected;  // the key's name
};

TEST(StartHotKey, TakesAKeyTheDialogWouldAcceptAfterTheLastOption) {
    const HotKeyArgumentsCase cases[] = {
        {{}, std::nullopt},
        {{"--hotkey", "Ctrl+F9"}, "Ctrl+F9"},
        {{"--milliseconds", "250", "--hotkey", "shift+f2"}, "Shift+F2"},
        {{"--hotkey"}, std::nullopt},
        {{"--hotkey", "A"}, std::nullopt},                                // refused: breaks typing
        {{"--hotkey", "Alt+F4"}, std::nullopt},                           // refused: Windows' own
        {{"--hotkey", "Ctrl+F9", "--hotkey", "nonsense"}, std::nullopt},  // the last one decides
        {{"--hotkey=Ctrl+F9"}, std::nullopt},
    };
    for (const HotKeyArgumentsCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        const std::optional<HotKey> key = startHotKeyFrom(c.arguments);
        EXPECT_EQ(key ? std::optional<std::string>(hotKeyName(*key)) : std::nullopt, c.expected) << shown;
    }
}

// The name as given, usable or not, so that the start can tell it.
TEST(StartHotKey, GivesTheNameAfterTheLastOptionAsWritten) {
    const HotKeyArgumentsCase cases[] = {
        {{}, std::nullopt},
        {{"--milliseconds", "250"}, std::nullopt},
        {{"--hotkey", "A"}, "A"},
        {{"--hotkey", "\xEF\xBC\xA6\xEF\xBC\x99"}, "\xEF\xBC\xA6\xEF\xBC\x99"},  // full-width F9
        {{"--hotkey", "Ctrl+F9", "--hotkey", "ctrl + f2"}, "ctrl + f2"},
        {{"--hotkey"}, ""},
    };
    for (const HotKeyArgumentsCase& c : cases) EXPECT_EQ(startHotKeyNameFrom(c.arguments), c.expected);
}

}  // namespace
}  // namespace pelmora
