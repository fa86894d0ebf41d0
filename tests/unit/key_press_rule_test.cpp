#include "ui/key_press_rule.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

struct KeyEventCase {
    const char* what;
    bool hotkeysKey;
    bool keyDown;
    bool modifierHeld;
    bool press;
};

// One sequence, in order: the rule carries what it saw from one event to the next.
TEST(KeyPressRule, OnlyTheFirstBareKeyDownOfEachHoldIsAPress) {
    const KeyEventCase sequence[] = {
        {"down", true, true, false, true},
        {"auto-repeat while held", true, true, false, false},
        {"auto-repeat again", true, true, false, false},
        {"another key down meanwhile", false, true, false, false},
        {"auto-repeat after the other key", true, true, false, false},
        {"up", true, false, false, false},
        {"another key up", false, false, false, false},
        {"down again", true, true, false, true},
        {"up again", true, false, false, false},
        {"down with a modifier held", true, true, true, false},
        {"modifier let go, key still held", true, true, false, false},
        {"up", true, false, false, false},
        {"up twice (a hook installed mid-press)", true, false, false, false},
        {"down after all that", true, true, false, true},
    };
    KeyPressRule rule;
    for (const KeyEventCase& c : sequence) {
        EXPECT_EQ(rule.isPress(c.hotkeysKey, c.keyDown, c.modifierHeld), c.press) << c.what;
    }
}

}  // namespace
}  // namespace pelmora
