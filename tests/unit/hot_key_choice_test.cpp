#include "ui/hot_key_choice.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

constexpr std::uint32_t kF2 = 0x71;
constexpr std::uint32_t kF9 = 0x78;

HotKey key(std::uint32_t virtualKey, bool ctrl = false, bool alt = false, bool shift = false) {
    return HotKey{virtualKey, ctrl, alt, shift};
}

struct RuleCase {
    const char* name = "";
    HotKey key;
    HotKeyRefusal refusal{};
};

TEST(HotKeyChoice, AcceptsFunctionKeysAndKeysWithModifiersAndRefusesWhatBreaksTypingOrTheDesktop) {
    const RuleCase cases[] = {
        {"F4", key(kVirtualKeyF4), HotKeyRefusal::None},
        {"F1", key(kVirtualKeyF1), HotKeyRefusal::None},
        {"F24", key(kVirtualKeyF24), HotKeyRefusal::None},
        {"Ctrl+F9", key(kF9, true), HotKeyRefusal::None},
        {"Shift+F2", key(kF2, false, false, true), HotKeyRefusal::None},
        {"Ctrl+A", key('A', true), HotKeyRefusal::None},
        {"Alt+1", key('1', false, true), HotKeyRefusal::None},
        {"Ctrl+Shift+Space", key(0x20, true, false, true), HotKeyRefusal::None},
        {"Shift+Home", key(0x24, false, false, true), HotKeyRefusal::None},
        {"Ctrl+Alt+F4 is not Alt+F4", key(kVirtualKeyF4, true, true), HotKeyRefusal::None},
        {"nothing", key(0), HotKeyRefusal::NoKey},
        {"a key without a name", key(0xFF, true), HotKeyRefusal::NoKey},
        {"bare letter", key('A'), HotKeyRefusal::TypingKey},
        {"bare digit", key('7'), HotKeyRefusal::TypingKey},
        {"bare number pad digit", key(0x63), HotKeyRefusal::TypingKey},
        {"bare sign", key(0xBD), HotKeyRefusal::TypingKey},
        {"Space", key(0x20), HotKeyRefusal::TypingKey},
        {"Enter", key(0x0D), HotKeyRefusal::TypingKey},
        {"Tab", key(0x09), HotKeyRefusal::TypingKey},
        {"Esc", key(0x1B), HotKeyRefusal::TypingKey},
        {"Backspace", key(0x08), HotKeyRefusal::TypingKey},
        {"Shift+A types a capital", key('A', false, false, true), HotKeyRefusal::ShiftTyping},
        {"Shift+Enter", key(0x0D, false, false, true), HotKeyRefusal::ShiftTyping},
        {"bare arrow", key(0x25), HotKeyRefusal::OtherBareKey},
        {"bare Pause", key(0x13), HotKeyRefusal::OtherBareKey},
        {"Alt+F4", key(kVirtualKeyF4, false, true), HotKeyRefusal::WindowsKey},
        {"Alt+Shift+F4", key(kVirtualKeyF4, false, true, true), HotKeyRefusal::WindowsKey},
        {"Alt+Tab", key(0x09, false, true), HotKeyRefusal::WindowsKey},
        {"Alt+Esc", key(0x1B, false, true), HotKeyRefusal::WindowsKey},
        {"Alt+Space", key(0x20, false, true), HotKeyRefusal::WindowsKey},
        {"Ctrl+Esc", key(0x1B, true), HotKeyRefusal::WindowsKey},
        {"Ctrl+Shift+Esc", key(0x1B, true, false, true), HotKeyRefusal::WindowsKey},
        {"Ctrl+Alt+Del", key(0x2E, true, true), HotKeyRefusal::WindowsKey},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(hotKeyRefusal(c.key), c.refusal) << c.name;
        EXPECT_EQ(std::string(hotKeyRefusalText(c.refusal)).empty(), c.refusal == HotKeyRefusal::None) << c.name;
    }
}

struct NameCase {
    const char* name = "";
    std::optional<HotKey> key;
};

TEST(HotKeyChoice, ReadsNamesAsWrittenInTheFileOrOnTheCommandLine) {
    const NameCase cases[] = {
        {"F4", key(kVirtualKeyF4)},
        {"Ctrl+F9", key(kF9, true)},
        {"ctrl + f9", key(kF9, true)},
        {"Shift+F2", key(kF2, false, false, true)},
        {"Shift+Ctrl+Alt+F2", key(kF2, true, true, true)},
        {"Ctrl+Num5", key(0x65, true)},
        {"Alt+PageDown", key(0x22, false, true)},
        {"Ctrl+=", key(0xBB, true)},
        {"Ctrl+Add", key(0x6B, true)},
        {"", std::nullopt},
        {"Ctrl", std::nullopt},
        {"Ctrl+", std::nullopt},
        {"Ctrl+Ctrl+F9", std::nullopt},
        {"Win+F9", std::nullopt},
        {"F25", std::nullopt},
        {"F4x", std::nullopt},
        {"+F4", std::nullopt},
        {"Ctrl+F9+F10", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(hotKeyFromName(c.name), c.key) << c.name;
}

TEST(HotKeyChoice, NamesReadBackAsTheSameKey) {
    for (std::uint32_t virtualKey = 1; virtualKey <= 0xFE; ++virtualKey) {
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            const HotKey chosen = key(virtualKey, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0);
            const std::string name = hotKeyName(chosen);
            if (name.empty()) continue;
            EXPECT_EQ(hotKeyFromName(name), chosen) << name;
        }
    }
    EXPECT_EQ(hotKeyName(key(kF9, true, true, true)), "Ctrl+Alt+Shift+F9");
    EXPECT_EQ(hotKeyName(kDefaultHotKey), "F4");
}

// A refused key in the file is as good as none: the start falls back to F4.
TEST(HotKeyChoice, OnlyKeysTheDialogWouldTakeAreUsable) {
    EXPECT_EQ(usableHotKey("Ctrl+F9"), key(kF9, true));
    EXPECT_EQ(usableHotKey("A"), std::nullopt);
    EXPECT_EQ(usableHotKey("Alt+F4"), std::nullopt);
    EXPECT_EQ(usableHotKey("garbled"), std::nullopt);
}

TEST(HotKeyChoice, TextsNameTheKeyInUse) {
    const char* hint = "F4开始停止(要修改速度，请先停止再开始)";
    EXPECT_EQ(namingKey(hint, "F4"), hint);
    EXPECT_EQ(namingKey(hint, "Ctrl+F9"), "Ctrl+F9开始停止(要修改速度，请先停止再开始)");
    EXPECT_EQ(namingKey("请还原后再按F4", "Shift+F2"), "请还原后再按Shift+F2");
    EXPECT_EQ(namingKey("F4, F4", "F9"), "F9, F9");
    EXPECT_EQ(namingKey("没有热键", "F9"), "没有热键");
}

}  // namespace
}  // namespace pelmora
