/*
 * Tells hot key presses from repeats, and when a key is released.
 */
#include "ui/key_press_rule.h"

namespace pelmora {

bool KeyPressRule::isPress(bool hotkeysKey, bool keyDown, bool modifierHeld) {
    if (!hotkeysKey) return false;
    const bool first = keyDown && !down_;
    // Stored even when modifierHeld refuses the press, so later repeats stay repeats.
    down_ = keyDown;
    return first && !modifierHeld;
}

bool isLetGo(const HeldKeyView& view) {
    if (view.upSeen) return true;
    if (!view.hookWatching) return !view.downNow;
    return !view.downNow && view.sinceKeyDown >= kBlindHookMilliseconds;
}

}  // namespace pelmora
