#include "ui/hot_key_choice.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Windows virtual key codes run on without gaps from F1 at 0x70, so F2 is 0x71 and F9 is 0x78.
constexpr std::uint32_t kF2 = 0x71;
constexpr std::uint32_t kF9 = 0x78;

// The modifiers are positional booleans in the order Ctrl, Alt, Shift, the same order in which
// HotKey is filled. Swapping two of them still compiles and silently tests another chord.
HotKey key(std::uint32_t virtualKey, bool ctrl = false, bool alt = false, bool shift = false) {
    return HotKey{virtualKey, ctrl, alt, shift};
}

// One row of the rule table. The name is printed only when the row fails, so the key codes decide
// what is tested and the name must be kept in step with them by hand.
struct RuleCase {
    const char* name = "";
    HotKey key;
    HotKeyRefusal refusal{};
};

// The rule as docs/rules.md and the player's guide give it, row by row.
TEST(HotKeyChoice, FunctionKeysAnyWayOtherKeysWithTwoModifiersNeverWindowsOrInputMethodChords) {
    // Short names keep the rows readable, with the underscore standing for a modifier that is not
    // held: key(kF2, _, _, S) is Shift+F2. Mind the quotes: in key('A', _, A, S) the first is the
    // letter key and the second is Alt.
    constexpr bool C = true, A = true, S = true, _ = false;
    // A chord gets a single reason even where several would fit, so the rows also fix which one
    // wins. Alt+Tab has one modifier yet reports WindowsKey, while Shift+Home reports
    // NeedsTwoModifiers and not MovingKey. Among Ctrl+Shift chords, F, Left and Num1 keep their
    // more specific reasons, and EditorChord is left for the others. Reordering the checks in
    // hotKeyRefusal can break these rows although the same chords stay refused.
    const RuleCase cases[] = {
        // F1 to F24: alone or with any of Ctrl, Alt, Shift.
        {"F4", key(kVirtualKeyF4), HotKeyRefusal::None},
        {"F1", key(kVirtualKeyF1), HotKeyRefusal::None},
        {"F24", key(kVirtualKeyF24), HotKeyRefusal::None},
        {"Ctrl+F9", key(kF9, C), HotKeyRefusal::None},
        {"Shift+F2", key(kF2, _, _, S), HotKeyRefusal::None},
        {"Alt+F9", key(kF9, _, A), HotKeyRefusal::None},
        {"Ctrl+Alt+F4 is not Alt+F4", key(kVirtualKeyF4, C, A), HotKeyRefusal::None},
        {"Ctrl+Alt+Shift+F9", key(kF9, C, A, S), HotKeyRefusal::None},
        // Any other key: with two or three of them.
        {"Ctrl+Alt+P", key('P', C, A), HotKeyRefusal::None},
        {"Ctrl+Alt+Shift+P", key('P', C, A, S), HotKeyRefusal::None},
        {"Ctrl+Alt+A", key('A', C, A), HotKeyRefusal::None},
        {"Alt+Shift+A", key('A', _, A, S), HotKeyRefusal::None},
        {"Ctrl+Alt+1", key('1', C, A), HotKeyRefusal::None},
        {"Alt+Shift+Space", key(0x20, _, A, S), HotKeyRefusal::None},
        {"Ctrl+Alt+Enter", key(0x0D, C, A), HotKeyRefusal::None},
        {"Ctrl+Alt+Shift+Insert", key(0x2D, C, A, S), HotKeyRefusal::None},
        {"Ctrl+Alt+=", key(0xBB, C, A), HotKeyRefusal::None},
        {"Ctrl+Alt+Add keeps its code with NumLock off", key(0x6B, C, A), HotKeyRefusal::None},
        {"Alt+Shift+Multiply", key(0x6A, _, A, S), HotKeyRefusal::None},
        {"F11", key(0x7A), HotKeyRefusal::None},
        {"Ctrl+Alt+Shift+F13", key(0x7C, C, A, S), HotKeyRefusal::None},
        {"bare letter", key('A'), HotKeyRefusal::NeedsTwoModifiers},
        {"bare digit", key('7'), HotKeyRefusal::NeedsTwoModifiers},
        {"bare number pad digit", key(0x63), HotKeyRefusal::NeedsTwoModifiers},
        {"bare sign", key(0xBD), HotKeyRefusal::NeedsTwoModifiers},
        {"Space", key(0x20), HotKeyRefusal::NeedsTwoModifiers},
        {"Enter", key(0x0D), HotKeyRefusal::NeedsTwoModifiers},
        {"Tab", key(0x09), HotKeyRefusal::NeedsTwoModifiers},
        {"Esc", key(0x1B), HotKeyRefusal::NeedsTwoModifiers},
        {"Backspace", key(0x08), HotKeyRefusal::NeedsTwoModifiers},
        {"bare arrow", key(0x25), HotKeyRefusal::NeedsTwoModifiers},
        {"bare Pause", key(0x13), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+A selects all", key('A', C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+C copies", key('C', C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+V pastes", key('V', C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+Z undoes", key('Z', C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+1", key('1', C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+. (Chinese punctuation)", key(0xBE, C), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+Space (input method on and off)", key(0x20, C), HotKeyRefusal::NeedsTwoModifiers},
        {"Shift+Space (full and half width)", key(0x20, _, _, S), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+Tab", key(0x09, C), HotKeyRefusal::NeedsTwoModifiers},
        {"Alt+Enter", key(0x0D, _, A), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+Enter", key(0x0D, C), HotKeyRefusal::NeedsTwoModifiers},
        {"Alt+1", key('1', _, A), HotKeyRefusal::NeedsTwoModifiers},
        {"Shift+A types a capital", key('A', _, _, S), HotKeyRefusal::NeedsTwoModifiers},
        {"Shift+Home", key(0x24, _, _, S), HotKeyRefusal::NeedsTwoModifiers},
        {"Alt+Space", key(0x20, _, A), HotKeyRefusal::NeedsTwoModifiers},
        {"Ctrl+Esc", key(0x1B, C), HotKeyRefusal::NeedsTwoModifiers},
        // Never Windows' own chords...
        {"Alt+F4", key(kVirtualKeyF4, _, A), HotKeyRefusal::WindowsKey},
        {"Alt+Shift+F4", key(kVirtualKeyF4, _, A, S), HotKeyRefusal::WindowsKey},
        {"Shift+F10", key(0x79, _, _, S), HotKeyRefusal::WindowsKey},
        {"Ctrl+Alt+Del", key(0x2E, C, A), HotKeyRefusal::WindowsKey},
        {"Ctrl+Alt+Shift+Del", key(0x2E, C, A, S), HotKeyRefusal::WindowsKey},
        {"Ctrl+Shift+Esc", key(0x1B, C, _, S), HotKeyRefusal::WindowsKey},
        {"Alt+Shift+Esc", key(0x1B, _, A, S), HotKeyRefusal::WindowsKey},
        {"Alt+Tab", key(0x09, _, A), HotKeyRefusal::WindowsKey},
        {"Alt+Shift+Tab", key(0x09, _, A, S), HotKeyRefusal::WindowsKey},
        {"Ctrl+Alt+Tab", key(0x09, C, A), HotKeyRefusal::WindowsKey},
        {"Alt+Shift+PrintScreen", key(0x2C, _, A, S), HotKeyRefusal::WindowsKey},
        // ...nor the input methods'.
        {"Ctrl+Shift+F", key('F', C, _, S), HotKeyRefusal::InputMethodKey},
        {"Ctrl+Shift+1", key('1', C, _, S), HotKeyRefusal::InputMethodKey},
        {"Ctrl+Shift+0", key('0', C, _, S), HotKeyRefusal::InputMethodKey},
        {"Alt+Shift+2", key('2', _, A, S), HotKeyRefusal::InputMethodKey},
        {"Ctrl+Shift+`", key(0xC0, C, _, S), HotKeyRefusal::InputMethodKey},
        // ...nor F12, which Windows keeps for debuggers, with anything.
        {"F12", key(0x7B), HotKeyRefusal::DebuggerKey},
        {"Ctrl+F12", key(0x7B, C), HotKeyRefusal::DebuggerKey},
        {"Ctrl+Alt+Shift+F12", key(0x7B, C, A, S), HotKeyRefusal::DebuggerKey},
        // ...nor the keys that move the caret and select, with anything.
        {"Ctrl+Shift+Left selects a word", key(0x25, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+Right", key(0x27, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+Home selects to the start", key(0x24, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+End", key(0x23, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+PageUp", key(0x21, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+PageDown", key(0x22, C, _, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Shift+Up", key(0x26, C, _, S), HotKeyRefusal::MovingKey},
        {"Alt+Shift+Down copies a line", key(0x28, _, A, S), HotKeyRefusal::MovingKey},
        {"Ctrl+Alt+Up turns the screen", key(0x26, C, A), HotKeyRefusal::MovingKey},
        {"Ctrl+Alt+Shift+Home", key(0x24, C, A, S), HotKeyRefusal::MovingKey},
        // ...nor Ctrl+Shift with anything but a function key.
        {"Ctrl+Shift+P", key('P', C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+Z redoes", key('Z', C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+T reopens a tab", key('T', C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+N", key('N', C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+V", key('V', C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+Tab", key(0x09, C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+Delete", key(0x2E, C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+Space", key(0x20, C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+Enter", key(0x0D, C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+=", key(0xBB, C, _, S), HotKeyRefusal::EditorChord},
        {"Ctrl+Shift+[", key(0xDB, C, _, S), HotKeyRefusal::EditorChord},
        // ...nor a number pad digit or point, whose code NumLock and Shift change.
        {"Ctrl+Shift+Num1 (Shift makes it End)", key(0x61, C, _, S), HotKeyRefusal::NumberPadKey},
        {"Ctrl+Alt+Num1 (NumLock off makes it End)", key(0x61, C, A), HotKeyRefusal::NumberPadKey},
        {"Ctrl+Alt+Num0", key(0x60, C, A), HotKeyRefusal::NumberPadKey},
        {"Alt+Shift+Num9", key(0x69, _, A, S), HotKeyRefusal::NumberPadKey},
        {"Ctrl+Alt+Decimal (Delete with NumLock off)", key(0x6E, C, A), HotKeyRefusal::NumberPadKey},
        {"nothing", key(0), HotKeyRefusal::NoKey},
        {"a key without a name", key(0xFF, C, A), HotKeyRefusal::NoKey},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(hotKeyRefusal(c.key), c.refusal) << c.name;
        // Ties the text to the reason in both directions: an accepted key must give an empty text,
        // and a refused one must have something to tell the player. A new reason is covered here
        // only once a row of the table uses it.
        EXPECT_EQ(std::string(hotKeyRefusalText(c.refusal)).empty(), c.refusal == HotKeyRefusal::None) << c.name;
    }
}

// The rule over every key and every set of modifiers: a function key but
// F12 any way, any other key with two modifiers, unless a chord of its own
// refuses it; never F12, a moving key, Ctrl+Shift with a key other than a
// function key, nor a number pad digit.
TEST(HotKeyChoice, EveryNamedKeyButAFunctionKeyNeedsTwoModifiers) {
    // Starts at 1 and stops at 0xFE because the table already holds the codes 0 and 0xFF as keys
    // without a name.
    for (std::uint32_t virtualKey = 1; virtualKey <= 0xFE; ++virtualKey) {
        // The eight values are a bit mask: 1 is Ctrl, 2 is Alt, 4 is Shift. So 3 is Ctrl+Alt and 5
        // is Ctrl+Shift.
        for (int modifiers = 0; modifiers < 8; ++modifiers) {
            const HotKey chosen = key(virtualKey, (modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0);
            const HotKeyRefusal refusal = hotKeyRefusal(chosen);
            // A code without a name must be refused as NoKey under every set of modifiers, before
            // any other reason is considered. The rest of the loop body may therefore assume a
            // named key.
            if (hotKeyName(chosen).empty()) {
                EXPECT_EQ(refusal, HotKeyRefusal::NoKey) << virtualKey;
                continue;
            }
            // The range includes F12, which is why the exceptions below have to name it
            // separately.
            const bool functionKey = virtualKey >= kVirtualKeyF1 && virtualKey <= kVirtualKeyF24;
            // Adds up the three bits, so mask 5 gives 1 + 0 + 1 = 2 modifiers.
            const int count = (modifiers & 1) + ((modifiers >> 1) & 1) + ((modifiers >> 2) & 1);
            // Read from the answer under test, not worked out separately. The sweep therefore
            // accepts whatever chords are reported with these two reasons, and only the table says
            // which chords those are.
            const bool ownChord = refusal == HotKeyRefusal::WindowsKey || refusal == HotKeyRefusal::InputMethodKey;
            // Refused however many modifiers are held: F12 (0x7B), PageUp to Down (0x21 to 0x28),
            // the number pad digits (0x60 to 0x69) and its decimal point (0x6E). The last
            // condition is mask 5, Ctrl+Shift, which a function key may still use.
            const bool neverKey = virtualKey == 0x7B || (virtualKey >= 0x21 && virtualKey <= 0x28 && count > 0) ||
                                  (virtualKey >= 0x60 && virtualKey <= 0x69) || virtualKey == 0x6E ||
                                  (modifiers == 5 && !functionKey);
            // Compares acceptance only, not the reason. Ctrl+Shift+F9 is expected to pass as a
            // function key outside the exceptions, and Ctrl+Alt+P passes with a count of 2.
            // Ctrl+Shift+P also counts 2 but is refused through mask 5.
            EXPECT_EQ(refusal == HotKeyRefusal::None, (functionKey || count >= 2) && !ownChord && !neverKey)
                << hotKeyName(chosen);
        }
    }
}

// An empty optional means the text must not be read as a key at all.
struct NameCase {
    const char* name = "";
    std::optional<HotKey> key;
};

TEST(HotKeyChoice, ReadsNamesAsWrittenInTheFileOrOnTheCommandLine) {
    // Case, spaces around the plus sign and the order of modifiers do not matter, but a repeated
    // modifier, a second key or an empty part makes the whole text unreadable. Reading does not
    // apply the rule: Ctrl+= is read here although one modifier is too few for it. The plus sign
    // separates the parts, so the number pad's plus key is spelled Add.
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
            // A name that cannot be read gives an empty optional, which equals no key, so that
            // fails too. The check also keeps names unique: if two keys shared one, it could read
            // back as only one of them.
            EXPECT_EQ(hotKeyFromName(name), chosen) << name;
        }
    }
    // Fixes the written order as Ctrl, Alt, Shift. The loop above cannot notice a change of order,
    // because the reader takes modifiers in any order.
    EXPECT_EQ(hotKeyName(key(kF9, true, true, true)), "Ctrl+Alt+Shift+F9");
    EXPECT_EQ(hotKeyName(kDefaultHotKey), "F4");
}

// A refused key in the file is as good as none: the start falls back to F4.
TEST(HotKeyChoice, OnlyKeysTheDialogWouldTakeAreUsable) {
    EXPECT_EQ(usableHotKey("Ctrl+F9"), key(kF9, true));
    // Both ways to fail give the same empty result. This name and the next two are turned down by
    // the rule, for too few modifiers or as a Windows chord, while the last one is no key name.
    EXPECT_EQ(usableHotKey("A"), std::nullopt);
    EXPECT_EQ(usableHotKey("Ctrl+A"), std::nullopt);
    EXPECT_EQ(usableHotKey("Alt+F4"), std::nullopt);
    EXPECT_EQ(usableHotKey("garbled"), std::nullopt);
}

TEST(HotKeyChoice, TextsNameTheKeyInUse) {
    // The texts are written with F4 in them, and that F4 is the mark to be replaced. Naming F4
    // itself must therefore return the text unchanged.
    const char* hint = "F4开始停止(要修改速度，请先停止再开始)";
    EXPECT_EQ(namingKey(hint, "F4"), hint);
    EXPECT_EQ(namingKey(hint, "Ctrl+F9"), "Ctrl+F9开始停止(要修改速度，请先停止再开始)");
    EXPECT_EQ(namingKey("请还原后再按F4", "Shift+F2"), "请还原后再按Shift+F2");
    // Each F4 in the text is replaced, not just the first, and a text without one comes back as it
    // was.
    EXPECT_EQ(namingKey("F4, F4", "F9"), "F9, F9");
    EXPECT_EQ(namingKey("没有热键", "F9"), "没有热键");
}

}  // namespace
}  // namespace pelmora
