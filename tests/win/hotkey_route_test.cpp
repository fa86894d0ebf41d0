// F4 taken for the control window in this process: registered while it is
// free, through the keyboard hook while another program holds it.
#include "win32/window_created.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/hot_key_hook.h"
#include "win32/hot_key_presses.h"
#include "win32/wide_text.h"
#include "test_windows.h"
#include "ui/control_layout.h"

namespace pelmora {
namespace {

constexpr int kProbe = 0x3FFE;

struct HookKeyCase {
    const char* what;
    UINT message;
    DWORD key;
    bool modifierHeld;
    bool press;
};

// One sequence, in order: the state carries from one event to the next.
TEST(HookPressRule, FirstBareKeyDownOfF4IsAPress) {
    const HookKeyCase sequence[] = {
        {"F4 down", WM_KEYDOWN, VK_F4, false, true},
        {"F4 repeats while held", WM_KEYDOWN, VK_F4, false, false},
        {"F4 up", WM_KEYUP, VK_F4, false, false},
        {"F5 down", WM_KEYDOWN, VK_F5, false, false},
        {"F4 down again", WM_KEYDOWN, VK_F4, false, true},
        {"F4 up again", WM_KEYUP, VK_F4, false, false},
        {"Alt+F4 down", WM_SYSKEYDOWN, VK_F4, true, false},
        {"Alt+F4 up", WM_SYSKEYUP, VK_F4, true, false},
        {"Shift+F4 down", WM_KEYDOWN, VK_F4, true, false},
        {"Shift let go, F4 still held", WM_KEYDOWN, VK_F4, false, false},
        {"F4 up", WM_KEYUP, VK_F4, false, false},
        {"F4 down, Alt let go before", WM_SYSKEYDOWN, VK_F4, false, true},
    };
    HotKeyPresses presses;  // F4 alone
    for (const HookKeyCase& c : sequence)
        EXPECT_EQ(presses.isPress(c.message, c.key, c.modifierHeld), c.press) << c.what;
}

TEST(HotkeyStatus, SaysHowF4IsTaken) {
    EXPECT_FALSE(hotkeyStatusText(HotkeyWay::registered).has_value());
    EXPECT_EQ(hotkeyStatusText(HotkeyWay::keyboardHook), std::string_view("F4被其他程序占用，已改用键盘钩子"));
    EXPECT_EQ(hotkeyStatusText(HotkeyWay::none), std::string_view("F4被其他程序占用，无法使用热键"));
}

// A stand-in control window: the status line and the hidden label at their
// identifiers, counting the WM_HOTKEY messages it gets, and among them the
// presses that count (hot_key_presses.h), as the control window tells them.
class HotkeyRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        releaseModifiers();
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraTestHotkeyOwner";
        RegisterClassExW(&windowClass);
        owner_ = CreateWindowExW(0, windowClass.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
        ASSERT_NE(owner_, nullptr);
        for (const char* name : {"statusLine", "hotkeyLabel"}) {
            const auto layout = findControlLayout(name);
            ASSERT_TRUE(layout.has_value());
            CreateWindowExW(0, L"STATIC", toWide(layout->startText).c_str(), WS_CHILD, 0, 0, 10, 10, owner_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout->id)), nullptr, nullptr);
        }
        hotkeys_ = 0;
        presses_ = 0;
        lastHotkey_ = {};
        current_ = &route_;
    }
    void TearDown() override {
        releaseHotkey(route_);
        current_ = nullptr;
        UnregisterHotKey(nullptr, kProbe);
        if (owner_) DestroyWindow(owner_);
    }

    std::wstring statusLine() const {
        wchar_t text[256] = {};
        GetDlgItemTextW(owner_, findControlLayout("statusLine")->id, text, 256);
        return text;
    }

    static bool f4IsFree() {
        const bool free = RegisterHotKey(nullptr, kProbe, 0, VK_F4) != FALSE;
        if (free) UnregisterHotKey(nullptr, kProbe);
        return free;
    }

    // Every case starts with no modifier held: a program run before on the
    // same desktop may have left one down in the system's key state, and
    // the rule rightly refuses the hot key with another modifier.
    static void releaseModifiers() {
        std::vector<INPUT> ups;
        for (const WORD key : {VK_CONTROL, VK_MENU, VK_SHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU, VK_RMENU, VK_LSHIFT,
                               VK_RSHIFT, VK_LWIN, VK_RWIN}) {
            if ((GetAsyncKeyState(key) & 0x8000) == 0) continue;
            INPUT up{};
            up.type = INPUT_KEYBOARD;
            up.ki.wVk = key;
            up.ki.dwFlags = KEYEVENTF_KEYUP;
            ups.push_back(up);
        }
        if (!ups.empty()) SendInput(static_cast<UINT>(ups.size()), ups.data(), sizeof(INPUT));
    }

    // Under Wine a low-level hook just installed can miss the events of its
    // first moments on a busy machine (docs/wine-restored-window.md); a
    // player's first press comes long after. The cases begin after that.
    static void settleNewHook() { win_test::pumpMessages(300); }

    static void press(std::initializer_list<WORD> keys) {
        std::vector<INPUT> events;
        for (const WORD key : keys) {
            INPUT down{};
            down.type = INPUT_KEYBOARD;
            down.ki.wVk = key;
            events.push_back(down);
        }
        for (auto key = keys.end(); key != keys.begin();) {
            INPUT up{};
            up.type = INPUT_KEYBOARD;
            up.ki.wVk = *--key;
            up.ki.dwFlags = KEYEVENTF_KEYUP;
            events.push_back(up);
        }
        SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
    }

    static INPUT keyEvent(WORD key, DWORD flags) {
        INPUT event{};
        event.type = INPUT_KEYBOARD;
        event.ki.wVk = key;
        event.ki.dwFlags = flags;
        return event;
    }

    // The chord held: its modifiers down, then its key's down sent downs
    // times, 50 ms apart, as a held key's auto-repeat or a program that
    // sends key-downs alone; then all let go.
    static void holdDown(const HotKey& key, int downs) {
        std::vector<WORD> modifiers;
        if (key.ctrl) modifiers.push_back(VK_CONTROL);
        if (key.alt) modifiers.push_back(VK_MENU);
        if (key.shift) modifiers.push_back(VK_SHIFT);
        for (const WORD modifier : modifiers) {
            INPUT down = keyEvent(modifier, 0);
            SendInput(1, &down, sizeof(INPUT));
        }
        for (int i = 0; i < downs; ++i) {
            INPUT down = keyEvent(static_cast<WORD>(key.virtualKey), 0);
            SendInput(1, &down, sizeof(INPUT));
            win_test::pumpMessages(50);
        }
        INPUT up = keyEvent(static_cast<WORD>(key.virtualKey), KEYEVENTF_KEYUP);
        SendInput(1, &up, sizeof(INPUT));
        for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier) {
            INPUT modifierUp = keyEvent(*modifier, KEYEVENTF_KEYUP);
            SendInput(1, &modifierUp, sizeof(INPUT));
        }
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_HOTKEY) {
            ++hotkeys_;
            lastHotkey_ = {wParam, lParam};
            if (current_ && isNewPress(*current_, wParam)) ++presses_;
            return 0;
        }
        if (message == WM_TIMER && wParam == kKeyReleaseTimer && current_) {
            onKeyReleaseTimer(*current_);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static inline int hotkeys_ = 0;
    static inline int presses_ = 0;
    static inline HotkeyRoute* current_ = nullptr;
    static inline std::pair<WPARAM, LPARAM> lastHotkey_{};
    HWND owner_ = nullptr;
    HotkeyRoute route_;
};

TEST_F(HotkeyRouteTest, FreeF4IsRegisteredAndTheHintStays) {
    ASSERT_TRUE(f4IsFree());
    route_ = HotkeyRoute{owner_, nullptr, 7};
    takeHotkey(route_);
    EXPECT_EQ(route_.way, HotkeyWay::registered);
    EXPECT_EQ(route_.keyboardHook, nullptr);
    EXPECT_FALSE(f4IsFree());
    EXPECT_EQ(statusLine(), L"F4开始停止(要修改速度，请先停止再开始)");
    releaseHotkey(route_);
    EXPECT_EQ(route_.way, HotkeyWay::none);
    EXPECT_TRUE(f4IsFree());
}

TEST_F(HotkeyRouteTest, HeldF4IsHookedAndEachBarePressArrivesAsTheHotKey) {
    ASSERT_TRUE(RegisterHotKey(nullptr, kProbe, 0, VK_F4)) << "F4 must be free at the start";
    route_ = HotkeyRoute{owner_, nullptr, 7};
    takeHotkey(route_);
    settleNewHook();
    ASSERT_EQ(route_.way, HotkeyWay::keyboardHook);
    EXPECT_NE(route_.keyboardHook, nullptr);
    EXPECT_EQ(statusLine(), L"F4被其他程序占用，已改用键盘钩子");

    press({VK_F4});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 1);
    EXPECT_EQ(lastHotkey_.first, 7u);
    EXPECT_EQ(lastHotkey_.second, MAKELPARAM(0, VK_F4));

    press({VK_SHIFT, VK_F4});
    press({VK_F5});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 1) << "only F4 alone is the hot key";

    press({VK_F4});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 2);

    releaseHotkey(route_);
    EXPECT_EQ(route_.keyboardHook, nullptr);
    press({VK_F4});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 2) << "no press arrives once released";
}

// The player's own key, Ctrl+F9, held by another program: hooked as F4
// would be, the player told with the key's name, and only Ctrl+F9 with no
// other modifier is a press.
TEST_F(HotkeyRouteTest, AChosenKeyHeldElsewhereIsHookedAndNamedAndOnlyItsOwnChordArrives) {
    ASSERT_TRUE(RegisterHotKey(nullptr, kProbe, MOD_CONTROL, VK_F9)) << "Ctrl+F9 must be free at the start";
    route_ = HotkeyRoute{owner_, nullptr, 7};
    route_.key = HotKey{VK_F9, true, false, false};
    takeHotkey(route_);
    settleNewHook();
    ASSERT_EQ(route_.way, HotkeyWay::keyboardHook);
    EXPECT_EQ(statusLine(), L"Ctrl+F9被其他程序占用，已改用键盘钩子");

    press({VK_CONTROL, VK_F9});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 1);
    EXPECT_EQ(lastHotkey_.second, MAKELPARAM(0, VK_F9));

    press({VK_F9});
    press({VK_F4});
    press({VK_CONTROL, VK_SHIFT, VK_F9});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 1) << "F9 alone, F4 and Ctrl+Shift+F9 are not the key";
    UnregisterHotKey(nullptr, kProbe);
}

TEST_F(HotkeyRouteTest, AFreeChosenKeyIsRegisteredAndTheHintNamesIt) {
    route_ = HotkeyRoute{owner_, nullptr, 7};
    route_.key = HotKey{VK_F2, false, false, true};
    takeHotkey(route_);
    ASSERT_EQ(route_.way, HotkeyWay::registered);
    EXPECT_EQ(statusLine(), L"Shift+F2开始停止(要修改速度，请先停止再开始)");
    EXPECT_TRUE(f4IsFree()) << "F4 is not taken beside it";
    press({VK_SHIFT, VK_F2});
    win_test::pumpMessages(500);
    EXPECT_EQ(hotkeys_, 1);
}

TEST_F(HotkeyRouteTest, TakenAgainAfterTheOtherProgramLetGo) {
    ASSERT_TRUE(RegisterHotKey(nullptr, kProbe, 0, VK_F4));
    route_ = HotkeyRoute{owner_, nullptr, 7};
    takeHotkey(route_);
    ASSERT_EQ(route_.way, HotkeyWay::keyboardHook);
    UnregisterHotKey(nullptr, kProbe);
    takeHotkey(route_);
    EXPECT_EQ(route_.way, HotkeyWay::registered);
    EXPECT_EQ(route_.keyboardHook, nullptr);
}

// No key the rule accepts fails to reach the window: every named key, with
// modifiers the rule accepts for it (each in turn), registered and pressed.
TEST_F(HotkeyRouteTest, EveryKeyTheRuleAcceptsArrivesAsThePress) {
    const HotKey modifierSets[] = {{0, true, false, true},  {0, true, true, false},   {0, false, true, true},
                                   {0, true, true, true},   {0, false, false, false}, {0, true, false, false},
                                   {0, false, true, false}, {0, false, false, true}};
    int turn = 0, tried = 0;
    for (UINT virtualKey = 1; virtualKey <= 0xFE; ++virtualKey) {
        for (int next = 0; next < 8; ++next) {
            HotKey key = modifierSets[(turn + next) % 8];
            key.virtualKey = virtualKey;
            if (hotKeyName(key).empty() || hotKeyRefusal(key) != HotKeyRefusal::None) continue;
            ++turn;
            ++tried;
            route_ = HotkeyRoute{owner_, nullptr, 7};
            route_.key = key;
            takeHotkey(route_);
            EXPECT_EQ(route_.way, HotkeyWay::registered) << hotKeyName(key);
            presses_ = 0;
            holdDown(key, 1);
            for (int waited = 0; waited < 1000 && presses_ == 0; waited += 20) win_test::pumpMessages(20);
            EXPECT_EQ(presses_, 1) << hotKeyName(key) << " did not arrive";
            releaseHotkey(route_);
            break;
        }
    }
    EXPECT_GT(tried, 75);  // letters, digits, signs, the function keys but F12, Space, Enter...
}

struct HeldKeyCase {
    const char* what;
    HotKey key;
    bool takenElsewhere;  // another program holds it: the hook's route
};

// Whatever the system makes of a held key - a WM_HOTKEY for every key-down
// where MOD_NOREPEAT is ignored, as under Wine, or one - the window sees one
// press per hold, and the next hold is a press again.
TEST_F(HotkeyRouteTest, AHeldKeyIsOnePressOnEveryRoute) {
    const HeldKeyCase cases[] = {
        {"F4, registered", kDefaultHotKey, false},
        {"Ctrl+F9, registered", HotKey{VK_F9, true, false, false}, false},
        {"Ctrl+Alt+Shift+F11, registered", HotKey{VK_F11, true, true, true}, false},
        {"F4, through the hook", kDefaultHotKey, true},
        {"Ctrl+F9, through the hook", HotKey{VK_F9, true, false, false}, true},
    };
    for (const HeldKeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UINT modifiers =
            (c.key.ctrl ? MOD_CONTROL : 0u) | (c.key.alt ? MOD_ALT : 0u) | (c.key.shift ? MOD_SHIFT : 0u);
        if (c.takenElsewhere) {
            ASSERT_TRUE(RegisterHotKey(nullptr, kProbe, modifiers, c.key.virtualKey));
        }
        route_ = HotkeyRoute{owner_, nullptr, 7};
        route_.key = c.key;
        takeHotkey(route_);
        ASSERT_EQ(route_.way, c.takenElsewhere ? HotkeyWay::keyboardHook : HotkeyWay::registered);
        hotkeys_ = presses_ = 0;

        holdDown(c.key, 15);
        win_test::pumpMessages(300);
        EXPECT_EQ(presses_, 1) << hotkeys_ << " WM_HOTKEY for 15 key-downs";
        holdDown(c.key, 1);
        win_test::pumpMessages(300);
        EXPECT_EQ(presses_, 2) << "let go, the next press counts";
        holdDown(c.key, 3);
        win_test::pumpMessages(300);
        EXPECT_EQ(presses_, 3);

        releaseHotkey(route_);
        UnregisterHotKey(nullptr, kProbe);
    }
}

struct QuickPressCase {
    const char* what;
    HotKey key;
    bool takenElsewhere;
};

// Two presses 30 ms apart are two: the first held until the window has
// handled it (the registered route then watches for the key-up, and looks
// on a timer), then let go and pressed again while the window pumps
// nothing, so the second WM_HOTKEY waits in the queue ahead of any
// WM_TIMER, as it does whenever the window is busy for a moment.
TEST_F(HotkeyRouteTest, ASecondPressRightAfterTheFirstCountsOnEveryRoute) {
    const QuickPressCase cases[] = {
        {"F4, registered", kDefaultHotKey, false},
        {"Ctrl+Alt+P, registered", HotKey{'P', true, true, false}, false},
        {"F4, through the hook", kDefaultHotKey, true},
        {"Ctrl+F9, through the hook", HotKey{VK_F9, true, false, false}, true},
    };
    for (const QuickPressCase& c : cases) {
        SCOPED_TRACE(c.what);
        const UINT modifiers =
            (c.key.ctrl ? MOD_CONTROL : 0u) | (c.key.alt ? MOD_ALT : 0u) | (c.key.shift ? MOD_SHIFT : 0u);
        if (c.takenElsewhere) {
            ASSERT_TRUE(RegisterHotKey(nullptr, kProbe, modifiers, c.key.virtualKey));
        }
        route_ = HotkeyRoute{owner_, nullptr, 7};
        route_.key = c.key;
        takeHotkey(route_);
        ASSERT_EQ(route_.way, c.takenElsewhere ? HotkeyWay::keyboardHook : HotkeyWay::registered);
        hotkeys_ = presses_ = 0;

        std::vector<WORD> held;
        if (c.key.ctrl) held.push_back(VK_CONTROL);
        if (c.key.alt) held.push_back(VK_MENU);
        if (c.key.shift) held.push_back(VK_SHIFT);
        for (const WORD modifier : held) {
            INPUT down = keyEvent(modifier, 0);
            SendInput(1, &down, sizeof(INPUT));
        }
        const WORD own = static_cast<WORD>(c.key.virtualKey);
        INPUT down = keyEvent(own, 0);
        SendInput(1, &down, sizeof(INPUT));
        for (int waited = 0; waited < 1000 && presses_ == 0; waited += 5) win_test::pumpMessages(5);
        ASSERT_EQ(presses_, 1) << "the first press did not arrive";
        INPUT up = keyEvent(own, KEYEVENTF_KEYUP);
        SendInput(1, &up, sizeof(INPUT));
        Sleep(30);
        SendInput(1, &down, sizeof(INPUT));
        SendInput(1, &up, sizeof(INPUT));
        for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier) {
            INPUT modifierUp = keyEvent(*modifier, KEYEVENTF_KEYUP);
            SendInput(1, &modifierUp, sizeof(INPUT));
        }
        win_test::pumpMessages(300);
        EXPECT_EQ(presses_, 2) << hotkeys_ << " WM_HOTKEY for two presses";

        // And the next, after a pause, is a third.
        holdDown(c.key, 1);
        win_test::pumpMessages(300);
        EXPECT_EQ(presses_, 3);

        releaseHotkey(route_);
        UnregisterHotKey(nullptr, kProbe);
    }
}

// Every key the rule accepts, held 1.5 s with its key-downs repeating:
// one press, and once let go, the next press counts.
TEST_F(HotkeyRouteTest, AfterALongHoldOfAnyAcceptedKeyTheNextPressCounts) {
    const HotKey modifierSets[] = {{0, true, true, false},
                                   {0, false, true, true},
                                   {0, true, true, true},
                                   {0, false, false, false},
                                   {0, true, false, false}};
    std::vector<HotKey> keys;
    for (UINT virtualKey = 1; virtualKey <= 0xFE; ++virtualKey) {
        for (HotKey key : modifierSets) {
            key.virtualKey = virtualKey;
            if (hotKeyName(key).empty() || hotKeyRefusal(key) != HotKeyRefusal::None) continue;
            // One of each kind of key: a letter, a digit, a sign, a function
            // key, the number pad's signs, the editing keys.
            if (virtualKey == 'Q' || virtualKey == '5' || virtualKey == 0xBB || virtualKey == VK_F7 ||
                virtualKey == VK_ADD || virtualKey == VK_DIVIDE || virtualKey == VK_INSERT || virtualKey == VK_SPACE ||
                virtualKey == VK_RETURN || virtualKey == VK_BACK) {
                keys.push_back(key);
            }
            break;
        }
    }
    ASSERT_GE(keys.size(), 8u);
    for (const HotKey& key : keys) {
        SCOPED_TRACE(hotKeyName(key));
        route_ = HotkeyRoute{owner_, nullptr, 7};
        route_.key = key;
        takeHotkey(route_);
        ASSERT_EQ(route_.way, HotkeyWay::registered);
        presses_ = 0;
        holdDown(key, 30);  // 30 key-downs 50 ms apart
        win_test::pumpMessages(200);
        EXPECT_EQ(presses_, 1);
        holdDown(key, 1);
        for (int waited = 0; waited < 1000 && presses_ < 2; waited += 20) win_test::pumpMessages(20);
        EXPECT_EQ(presses_, 2) << "the press after the hold did not count";
        releaseHotkey(route_);
    }
}

}  // namespace
}  // namespace pelmora
