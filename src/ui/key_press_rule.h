#pragma once

namespace pelmora {

// Which key events of a hot key seen by a keyboard hook are presses: the
// first key-down of the key with exactly its own modifier keys held. A held key repeats its
// key-down until it is let go; those repeats are no new press, else a held
// key would start and stop the clicking over and over. Only its key-up
// readies the next press.
class KeyPressRule {
public:
    // One key event: whether it is the hot key's key, a key-down (or else a
    // key-up), and whether a modifier key was held that is not the hot
    // key's own (for F4 alone: any of Shift, Ctrl, Alt or the Windows key),
    // or one of its own was not.
    bool isPress(bool hotkeysKey, bool keyDown, bool modifierHeld);

private:
    bool down_ = false;
};

}  // namespace pelmora
