#pragma once

namespace pelmora {

// Which key events of the hot key are presses: the first key-down of the key
// with exactly its own modifier keys held. A held key repeats its key-down
// until it is let go; those repeats are no new press, else a held key would
// start and stop the clicking over and over. Only its key-up readies the
// next press.
//
// One rule for both ways the key comes in. A keyboard hook sees every
// key-down and key-up. A registered hot key (WM_HOTKEY) is a key-down with
// the key's own modifiers, repeated while the key is held wherever the
// system ignores MOD_NOREPEAT (Wine does); its route sees no key-up, so it
// looks at the key while held() and tells the rule the key-up it sees.
class KeyPressRule {
public:
    // One key event: whether it is the hot key's key, a key-down (or else a
    // key-up), and whether a modifier key was held that is not the hot
    // key's own (for F4 alone: any of Shift, Ctrl, Alt or the Windows key),
    // or one of its own was not.
    bool isPress(bool hotkeysKey, bool keyDown, bool modifierHeld);

    // Whether the key went down and has not been seen going up since.
    bool held() const { return down_; }

private:
    bool down_ = false;
};

// What a route sees of a key held since its press, to tell when it is let go.
struct HeldKeyView {
    bool upSeen = false;         // a keyboard hook saw the key's key-up
    bool hookWatching = false;   // a keyboard hook watches the key
    bool downNow = false;        // the keyboard state says the key is down
    long long sinceKeyDown = 0;  // milliseconds since the press or the last key-down a hook saw
};

// A hook sees nothing while a window of a program with more rights has the
// focus, and the keyboard state then says "up"; for a while that long
// without a key-down, the state is believed.
inline constexpr long long kBlindHookMilliseconds = 1000;

// Whether the key is let go. The key-up a hook sees decides: the keyboard
// state alone can say "up" while the key is held (Wine takes the key state
// from the X server's whenever the focus or the pointer moves, and there a
// key sent by a program is up). Before a hook watches - at the press, which
// may come after a quick key-up - the state decides.
bool isLetGo(const HeldKeyView& view);

}  // namespace pelmora
