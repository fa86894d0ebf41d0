// Hint mode against a fake game: the run looks as the clicking run does and
// frames the planner's pair instead of clicking it; a player who clicks only
// the framed tiles clears the board.
#include "run/hint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clearable_layout.h"
#include "fake_game.h"
#include "fakes.h"
#include "game_session.h"
#include "game/deal.h"
#include "solver/pair_search.h"
#include "synthetic_capture.h"
#include "ui/run_events.h"
#include "ui/status_text.h"

namespace pelmora {
namespace {

using testing::CellLayout;

constexpr WindowHandle kGame = testing::kSessionGame;
const WindowRect kGameRect = testing::kSessionGameRect;
constexpr std::int32_t kHotkey = testing::kSessionHotkey;
constexpr std::uint32_t kFrameColour = 0xFF3000;

// The picture a look reads of a tile: 26 x 30 pixels of the game's own image.
WindowRect pictureOf(GridPoint p) {
    const std::int32_t left = testing::tileLeft(p.x);
    const std::int32_t top = testing::tileTop(p.y);
    return {left, top, left + 26, top + 30};
}

bool meets(const WindowRect& a, const WindowRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The four 2-pixel sides of a frame.
std::vector<WindowRect> sidesOf(const WindowRect& f) {
    return {{f.left, f.top, f.right, f.top + 2},
            {f.left, f.bottom - 2, f.right, f.bottom},
            {f.left, f.top, f.left + 2, f.bottom},
            {f.right - 2, f.top, f.right, f.bottom}};
}

CellLayout stuckPracticeDeal(int which) {
    // Practice deals that removing the first pair in row order gets stuck on.
    int found = 0;
    for (std::uint64_t seed = 1;; ++seed) {
        const practice::Deal deal = practice::dealBoard(seed, 104, 35);
        Board board;
        CellLayout layout = testing::emptyLayout();
        practice::forEachCell([&](practice::Cell c) {
            board.at({c.x, c.y}).typeId = deal.grid.at(c);
            layout[static_cast<std::size_t>(cellIndex(c.x, c.y) - 1)] = deal.grid.at(c);
        });
        while (const auto pair = findRemovablePair(board))
            board.at(pair->first).typeId = board.at(pair->partner).typeId = 0;
        bool stuck = false;
        for (std::int32_t i = 1; i <= kCellCount; ++i) stuck |= board.cell(i).typeId != 0;
        if (stuck && found++ == which) return layout;
    }
}

class HintTest : public testing::GameSession {
public:
    HintTest() { state.hintMode = true; }

    void tick() {
        desktop.clock += kHintTickMs * 1000;
        onClickTimer(state, desktop, controls);
    }

    // The tile a frame is drawn around, read back from where it lies.
    GridPoint framedTile(const WindowRect& frame) const {
        const WindowRect& game = desktop.views.at(kGame).rect;
        return {(frame.left - game.left + 3 - 14) / 31 + 1, (frame.top - game.top + 3 - 185) / 35 + 1};
    }
    // The player clicks a tile where the game takes its clicks.
    void playerClicks(GridPoint p) {
        const WindowRect& game = desktop.views.at(kGame).rect;
        desktop.lastInput = desktop.clock;
        desktop.onClick(game.left + 31 * p.x - 4, game.top + 35 * p.y + 165);
    }
    std::int32_t captures() const {
        return static_cast<std::int32_t>(std::count_if(
            log.events.begin(), log.events.end(), [](const std::string& e) { return e.rfind("capture", 0) == 0; }));
    }
    // As a screen copy shows them, the frames go into the game's picture:
    // the looks must read on as if they were not there.
    void drawFramesIntoTheGame() {
        desktop.onShowHint = [this](const WindowRect& a, const WindowRect& b) {
            const WindowRect& game = desktop.views.at(kGame).rect;
            for (const WindowRect& frame : {a, b}) {
                for (const WindowRect& side : sidesOf(frame)) {
                    for (std::int32_t y = side.top; y < side.bottom; ++y) {
                        for (std::int32_t x = side.left; x < side.right; ++x) {
                            desktop.images[kGame].setPixel(x - game.left, y - game.top,
                                                           static_cast<std::int32_t>(kFrameColour));
                        }
                    }
                }
            }
        };
    }
    // Plays as a player who clicks only the framed tiles, a tick after they
    // show, until the run stops or the tick budget is spent.
    void playTheHints(std::int32_t mostTicks = 2000) {
        for (std::int32_t t = 0; t < mostTicks && running(); ++t) {
            if (desktop.hintShown) {
                playerClicks(framedTile(desktop.hint.first));
                playerClicks(framedTile(desktop.hint.second));
            }
            tick();
        }
    }
};

TEST(HintFrame, LiesInTheGapsAroundItsTileAndTouchesNoPictureALookReads) {
    WindowView view;
    view.rect = kGameRect;
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            const WindowRect frame = hintFrameOf({x, y}, view);
            const WindowRect inImage{frame.left - kGameRect.left, frame.top - kGameRect.top,
                                     frame.right - kGameRect.left, frame.bottom - kGameRect.top};
            ASSERT_TRUE(inImage.left < pictureOf({x, y}).left && inImage.bottom > pictureOf({x, y}).bottom)
                << "the frame goes around its tile";
            for (const WindowRect& side : sidesOf(inImage)) {
                for (std::int32_t i = 1; i <= kCellCount; ++i) {
                    ASSERT_FALSE(meets(side, pictureOf(pointOf(i))))
                        << "frame of " << x << "," << y << " on cell " << i;
                }
            }
        }
    }
}

TEST(Hintable, OnlyATypedPairJoinedOnTheModelAndOnTheLookAlike) {
    Board model;
    model.at({1, 1}).typeId = model.at({2, 1}).typeId = 3;
    // (1, 11) in the corner, walled in by two 9s: no path leaves it.
    model.at({1, 11}).typeId = model.at({3, 11}).typeId = 4;
    model.at({2, 11}).typeId = model.at({1, 10}).typeId = 9;
    Board seen = model;
    EXPECT_TRUE(hintable(model, seen, {1, 1}, {2, 1}));
    EXPECT_FALSE(hintable(model, seen, {1, 11}, {3, 11})) << "walled in";
    EXPECT_FALSE(hintable(model, seen, {1, 1}, {1, 1}));
    EXPECT_FALSE(hintable(model, seen, {1, 1}, {3, 11})) << "two types";
    seen.at({2, 1}).typeId = 0;
    EXPECT_FALSE(hintable(model, seen, {1, 1}, {2, 1})) << "the look shows one of them gone";
    seen = model;
    model.at({2, 1}).typeId = -1;
    EXPECT_FALSE(hintable(model, seen, {1, 1}, {2, 1})) << "a cell the model holds as no type";
}

TEST_F(HintTest, TheKeyStartsARunThatFramesARemovablePairAndNeverClicks) {
    openGame(testing::clearableLayout(4));
    controls.contents[ControlId::millisecondsBox] = "0";  // no speed: nothing is clicked
    press();
    ASSERT_TRUE(running()) << status();
    EXPECT_EQ(controls.periods[ControlId::clickTimer], kHintTickMs);
    EXPECT_EQ(controls.windowTitle, kHintingTitle);
    EXPECT_EQ(status(), statusText(Status::Hinting));
    ASSERT_TRUE(desktop.hintShown) << "the frames come with the key's press";
    const GridPoint a = framedTile(desktop.hint.first);
    const GridPoint b = framedTile(desktop.hint.second);
    Board rules;
    for (std::int32_t i = 1; i <= kCellCount; ++i)
        rules.cell(i).typeId = game->layout()[static_cast<std::size_t>(i - 1)];
    EXPECT_TRUE(hintable(rules, rules, a, b)) << "the game would remove the framed pair";
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(clicksByPelmora(), 0);
    EXPECT_EQ(game->clicks, 0);
}

// Boards the row-order rule gets stuck on among them: the hints are the
// planner's pairs, so the player who follows them clears every one.
TEST_F(HintTest, APlayerWhoClicksOnlyTheFramedTilesClearsTheBoard) {
    std::vector<std::pair<std::string, CellLayout>> boards;
    for (std::uint32_t seed : {1u, 2u})
        boards.emplace_back("clearable " + std::to_string(seed), testing::clearableLayout(seed));
    for (int which : {0, 1, 2})
        boards.emplace_back("stuck practice deal " + std::to_string(which), stuckPracticeDeal(which));
    for (const auto& [name, layout] : boards) {
        SCOPED_TRACE(name);
        log.events.clear();
        state = ProgramState();
        state.hotkeyId = kHotkey;
        state.hintMode = true;
        openGame(layout);
        drawFramesIntoTheGame();
        controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
        press();
        playTheHints();
        EXPECT_TRUE(game->cleared()) << game->tilesLeft() << " tiles left; status " << status();
        EXPECT_EQ(game->wrong, 0);
        EXPECT_EQ(clicksByPelmora(), 0);
        EXPECT_FALSE(running());
        EXPECT_FALSE(desktop.hintShown) << "the frames go with the board";
        const std::int32_t pairs = static_cast<std::int32_t>(std::count_if(layout.begin(), layout.end(),
                                                                           [](auto type) { return type != 0; })) /
                                   2;
        const std::string summary = "本局完成：消除" + std::to_string(pairs) + "对，用时";
        EXPECT_EQ(status().substr(0, summary.size()), summary) << status();
        EXPECT_NE(status().find("秒，已停止"), std::string::npos) << status();
    }
}

// The box unticked, the player's board is said as each is cleared; with it
// ticked, a board with tiles left and no pair joining them stops the run
// with "no pair left".
TEST_F(HintTest, SaysThePlayersBoardOrThatNoPairIsLeft) {
    openGame(testing::clearableLayout(2));
    press();
    playTheHints(400);
    EXPECT_TRUE(game->cleared());
    EXPECT_TRUE(running()) << "the box unticked: hinting goes on";
    EXPECT_EQ(status().rfind("第1局完成：消除", 0), 0u) << status();

    state = ProgramState();
    state.hotkeyId = kHotkey;
    state.hintMode = true;
    controls.periods[ControlId::clickTimer] = 0;
    // Two pairs crosswise in a square: no path joins either.
    CellLayout stuck = testing::emptyLayout();
    for (const auto& [p, type] :
         {std::pair{GridPoint{5, 5}, 3}, {GridPoint{6, 6}, 3}, {GridPoint{6, 5}, 4}, {GridPoint{5, 6}, 4}})
        stuck[static_cast<std::size_t>(cellIndex(p.x, p.y) - 1)] = type;
    openGame(stuck);
    controls.checkedFlags[ControlId::stopWhenDoneBox] = true;
    press();
    for (int t = 0; t < 10 && running(); ++t) tick();
    EXPECT_FALSE(running());
    EXPECT_EQ(status(), statusText(Status::NoPairLeft));
}

// While the player thinks, the run looks now and then only; the player's
// input wakes it, and the frames are on the next pair within 100 ms of
// the player's pair going.
TEST_F(HintTest, LooksRarelyWhileAllIsStillAndAtOnceWhenThePlayerActs) {
    openGame(testing::clearableLayout(4));
    press();
    for (int t = 0; t < 40; ++t) tick();  // two seconds: the start's busy spell is over
    const std::int32_t before = captures();
    for (int t = 0; t < 200; ++t) tick();  // ten seconds, nobody moves
    EXPECT_LE(captures() - before, 10000 / 500 + 1);
    for (int pair = 0; pair < 3; ++pair) {
        for (int t = 0; t < 40; ++t) tick();  // still again
        ASSERT_TRUE(desktop.hintShown);
        const WindowRect first = desktop.hint.first, second = desktop.hint.second;
        playerClicks(framedTile(first));
        playerClicks(framedTile(second));
        tick();
        tick();  // 100 ms
        ASSERT_TRUE(desktop.hintShown);
        EXPECT_FALSE(desktop.hint.first.left == first.left && desktop.hint.first.top == first.top &&
                     desktop.hint.second.left == second.left && desktop.hint.second.top == second.top)
            << "the frames moved on to the next pair";
    }
}

struct StillPictureCase {
    const char* name;
    bool covered;  // a window over the board, or else the game's own panel
};

// A picture that is no board - the results panel, a menu over the board -
// is still as a board is: looked at now and then only, and the frames come
// back on the board at the first look after it shows again.
TEST_F(HintTest, LooksRarelyWhileThePictureIsNoBoard) {
    const StillPictureCase cases[] = {{"a results panel", false}, {"a menu over the board", true}};
    for (const StillPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        state = ProgramState();
        state.hotkeyId = kHotkey;
        state.hintMode = true;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(6));
        press();
        ASSERT_TRUE(desktop.hintShown);
        for (int t = 0; t < 40; ++t) tick();  // the start's busy spell is over
        if (c.covered) desktop.covers = {{0x99, false}};
        game->showPanel();
        for (int t = 0; t < 40; ++t) tick();  // the change is seen, and its busy spell passes
        const std::int32_t before = captures();
        for (int t = 0; t < 40; ++t) tick();  // two more seconds, nobody moves (a cover ends the run at 5 s)
        EXPECT_LE(captures() - before, 2000 / 500 + 1);
        EXPECT_TRUE(running());
        desktop.covers.clear();
        game->showBoard();
        for (int t = 0; t < 11 && !desktop.hintShown; ++t) tick();
        EXPECT_TRUE(desktop.hintShown) << "the frames come back within a still look's gap";
    }
}

TEST_F(HintTest, TheFramesFollowAGameThePlayerMoves) {
    openGame(testing::clearableLayout(3));
    press();
    ASSERT_TRUE(desktop.hintShown);
    const WindowRect before = desktop.hint.first;
    desktop.views[kGame].rect =
        WindowRect{kGameRect.left + 150, kGameRect.top + 40, kGameRect.right + 150, kGameRect.bottom + 40};
    tick();
    ASSERT_TRUE(desktop.hintShown);
    EXPECT_EQ(desktop.hint.first.left, before.left + 150);
    EXPECT_EQ(desktop.hint.first.top, before.top + 40);
}

// A window over the board: frames over it would float over the pop-up.
// They go while it lies there, the run waits and says so, and they come
// back on a removable pair once the board shows again; a cover that stays
// ends the run.
TEST_F(HintTest, TheFramesHideWhileAWindowCoversTheBoard) {
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "stays" : "goes after 2 s");
        state = ProgramState();
        state.hotkeyId = kHotkey;
        state.hintMode = true;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(6));
        press();
        ASSERT_TRUE(desktop.hintShown);
        desktop.covers = {{0x99, false}};
        game->showPanel();
        for (std::int32_t t = 0; t < 40; ++t) tick();  // 2 s
        EXPECT_FALSE(desktop.hintShown);
        EXPECT_TRUE(running());
        EXPECT_EQ(controls.windowTitle, kHintingTitle);
        EXPECT_EQ(status(), statusText(Status::WaitingForBoard));
        if (stays) {
            for (std::int32_t t = 0; t < 80 && running(); ++t) tick();
            EXPECT_FALSE(running());
            EXPECT_EQ(status(), statusText(Status::CoveredWhileClicking));
            desktop.covers.clear();
            continue;
        }
        // The player closes the pop-up: the input wakes the looks.
        desktop.covers.clear();
        desktop.lastInput = desktop.clock;
        game->showBoard();
        tick();
        ASSERT_TRUE(desktop.hintShown);
        Board rules;
        for (std::int32_t i = 1; i <= kCellCount; ++i)
            rules.cell(i).typeId = game->layout()[static_cast<std::size_t>(i - 1)];
        EXPECT_TRUE(hintable(rules, rules, framedTile(desktop.hint.first), framedTile(desktop.hint.second)));
        EXPECT_EQ(status(), statusText(Status::Hinting));
        EXPECT_EQ(clicksByPelmora(), 0);
    }
}

struct GoneCase {
    const char* name;
    std::function<void(HintTest&)> happen;
    bool stops;
    std::optional<Status> status;  // when it stops
};

TEST_F(HintTest, TheFramesGoWhenTheRunStopsOrTheGameOrTheBoardGoes) {
    const GoneCase cases[] = {
        {"the key stops the run", [](HintTest& t) { t.press(); }, true, Status::PressToStart},
        {"the game is minimised", [](HintTest& t) { t.desktop.views[kGame].minimized = true; }, true,
         Status::GameMinimizedWhileClicking},
        {"the game closes", [](HintTest& t) { t.desktop.views.erase(kGame); }, true, Status::GameClosedWhileClicking},
        {"a panel comes over the board", [](HintTest& t) { t.game->showPanel(); }, false, std::nullopt},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        state = ProgramState();
        state.hotkeyId = kHotkey;
        state.hintMode = true;
        controls.periods[ControlId::clickTimer] = 0;
        openGame(testing::clearableLayout(5));
        press();
        ASSERT_TRUE(desktop.hintShown);
        c.happen(*this);
        if (running()) tick();
        EXPECT_FALSE(desktop.hintShown);
        EXPECT_EQ(running(), !c.stops);
        if (c.status) {
            EXPECT_EQ(status(), statusText(*c.status));
        }
    }
}

}  // namespace
}  // namespace pelmora
