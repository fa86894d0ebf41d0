#pragma once

namespace pelmora {

// Which key events of a hot key seen by a keyboard hook are presses: the
// first key-down of the key with no modifier key held. A held key repeats its
// key-down until it is let go; those repeats are no new press, else a held
// key would start and stop the clicking over and over. Only its key-up
// readies the next press.
class KeyPressRule {
public:
    // One key event: whether it is the hot key's key, a key-down (or else a
    // key-up), and whether Shift, Ctrl, Alt or the Windows key was held.
    bool isPress(bool hotkeysKey, bool keyDown, bool modifierHeld);

private:
    bool down_ = false;
};

}  // namespace pelmora
