#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// The key that starts and stops Pelmora, as the player chose it: a key with
// any of Ctrl, Alt and Shift. The key is a Windows virtual-key code (the
// codes are fixed numbers, so the core can name them without the headers).
struct HotKey {
    std::uint32_t virtualKey = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;

    friend bool operator==(const HotKey&, const HotKey&) = default;
};

inline constexpr std::uint32_t kVirtualKeyF1 = 0x70;
inline constexpr std::uint32_t kVirtualKeyF4 = 0x73;
inline constexpr std::uint32_t kVirtualKeyF24 = 0x87;

// F4 alone: the key when the player has chosen none.
inline constexpr HotKey kDefaultHotKey{kVirtualKeyF4, false, false, false};

// The key's name as the dialog, pelmora.ini and the texts show it:
// modifiers first, in the order Ctrl, Alt, Shift, joined by "+", e.g.
// "Ctrl+F9", "Shift+F2", "F4". "" for a key without a name.
std::string hotKeyName(const HotKey& key);

// The key a name stands for, letters in any case and blanks around the
// parts allowed ("ctrl + f9"); none for anything else (a Win key, a key
// without a name, a modifier twice or alone).
std::optional<HotKey> hotKeyFromName(std::string_view name);

// Why a key cannot be the hot key. A hot key is taken from every program,
// so the rule keeps the player's typing, editing and input method whole,
// in one sentence a player can read: F1 to F24 (but F12) alone or with any
// of Ctrl, Alt and Shift; any other key with two or three of them; never
// one of the chords Windows, the input methods, editors and browsers keep
// for themselves, nor a key whose code changes under the finger. Ctrl or
// Alt with one key is what programs and input methods use (Ctrl+C, Ctrl+A,
// Ctrl+Space, Ctrl+Tab, Alt+Enter), Shift alone with one types.
enum class HotKeyRefusal {
    None,
    NoKey,              // nothing pressed, or only modifiers
    NeedsTwoModifiers,  // a key other than F1..F24 with fewer than two of Ctrl, Alt and Shift
    WindowsKey,         // Windows' own: Alt+F4, Shift+F10, Ctrl+Alt+Del, Ctrl+Shift+Esc, Alt+Shift+Tab...
    InputMethodKey,     // the input methods': Ctrl+Shift+F, Ctrl+Shift or Alt+Shift with a digit or `
    DebuggerKey,        // F12 with anything: Windows keeps it for debuggers
    MovingKey,          // arrows, Home, End, PageUp, PageDown with any modifiers: selecting and moving
    EditorChord,        // Ctrl+Shift with a letter, sign or editing key: editors' and browsers' second layer
    NumberPadKey,       // the number pad's digits and point: NumLock and Shift change their codes
};

HotKeyRefusal hotKeyRefusal(const HotKey& key);

// The reason shown in the dialog and in the status line; "" for None.
const char* hotKeyRefusalText(HotKeyRefusal refusal);

// The key a name in pelmora.ini or on the command line stands for, when it
// is one the dialog would accept.
std::optional<HotKey> usableHotKey(std::string_view name);

// text with every "F4" in it naming keyName instead: the texts are written
// for the default key.
std::string namingKey(std::string_view text, std::string_view keyName);

}  // namespace pelmora
