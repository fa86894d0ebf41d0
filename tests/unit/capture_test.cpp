/*
 * Runs captureGameWindow against a fake desktop and checks the outcome it returns, the calls the
 * desktop logged and what is left in the BoardReading. A test puts up a good game window first,
 * then spoils or changes one part of the desktop, and only then captures. The cases cover when the
 * screen may be copied, when the window's own image is read instead, and when the capture is
 * refused. They also hold which parts of an earlier reading are reset and which are kept.
 */
#include "board/capture.h"

#include <gtest/gtest.h>

#include "fakes.h"

namespace pelmora {
namespace {

using testing::EventLog;
using testing::FakeDesktop;

constexpr const char* kGameTitle = "QQ游戏 - 连连看角色版";
// The log writes the handle in decimal: 0x1234 is the 4660 in the expected events.
constexpr WindowHandle kGame = 0x1234;
// Left, top, right, bottom: 900 - 100 = 800 and 680 - 80 = 600, the size of gamePicture, so
// nothing is stretched unless a test changes the rectangle.
constexpr WindowRect kGameRect{100, 80, 900, 680};

// The game's own 800 x 600 picture: dark, with a red pixel at (20, 190) on
// the board, so that any flip or shift shows, and a green one at (3, 5)
// outside the board, which a capture of the board alone leaves out.
Bitmap gamePicture() {
    Bitmap image;
    image.create(800, 600, 32);
    for (std::int32_t y = 0; y < 600; ++y) {
        for (std::int32_t x = 0; x < 800; ++x) image.setPixel(x, y, 0x101010);
    }
    image.setPixel(20, 190, 0xFF0000);
    image.setPixel(3, 5, 0x00FF00);
    return image;
}

class CaptureTest : public ::testing::Test {
protected:
    // Must stay above desktop, which is built from it: members are constructed in the order they
    // are declared.
    EventLog log;
    FakeDesktop desktop{log};
    BoardReading reading;

    void openGame() { desktop.showWindow(kGameTitle, kGame, kGameRect, gamePicture()); }
    // Gives a reference, so a test can change the view the capture will read. Call openGame first,
    // since that puts the view up.
    WindowView& game() { return desktop.views[kGame]; }
};

TEST_F(CaptureTest, CopiesTheBoardFromTheScreenAtItsOwnCoordinates) {
    openGame();
    const CaptureOutcome outcome = captureGameWindow(reading, desktop);
    EXPECT_EQ(outcome.problem, CaptureProblem::None);
    EXPECT_EQ(outcome.window, kGame);
    EXPECT_TRUE(reading.screenCaptured);
    EXPECT_EQ(log.events.back(), "capture 4660 screen");
    ASSERT_EQ(reading.screenImage.width(), 800);
    ASSERT_EQ(reading.screenImage.height(), 600);
    EXPECT_EQ(reading.screenImage.getPixel(20, 190), 0xFF0000);
    // The neighbour must still be background, or the red pixel could have been smeared or widened.
    EXPECT_EQ(reading.screenImage.getPixel(21, 190), 0x101010);
    EXPECT_EQ(reading.screenImage.getPixel(3, 5), 0) << "only the board is copied";
}

// A capture is used only when a player sees the whole board; every other
// one teaches analysis nothing.
TEST_F(CaptureTest, RefusesEveryCaptureThatDoesNotShowTheBoard) {
    struct Case {
        const char* name;
        // Runs after the good window has been put up, so each case states only what it breaks.
        std::function<void(FakeDesktop&)> arrange;
        CaptureProblem problem;
    };
    const std::vector<Case> cases = {
        {"no window with the title", [](FakeDesktop& d) { d.windows.clear(); }, CaptureProblem::NoWindow},
        {"closed after it was found", [](FakeDesktop& d) { d.views.clear(); }, CaptureProblem::NoWindow},
        {"minimised", [](FakeDesktop& d) { d.views[kGame].minimized = true; }, CaptureProblem::Minimized},
        {"hidden", [](FakeDesktop& d) { d.views[kGame].visible = false; }, CaptureProblem::NoWindow},
        {"board off the right edge",
         [](FakeDesktop& d) {
             // Still 800 x 600, so only the position can cause the refusal.
             d.views[kGame].rect = {1500, 80, 2300, 680};
         },
         CaptureProblem::OffScreen},
        {"board above the top",
         [](FakeDesktop& d) {
             // The window starts at -200, so the picture's row 190, which is on the board, falls
             // at screen row -10.
             d.views[kGame].rect = {100, -200, 900, 400};
         },
         CaptureProblem::OffScreen},
        {"another window over it",
         [](FakeDesktop& d) {
             d.covers = {{0x99, false}};
         },
         CaptureProblem::Covered},
        {"ours and another over it",
         [](FakeDesktop& d) {
             // Moving our own window away does not help here, because the other one still covers
             // the board.
             d.covers = {{0x77, true}, {0x99, false}};
         },
         CaptureProblem::Covered},
        {"ours over it and stuck",
         [](FakeDesktop& d) {
             d.covers = {{0x77, true}};
             // With only our own window in the way, the outcome names it, unlike the Covered of
             // the cases above.
             d.ownWindowMoves = false;
         },
         CaptureProblem::OwnWindowCovers},
        {"no picture", [](FakeDesktop& d) { d.images.clear(); }, CaptureProblem::NoImage},
        {"not drawn yet: one flat colour", [](FakeDesktop& d) { d.images[kGame].create(800, 600, 32); },
         CaptureProblem::NoImage},
        {"GDI-scaled at 150 %",
         [](FakeDesktop& d) {
             // 144 is 150 % of 96.
             d.views[kGame].monitorDpi = 144;
             d.views[kGame].gdiScaled = true;
         },
         CaptureProblem::Scaled},
        {"scaled, own image flat",
         [](FakeDesktop& d) {
             d.views[kGame].monitorDpi = 120;
             // The same flat picture gives NoImage in the unscaled case above; with scaling the
             // outcome must name the scaling instead.
             d.images[kGame].create(800, 600, 32);
         },
         CaptureProblem::Scaled},
    };
    for (const Case& c : cases) {
        // Each case gets its own log and desktop, so no arrangement leaks into the next one.
        EventLog caseLog;
        FakeDesktop caseDesktop{caseLog};
        caseDesktop.showWindow(kGameTitle, kGame, kGameRect, gamePicture());
        c.arrange(caseDesktop);
        BoardReading caseReading;
        // Leftovers of an earlier capture. Starting from true and 9 shows that a refusal clears
        // them, not that they were never set.
        caseReading.screenCaptured = true;
        caseReading.typeCounter = 9;
        const CaptureOutcome outcome = captureGameWindow(caseReading, caseDesktop);
        EXPECT_EQ(outcome.problem, c.problem) << c.name;
        EXPECT_FALSE(caseReading.screenCaptured) << c.name;
        EXPECT_EQ(caseReading.typeCounter, 0) << c.name;
    }
}

TEST_F(CaptureTest, OurOwnWindowStepsAsideInsteadOfSpoilingTheCapture) {
    openGame();
    desktop.covers = {{0x77, true}};
    const CaptureOutcome outcome = captureGameWindow(reading, desktop);
    EXPECT_EQ(outcome.problem, CaptureProblem::None);
    EXPECT_NE(std::find(log.events.begin(), log.events.end(), "move own window"), log.events.end());
    EXPECT_TRUE(reading.screenCaptured);
}

// Stretched by display scaling, the screen shows smoothed pixels; only the
// game's own image at its own size is exact.
TEST_F(CaptureTest, ReadsTheGamesOwnImageWhenTheScreenStretchesIt) {
    openGame();
    game().monitorDpi = 144;
    // 1200 x 900, one and a half times the picture. On the stretched screen the red pixel would
    // lie near (30, 285); in the window's own image it stays at (20, 190).
    game().rect = {100, 80, 1300, 980};
    const CaptureOutcome outcome = captureGameWindow(reading, desktop);
    EXPECT_EQ(outcome.problem, CaptureProblem::None);
    EXPECT_EQ(log.events.back(), "capture 4660 image");
    EXPECT_EQ(reading.screenImage.getPixel(20, 190), 0xFF0000);
}

// What decides is the monitor's DPI against the window's, not the scale alone: 144 against 144 is
// still copied from the screen, while 120 against 96 needs the window's image. GDI scaling is
// refused even where the same numbers would otherwise allow the image.
TEST(CapturePlan, FollowsTheScaleAndHowTheSystemScales) {
    struct Case {
        std::int32_t monitorDpi, windowDpi;
        bool gdiScaled;
        CapturePlan plan;
    };
    for (const Case& c : {Case{96, 96, false, CapturePlan::ScreenCopy}, Case{144, 144, false, CapturePlan::ScreenCopy},
                          Case{120, 96, false, CapturePlan::WindowImage},
                          Case{192, 96, false, CapturePlan::WindowImage}, Case{144, 96, true, CapturePlan::Refuse}}) {
        WindowView view;
        view.monitorDpi = c.monitorDpi;
        view.windowDpi = c.windowDpi;
        view.gdiScaled = c.gdiScaled;
        EXPECT_EQ(planCapture(view), c.plan) << c.monitorDpi << "/" << c.windowDpi;
    }
}

// Once the empty cell is known, a flat board is just a board: a cleared
// one is read as empty cells.
TEST_F(CaptureTest, AFlatScreenIsReadOnlyOnceTheEmptyCellIsKnown) {
    openGame();
    desktop.images[kGame].create(800, 600, 32);
    // Without known blank bytes this flat picture is refused with NoImage, as in the table of
    // refusals.
    reading.blankTile = {1};
    EXPECT_EQ(captureGameWindow(reading, desktop).problem, CaptureProblem::None);
}

TEST_F(CaptureTest, RecreatesAt800x600WithTheDepthThePreviousCaptureLeft) {
    openGame();
    // The size must be replaced and the depth kept, so the old bitmap differs from the usual one
    // in both.
    reading.screenImage.create(10, 10, 24);
    captureGameWindow(reading, desktop);
    EXPECT_EQ(reading.screenImage.width(), 800);
    EXPECT_EQ(reading.screenImage.height(), 600);
    EXPECT_EQ(reading.screenImage.bitDepth(), 24);
}

TEST_F(CaptureTest, LeavesTheBoardAndTheBlankTileAlone) {
    // These values come from earlier readings and must outlive a new picture, so they are set
    // before the capture and compared after it.
    reading.blankTile = {1, 2, 3};
    reading.board.cell(7).typeId = 4;
    reading.board.cell(7).image = {9};
    openGame();
    captureGameWindow(reading, desktop);
    EXPECT_EQ(reading.blankTile, (TileBytes{1, 2, 3}));
    EXPECT_EQ(reading.board.cell(7).typeId, 4);
    EXPECT_EQ(reading.board.cell(7).image, (TileBytes{9}));
}

}  // namespace
}  // namespace pelmora
