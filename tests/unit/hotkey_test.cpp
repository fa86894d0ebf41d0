#include "ui/run_events.h"

#include <gtest/gtest.h>

#include "fakes.h"
#include "synthetic_capture.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeControls;
using testing::FakeDesktop;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
constexpr WindowHandle kGame = 77;
constexpr std::int32_t kHotkey = 5;
constexpr std::int32_t kOtherId = 6;
const WindowRect kGameRect{100, 80, 900, 680};

const std::vector<std::string> kCaptureEvents = {std::string("find ") + kGameTitle, "capture 77 screen"};
const std::vector<std::string> kEnableEvents = {"enable fastestButton", "enable secondsBox", "enable millisecondsBox",
                                                "enable speedSlider"};
const std::vector<std::string> kDisableEvents = {"disable fastestButton", "disable secondsBox",
                                                 "disable millisecondsBox", "disable speedSlider"};
const std::string kHintEvent = std::string("content statusLine ") + statusText(Status::PressToStart);

// Lets an expected log be spelled as named groups and literal lists in the order in which they
// should occur.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A game with two pairs side by side in the first row.
Bitmap gamePicture() {
    // Equal values make a pair: indices 0 and 1 hold one kind, 3 and 4 another.
    testing::CellLayout layout = testing::emptyLayout();
    layout[0] = layout[1] = 3;
    layout[3] = layout[4] = 4;
    return testing::makeCapture(layout);
}

// A press on a fresh set-up (the game shown, then arranged by the case)
// that must leave the tool stopped with this title, the speed controls
// enabled and the case's status shown.
struct PressCase {
    const char* name;
    // Runs after the playable window is shown and before the press, so it only has to state what
    // differs from a good start.
    std::function<void(FakeDesktop&, FakeControls&)> arrange;
    Status status;
};

void expectEachPressEndsStopped(const std::vector<PressCase>& cases, const std::string& title) {
    for (const PressCase& c : cases) {
        // New fakes and a new state for each case keep one press out of the next; a period left
        // over from an earlier case would turn the press into a stop.
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        FakeControls caseControls{caseLog};
        caseDesktop.showWindow(kGameTitle, kGame, kGameRect, gamePicture());
        c.arrange(caseDesktop, caseControls);
        ProgramState caseState;
        caseState.hotkeyId = kHotkey;
        onHotkey(caseState, caseDesktop, caseControls, kHotkey, 0);
        EXPECT_EQ(caseControls.periods[ControlId::clickTimer], 0) << c.name;
        EXPECT_EQ(caseControls.windowTitle, title) << c.name;
        // One box stands for the four speed controls here.
        EXPECT_FALSE(caseControls.disabledFlags[ControlId::millisecondsBox]) << c.name;
        EXPECT_EQ(caseControls.contents[ControlId::statusLine], statusText(c.status)) << c.name;
    }
}

class HotkeyTest : public ::testing::Test {
protected:
    // Must stay declared before the two fakes, which are constructed from it; members are
    // initialised in declaration order.
    EventLog log;
    FakeDesktop desktop{log};
    FakeControls controls{log};
    ProgramState state;

    HotkeyTest() {
        // Without a matching id a press would only capture the game, as the case with kOtherId
        // shows.
        state.hotkeyId = kHotkey;
        desktop.showWindow(kGameTitle, kGame, kGameRect, gamePicture());
    }

    void press(std::int32_t id = kHotkey) { onHotkey(state, desktop, controls, id, 0); }
    bool anySpeedControlDisabled() {
        for (ControlId c :
             {ControlId::fastestButton, ControlId::secondsBox, ControlId::millisecondsBox, ControlId::speedSlider}) {
            if (controls.disabled(c)) return true;
        }
        return false;
    }
    std::string status() { return controls.contents[ControlId::statusLine]; }
};

// A game that draws its board away from the usual place in its window: the
// clicks land at the middles of the tiles where they are drawn, and the
// status line says where the board was found, clicking or hinting.
TEST_F(HotkeyTest, ABoardDrawnAwayIsClickedWhereItIsAndTheStatusSaysSo) {
    const Bitmap plain = gamePicture();
    Bitmap moved;
    moved.create(plain.width(), plain.height(), plain.bitDepth());
    for (std::int32_t y = 0; y < moved.height(); ++y)
        for (std::int32_t x = 0; x < moved.width(); ++x) moved.setPixel(x, y, testing::kBackground);
    moved.writePixels(6, -5, plain.width(), plain.height(), plain.width(), plain.row(0).data());
    desktop.showWindow(kGameTitle, kGame, kGameRect, moved);
    press();
    EXPECT_EQ(log.events.at(3), "click 133 275 0");
    EXPECT_EQ(log.events.at(6), "click 164 275 0");
    EXPECT_EQ(status(), "棋盘位置偏移(6,-5)像素，已按实际位置读取和点击");
    press();  // stop
    EXPECT_EQ(status(), statusText(Status::PressToStart));
    state.hintMode = true;
    press();
    EXPECT_EQ(status(), "棋盘位置偏移(6,-5)像素，已按实际位置框出，请点框出的两块");
}

// The first pair goes out before the controls show the start.
TEST_F(HotkeyTest, StartCapturesThenSetsPeriodClicksTheFirstPairDisablesTitlesAndShowsTheHint) {
    press();
    // Two capture events, one period, four for the first pair, four disables, the title and the
    // hint make 13. The assertion is fatal because the iterator ranges below would run past the
    // end of a shorter log.
    ASSERT_EQ(log.events.size(), 13u);
    const std::vector<std::string> firstPair(log.events.begin() + 3, log.events.begin() + 7);
    EXPECT_EQ(firstPair,
              (std::vector<std::string>{"click 127 280 0", "capture 77 screen", "wait 10", "click 158 280 0"}))
        << "the game is looked at between the two clicks";
    // With the pair's four events taken out, what remains is the start's own bookkeeping and can
    // be compared as one list.
    log.events.erase(log.events.begin() + 3, log.events.begin() + 7);
    EXPECT_EQ(
        log.events,
        join({kCaptureEvents, {"period clickTimer 1000"}, kDisableEvents, {"title 已经开始自动点击", kHintEvent}}));
    // The start keeps the window and its rectangle in the run; 100 and 680 are the left and bottom
    // of kGameRect.
    EXPECT_EQ(state.run.gameWindow, kGame);
    EXPECT_EQ(state.run.gameWindowRect.left, 100);
    EXPECT_EQ(state.run.gameWindowRect.bottom, 680);
}

TEST_F(HotkeyTest, StopCapturesThenZeroesThePeriodEnablesAndTitles) {
    press();
    // Drops the start's events, so that the comparison below sees the stop alone.
    log.events.clear();
    press();
    // A stop looks at the game too, and it zeroes the timer before it gives the controls back.
    EXPECT_EQ(log.events,
              join({kCaptureEvents, {"period clickTimer 0"}, kEnableEvents, {"title 已经停止自动点击", kHintEvent}}));
    EXPECT_FALSE(anySpeedControlDisabled());
}

// The first pair is played inside the press; when that step stops (the game
// closed at the click, or the system refused the click), the start is not
// shown over the stop.
TEST_F(HotkeyTest, AStartWhoseFirstStepStopsEndsStoppedWithThatStepsReason) {
    // The afterClick lambda refers to the case's desktop, which outlives the press because the
    // helper destroys it only at the end of the loop pass. With the view erased after the first
    // click, the look between the two clicks has no game to capture.
    const std::vector<PressCase> cases = {
        {"game closed after the first click",
         [&](FakeDesktop& d, FakeControls&) { d.afterClick = [&d] { d.views.erase(kGame); }; },
         Status::GameClosedWhileClicking},
        {"clicks refused by the system", [&](FakeDesktop& d, FakeControls&) { d.clicksTaken = false; },
         Status::GameElevated},
    };
    // The stopped title, unlike the initial "Pelmora" expected of refused starts, shows that the
    // run had begun and was then ended.
    expectEachPressEndsStopped(cases, "已经停止自动点击");
}

TEST_F(HotkeyTest, AnotherIdentifierOnlyCapturesAndAnalyses) {
    press(kOtherId);
    // Comparing the whole log also shows that no click, timer or control event followed the
    // capture.
    EXPECT_EQ(log.events, kCaptureEvents);
    EXPECT_EQ(controls.windowTitle, "Pelmora");
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
}

// A start that could not play stays stopped with its controls enabled, and
// the status line says why; the next good F4 starts as usual.
TEST_F(HotkeyTest, AStartThatCannotPlayStaysStoppedAndSaysWhy) {
    const std::vector<PressCase> cases = {
        {"no game", [](FakeDesktop& d, FakeControls&) { d.windows.clear(); }, Status::NoGame},
        {"minimised", [](FakeDesktop& d, FakeControls&) { d.views[kGame].minimized = true; }, Status::GameMinimized},
        {"off screen",
         [](FakeDesktop& d, FakeControls&) {
             // Still 800 by 600, but moved left: the first tile, whose middle is 27 pixels into
             // the window, would now have to be clicked at x = -500 + 27 = -473.
             d.views[kGame].rect = {-500, 80, 300, 680};
         },
         Status::BoardOffScreen},
        {"covered",
         [](FakeDesktop& d, FakeControls&) {
             d.covers = {{0x99, false}};
         },
         Status::BoardCovered},
        {"elevated game", [](FakeDesktop& d, FakeControls&) { d.views[kGame].elevatedAboveUs = true; },
         Status::GameElevated},
        {"GDI-scaled",
         [](FakeDesktop& d, FakeControls&) {
             // 144 dpi is 150 percent of the usual 96.
             d.views[kGame].monitorDpi = 144;
             d.views[kGame].gdiScaled = true;
         },
         Status::GameScaled},
        {"speed 0", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "0"; },
         Status::SpeedNotValid},
        {"speed empty", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = ""; },
         Status::SpeedNotValid},
        {"speed abc", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "abc"; },
         Status::SpeedNotValid},
        {"speed 0.5", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "0.5"; },
         Status::SpeedNotValid},
        {"speed -5", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "-5"; },
         Status::SpeedNotValid},
        {"speed 1e3", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "1e3"; },
         Status::SpeedNotValid},
        {"speed over a minute", [](FakeDesktop&, FakeControls& c) { c.contents[ControlId::millisecondsBox] = "60001"; },
         Status::SpeedNotValid},
        {"no board: one flat colour with a dot",
         [](FakeDesktop& d, FakeControls&) {
             Bitmap flat;
             // The same 800 by 600 as the window, so the refusal comes from the content and not
             // from the size.
             flat.create(800, 600, 32);
             flat.setPixel(300, 300, 0xFFFFFF);
             d.images[kGame] = flat;
         },
         Status::NotABoard},
        {"a board 16 px right of where it is looked for",
         [](FakeDesktop& d, FakeControls&) {
             // An untouched copy to read from: shifting rightwards inside a single picture would
             // read pixels that the loop had already overwritten.
             const Bitmap plain = d.images[kGame];
             Bitmap moved = plain;
             for (std::int32_t y = 0; y < plain.height(); ++y) {
                 for (std::int32_t x = 0; x < plain.width(); ++x)
                     moved.setPixel(x, y, x < 16 ? testing::kBackground : plain.getPixel(x - 16, y));
             }
             d.images[kGame] = moved;
         },
         Status::BoardOutOfReach},
    };
    // The title is still the initial one, since these starts are refused before anything is shown
    // as started or stopped.
    expectEachPressEndsStopped(cases, "Pelmora");
}

TEST_F(HotkeyTest, AfterARefusedStartTheNextGoodPressStarts) {
    controls.contents[ControlId::millisecondsBox] = "0";
    press();
    EXPECT_EQ(status(), statusText(Status::SpeedNotValid));
    controls.contents[ControlId::millisecondsBox] = "250";
    press();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 250);
    EXPECT_EQ(controls.windowTitle, "已经开始自动点击");
    EXPECT_EQ(status(), statusText(Status::PressToStart));
}

TEST_F(HotkeyTest, AScaledGameIsExplainedAndAnElevatedOneOffersARestart) {
    desktop.views[kGame].monitorDpi = 144;
    desktop.views[kGame].gdiScaled = true;
    press();
    // The advice is searched for in the whole log, because this test does not fix its place among
    // the other events.
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), std::string("tell ") + kScalingAdvice), log.events.end());

    // Both scaling settings go back to normal, so that elevation is the only obstacle left for the
    // second press.
    desktop.views[kGame].gdiScaled = false;
    desktop.views[kGame].monitorDpi = 96;
    desktop.views[kGame].elevatedAboveUs = true;
    // Differs from the 1000 of an untouched box, so finding 40 in the restart event shows that the
    // current text is handed on.
    controls.contents[ControlId::millisecondsBox] = "40";
    controls.answerYes = true;
    press();
    EXPECT_EQ(log.events.back(), "restart as administrator 40");
}

// The speed box's text becomes the period (ui/speed_text.h says which texts are a speed).
TEST_F(HotkeyTest, PeriodIsTheWholeNumberOfTheMillisecondsBox) {
    struct Case {
        const char* text;
        std::int32_t period;
    };
    for (const Case& c : {Case{"1000", 1000}, Case{"1", 1}, Case{"250", 250}, Case{" 60000 ", 60000},
                          Case{"\xEF\xBC\x91\xEF\xBC\x92", 12}}) {  // full-width "12"
        controls.contents[ControlId::millisecondsBox] = c.text;
        // Every pass has to be a start. The period set by the pass before would otherwise make
        // this press a stop and leave 0 behind.
        controls.periods[ControlId::clickTimer] = 0;
        press();
        EXPECT_EQ(controls.periods[ControlId::clickTimer], c.period) << '"' << c.text << '"';
    }
}

TEST_F(HotkeyTest, TimerRunningWithoutAStartIsStopped) {
    controls.periods[ControlId::clickTimer] = 1000;  // as the hidden test button leaves it
    // The state was never started, so the decision to stop rests on the timer's period alone.
    press();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    EXPECT_EQ(controls.windowTitle, "已经停止自动点击");
}

TEST_F(HotkeyTest, SpeedIsReadOnlyWhenStarting) {
    press();
    controls.contents[ControlId::millisecondsBox] = "5";
    press();  // stop: the new text is not read
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 0);
    // The text entered while the run was on takes effect here, at the next start: 5 instead of the
    // earlier 1000.
    press();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], 5);
}

}  // namespace
}  // namespace pelmora
