#include "ui/hot_key_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pelmora {

namespace {

constexpr std::uint32_t kBackspace = 0x08;
constexpr std::uint32_t kTab = 0x09;
constexpr std::uint32_t kEnter = 0x0D;
constexpr std::uint32_t kEsc = 0x1B;
constexpr std::uint32_t kSpace = 0x20;
constexpr std::uint32_t kDelete = 0x2E;

struct NamedKey {
    std::uint32_t virtualKey;
    std::string_view name;
};

// Keys whose name is not their one character (letters and digits are).
constexpr std::array kNamedKeys{
    NamedKey{kBackspace, "Backspace"},
    NamedKey{kTab, "Tab"},
    NamedKey{kEnter, "Enter"},
    NamedKey{0x13, "Pause"},
    NamedKey{kEsc, "Esc"},
    NamedKey{kSpace, "Space"},
    NamedKey{0x21, "PageUp"},
    NamedKey{0x22, "PageDown"},
    NamedKey{0x23, "End"},
    NamedKey{0x24, "Home"},
    NamedKey{0x25, "Left"},
    NamedKey{0x26, "Up"},
    NamedKey{0x27, "Right"},
    NamedKey{0x28, "Down"},
    NamedKey{0x2C, "PrintScreen"},
    NamedKey{0x2D, "Insert"},
    NamedKey{kDelete, "Delete"},
    NamedKey{0x6A, "Multiply"},
    NamedKey{0x6B, "Add"},
    NamedKey{0x6D, "Subtract"},
    NamedKey{0x6E, "Decimal"},
    NamedKey{0x6F, "Divide"},
    NamedKey{0xBA, ";"},
    NamedKey{0xBB, "="},
    NamedKey{0xBC, ","},
    NamedKey{0xBD, "-"},
    NamedKey{0xBE, "."},
    NamedKey{0xBF, "/"},
    NamedKey{0xC0, "`"},
    NamedKey{0xDB, "["},
    NamedKey{0xDC, "\\"},
    NamedKey{0xDD, "]"},
    NamedKey{0xDE, "'"},
};

bool isLetter(std::uint32_t key) { return key >= 'A' && key <= 'Z'; }
bool isDigit(std::uint32_t key) { return key >= '0' && key <= '9'; }
bool isNumberPadDigit(std::uint32_t key) { return key >= 0x60 && key <= 0x69; }
bool isFunctionKey(std::uint32_t key) { return key >= kVirtualKeyF1 && key <= kVirtualKeyF24; }
// Page Up, Page Down, End, Home and the four arrows: one run of codes.
bool isMovingKey(std::uint32_t key) { return key >= 0x21 && key <= 0x28; }

// A prefix and a number, appended: GCC 12 takes "F" + std::to_string(n) for
// an overlapping copy under -O2.
std::string numbered(std::string_view prefix, std::uint32_t number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

std::string keyOnlyName(std::uint32_t key) {
    if (isLetter(key) || isDigit(key)) return std::string(1, static_cast<char>(key));
    if (isNumberPadDigit(key)) return numbered("Num", key - 0x60);
    if (isFunctionKey(key)) return numbered("F", key - kVirtualKeyF1 + 1);
    const auto named = std::ranges::find(kNamedKeys, key, &NamedKey::virtualKey);
    return named == kNamedKeys.end() ? std::string() : std::string(named->name);
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::optional<std::uint32_t> keyNamed(std::string_view name) {
    for (std::uint32_t key = 1; key <= 0xFE; ++key) {
        const std::string known = keyOnlyName(key);
        if (!known.empty() && sameName(known, name)) return key;
    }
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Sets the modifier a part names; false when it names none, or one already set.
bool takeModifier(std::string_view part, HotKey& key) {
    bool* flag = sameName(part, "Ctrl")    ? &key.ctrl
                 : sameName(part, "Alt")   ? &key.alt
                 : sameName(part, "Shift") ? &key.shift
                                           : nullptr;
    if (!flag || *flag) return false;
    *flag = true;
    return true;
}

constexpr std::uint32_t kF10 = 0x79;
constexpr std::uint32_t kPrintScreen = 0x2C;
constexpr std::uint32_t kGrave = 0xC0;

int modifierCount(const HotKey& key) { return int{key.ctrl} + int{key.alt} + int{key.shift}; }

// The chords Windows answers itself, whatever has the focus: closing a
// window, the context menu, the secure screen, the task manager, switching
// windows and high contrast.
bool isWindowsOwn(const HotKey& key) {
    const std::uint32_t k = key.virtualKey;
    if (key.alt && !key.ctrl && k == kVirtualKeyF4) return true;       // Alt+F4, Alt+Shift+F4
    if (key.shift && !key.ctrl && !key.alt && k == kF10) return true;  // Shift+F10
    if (key.ctrl && key.alt && k == kDelete) return true;              // Ctrl+Alt+Del
    if (key.ctrl && key.shift && !key.alt && k == kEsc) return true;   // Ctrl+Shift+Esc
    if (key.alt && key.shift && !key.ctrl && k == kEsc) return true;   // Alt+Shift+Esc
    if (key.alt && k == kTab) return true;                             // Alt+Shift+Tab, Ctrl+Alt+Tab
    return key.alt && key.shift && !key.ctrl && k == kPrintScreen;     // high contrast
}

// The input methods' chords: the simplified/traditional switch of the
// Chinese input methods, and the keys Windows lets a player give to one
// input method or keyboard layout each.
bool isInputMethodOwn(const HotKey& key) {
    const std::uint32_t k = key.virtualKey;
    if (key.ctrl && key.shift && !key.alt && k == 'F') return true;
    return key.shift && (key.ctrl != key.alt) && (isDigit(k) || k == kGrave);
}

// The keys that move the caret and select, with any modifier: Ctrl+Shift
// selects by word, to the start or end, by page (Notepad, every edit box);
// Alt+Shift selects a block or copies a line, Ctrl+Alt(+Shift) adds a
// caret or moves a line in code editors, and turns the screen on many
// graphics drivers. A hot key would take all of that from every program.
bool isMovingChord(const HotKey& key) { return isMovingKey(key.virtualKey) && modifierCount(key) > 0; }

// Ctrl+Shift with any key but a function key is the second layer of the
// shortcuts of editors and browsers: redo (Z), reopen a tab (T), a private
// window (N, P), save as (S), paste as plain text (V), the developer tools
// (I, J, C), the previous tab (Tab), clear the history (Delete), zoom
// (=, -), fold and jump ([, ], \), a line above (Enter).
bool isEditorChord(const HotKey& key) { return key.ctrl && key.shift && !key.alt && !isFunctionKey(key.virtualKey); }

// The number pad's digits and point send another code with NumLock off,
// and with Shift while NumLock is on (Num1 turns into End, the point into
// Delete): a key chosen as Num1 would fire with one state of NumLock only,
// and never with Shift. Its signs (+ - * /) keep their codes.
constexpr std::uint32_t kNumberPadPoint = 0x6E;
bool isShiftingNumberPadKey(std::uint32_t key) { return isNumberPadDigit(key) || key == kNumberPadPoint; }

// Windows keeps F12 for the debugger: a program being debugged breaks
// when it is pressed, and RegisterHotKey is not to be given it.
constexpr std::uint32_t kF12 = 0x7B;

}  // namespace

std::string hotKeyName(const HotKey& key) {
    const std::string keyOnly = keyOnlyName(key.virtualKey);
    if (keyOnly.empty()) return "";
    std::string name;
    if (key.ctrl) name += "Ctrl+";
    if (key.alt) name += "Alt+";
    if (key.shift) name += "Shift+";
    return name + keyOnly;
}

std::optional<HotKey> hotKeyFromName(std::string_view name) {
    HotKey key;
    // The last part is the key; "+" before it joins modifiers, and a key
    // named "+" does not exist (the number pad's is "Add").
    std::size_t plus;
    while ((plus = name.find('+')) != std::string_view::npos) {
        if (!takeModifier(trimmed(name.substr(0, plus)), key)) return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    const auto virtualKey = keyNamed(trimmed(name));
    if (!virtualKey) return std::nullopt;
    key.virtualKey = *virtualKey;
    return key;
}

HotKeyRefusal hotKeyRefusal(const HotKey& key) {
    if (keyOnlyName(key.virtualKey).empty()) return HotKeyRefusal::NoKey;
    if (isWindowsOwn(key)) return HotKeyRefusal::WindowsKey;
    if (isInputMethodOwn(key)) return HotKeyRefusal::InputMethodKey;
    if (key.virtualKey == kF12) return HotKeyRefusal::DebuggerKey;
    if (!isFunctionKey(key.virtualKey) && modifierCount(key) < 2) return HotKeyRefusal::NeedsTwoModifiers;
    if (isShiftingNumberPadKey(key.virtualKey)) return HotKeyRefusal::NumberPadKey;
    if (isMovingChord(key)) return HotKeyRefusal::MovingKey;
    if (isEditorChord(key)) return HotKeyRefusal::EditorChord;
    return HotKeyRefusal::None;
}

const char* hotKeyRefusalText(HotKeyRefusal refusal) {
    switch (refusal) {
        case HotKeyRefusal::None: return "";
        case HotKeyRefusal::NoKey: return "请按下要用的键";
        case HotKeyRefusal::NeedsTwoModifiers:
            return "除F1到F24外，其他键须与Ctrl、Alt、Shift中的两个同按（如Ctrl+Alt+P），"
                   "以免占用打字和输入法的键（如Ctrl+C、Ctrl+空格）";
        case HotKeyRefusal::WindowsKey: return "Alt+F4、Shift+F10、Ctrl+Shift+Esc等是Windows自己的键，不能用作热键";
        case HotKeyRefusal::InputMethodKey:
            return "Ctrl+Shift+F、Ctrl+Shift或Alt+Shift加数字是输入法的键，不能用作热键";
        case HotKeyRefusal::DebuggerKey: return "F12是Windows留给调试器的键，不能用作热键";
        case HotKeyRefusal::MovingKey:
            return "方向键、Home、End、PageUp、PageDown加Ctrl、Alt、Shift是选择文字和移动光标的键"
                   "（如Ctrl+Shift+←按词选择），不能用作热键";
        case HotKeyRefusal::EditorChord:
            return "Ctrl+Shift加字母、符号、空格、回车、Tab、退格等是编辑器和浏览器的快捷键"
                   "（如Ctrl+Shift+Z重做、Ctrl+Shift+T重新打开标签页），不能用作热键";
        case HotKeyRefusal::NumberPadKey:
            return "小键盘的数字和小数点随NumLock和Shift变成别的键（Num1变成End），按了不一定有效，"
                   "不能用作热键；小键盘的+、-、*、/可以用";
    }
    return "";
}

std::optional<HotKey> usableHotKey(std::string_view name) {
    const std::optional<HotKey> key = hotKeyFromName(name);
    if (!key || hotKeyRefusal(*key) != HotKeyRefusal::None) return std::nullopt;
    return key;
}

std::string namingKey(std::string_view text, std::string_view keyName) {
    constexpr std::string_view kWritten = "F4";
    std::string named;
    std::size_t at;
    while ((at = text.find(kWritten)) != std::string_view::npos) {
        // "F4" followed by a digit would be F40...: never in the texts, but not F4 either.
        const bool longer =
            at + kWritten.size() < text.size() && isDigit(static_cast<unsigned char>(text[at + kWritten.size()]));
        named.append(text.substr(0, at));
        named.append(longer ? kWritten : keyName);
        text.remove_prefix(at + kWritten.size());
    }
    named.append(text);
    return named;
}

}  // namespace pelmora
