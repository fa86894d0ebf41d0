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

struct MessageCase {
    const char* what;
    bool keyDown;  // a WM_HOTKEY, or else the key seen up
    bool press;
    bool held;  // whether the route goes on looking for the key's release
};

// A registered hot key: a WM_HOTKEY for every key-down where the system
// ignores MOD_NOREPEAT, and no key-up but the one the route sees by looking.
TEST(KeyPressRule, RepeatedHotKeyMessagesAreOnePressUntilTheKeyIsSeenUp) {
    const MessageCase sequence[] = {
        {"first message", true, true, true},
        {"repeat", true, false, true},
        {"repeat", true, false, true},
        {"seen up", false, false, false},
        {"message after the release", true, true, true},
        {"seen up", false, false, false},
        {"seen up again (a late tick)", false, false, false},
        {"next message", true, true, true},
    };
    KeyPressRule rule;
    for (const MessageCase& c : sequence) {
        EXPECT_EQ(rule.isPress(true, c.keyDown, false), c.press) << c.what;
        EXPECT_EQ(rule.held(), c.held) << c.what;
    }
}

struct LetGoCase {
    const char* what;
    HeldKeyView view;
    bool letGo;
};

TEST(KeyPressRule, AHeldKeyIsLetGoWhenTheHookSeesItsKeyUp) {
    const LetGoCase cases[] = {
        {"key-up seen", {true, true, true, 0}, true},
        {"held, hook watching", {false, true, true, 5000}, false},
        {"state says up under a repeat (Wine's reset)", {false, true, false, 50}, false},
        {"state says up just under the blind time", {false, true, false, kBlindHookMilliseconds - 1}, false},
        {"state says up, the hook blind for a second", {false, true, false, kBlindHookMilliseconds}, true},
        {"no hook: the state says up", {false, false, false, 0}, true},
        {"no hook: the state says down", {false, false, true, 5000}, false},
    };
    for (const LetGoCase& c : cases) EXPECT_EQ(isLetGo(c.view), c.letGo) << c.what;
}

}  // namespace
}  // namespace pelmora
