// Redrawing only the areas that a click, a vanishing pair or a round's panel
// changed leaves the picture exactly as drawing it all would, through long
// random games with every disturbance and through several rounds.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "game/path.h"
#include "game/random.h"
#include "game/round_board.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

class StepClock final : public Clock {
public:
    double elapsedMs() const override { return now; }
    double now = 0;
};

// Counts what happened, to show that the game went through what it should.
class EventCounts final : public LogSink {
public:
    void write(const std::string& line) override {
        removes += line.ends_with(" remove") || line.ends_with(" item");
        items += line.ends_with(" item");
        shuffles += line.ends_with(" shuffle");
        drops += line.find(" drop ") != std::string::npos;
        props += line.ends_with(" facedown") || line.ends_with(" dim") || line.find(" add ") != std::string::npos;
        moreProps += line.ends_with(" mirror") || line.ends_with(" fog") || line.ends_with(" tint") ||
                     line.find(" bomb ") != std::string::npos;
        deals += line.find(" deal ") != std::string::npos;
        interludes += line.ends_with(" interlude");
        for (const char* lie : {" blank", " hide", " ghost", " stale"}) lies += line.find(lie) != std::string::npos;
    }
    int removes = 0, items = 0, shuffles = 0, drops = 0, deals = 0, interludes = 0, props = 0, moreProps = 0, lies = 0;
};

using test_support::clickPoint;

// The first pair in row order that the rules would remove, if any.
std::optional<Pair> removablePair(const Grid& grid, Edge edge) {
    std::optional<Pair> found;
    forEachCell([&](Cell a) {
        if (found || grid.isEmpty(a)) return;
        const auto joinable = joinableFrom(grid, a, edge);
        forEachCell([&](Cell b) {
            if (!found && !(a == b) && grid.at(b) == grid.at(a) &&
                joinable[static_cast<std::size_t>((b.y - 1) * kColumns + (b.x - 1))])
                found = Pair{a, b};
        });
    });
    return found;
}

struct GameCase {
    std::string name;
    Edge edge;
    Disturbances disturbances;
    int pairs = 104;
    int rounds = 1;
    int interludeMs = 0;
    int steps = 70;
};

void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }

class RedrawAreas : public ::testing::TestWithParam<GameCase> {};

TEST_P(RedrawAreas, GiveTheSamePictureAsDrawingItAll) {
    const GameCase& game = GetParam();
    StepClock clock;
    EventCounts log;
    const Board first = seededBoard(11, game.pairs, 35);
    Table table(Game(first.grid, game.edge), game.disturbances,
                {game.rounds, game.interludeMs, [first](int round) { return roundBoard(first, round); }}, log, clock);
    Picture picture = renderWindow(table.scene());
    Random random(5);
    auto apply = [&](const std::vector<Rect>& areas) {
        for (const Rect& area : areas) redrawArea(picture, table.scene(), area);
    };
    int vanished = 0, panelSteps = 0, laterFrames = 0, litSteps = 0;
    // Each step draws the whole picture to compare, which is slow under the
    // sanitizers; 70 steps take a game through a few dozen pairs.
    for (int step = 0; step < game.steps && !table.finished(); ++step) {
        clock.now += 1 + random.below(60);
        const int action = random.below(10);
        if (game.disturbances.hover && random.below(3) == 0)
            apply(table.hover(Point{random.below(620), 150 + random.below(430)}));
        if (action < 4) {
            // Anywhere on or near the board: tiles, empty and lingering cells, misses.
            apply(table.click({random.below(620), 150 + random.below(430)}));
        } else if (const auto pair = removablePair(table.game().grid(), game.edge); pair && action < 9) {
            // On the tiles as drawn: the mirror shows column x in column 20 - x.
            const auto drawn = [&](Cell c) {
                return clickPoint(table.scene().looks.mirrored ? Cell{kColumns + 1 - c.x, c.y} : c);
            };
            if (table.game().selected() != pair->a) apply(table.click(drawn(pair->a)));
            apply(table.click(drawn(pair->b)));
        } else {
            const auto areas = table.handleDue();
            vanished += !areas.empty();
            apply(areas);
        }
        ASSERT_TRUE(picture.pixels == renderWindow(table.scene()).pixels) << "step " << step;
        const Scene scene = table.scene();
        panelSteps += scene.panel.has_value();
        laterFrames +=
            std::any_of(scene.fading.begin(), scene.fading.end(), [](const FadingPair& p) { return p.frame > 1; });
        litSteps += scene.hovered && !scene.grid.isEmpty(*scene.hovered) && !scene.panel;
    }
    EXPECT_GE(log.removes, 10);
    if (game.disturbances.shuffleAfter) {
        EXPECT_EQ(log.shuffles, 1);
        EXPECT_EQ(log.drops, 1);
        EXPECT_GT(vanished, 0);
    }
    if (game.disturbances.marks > 0) {
        EXPECT_GT(log.items, 0);
        EXPECT_GT(laterFrames, 0) << "pairs went through their frames";
        EXPECT_GT(litSteps, 0) << "tiles were lit under the pointer";
    }
    if (!game.disturbances.dimAfter.empty()) {
        EXPECT_GE(log.props, 4) << "props came and went";
    }
    if (!game.disturbances.more.mirrorAfter.empty()) {
        EXPECT_GE(log.moreProps, 5) << "the mirror, the bomb, the fog and the wash came";
    }
    if (!game.disturbances.lies.staleAfter.empty()) {
        EXPECT_GE(log.lies, 6) << "lies came and went";
    }
    if (game.rounds > 1) {
        EXPECT_TRUE(table.finished()) << "every round played";
        EXPECT_EQ(log.deals, game.rounds - 1);
        EXPECT_GT(log.interludes, 0);
        EXPECT_GT(panelSteps, 0);
    }
}

Disturbances everyDisturbance(int delayMs) {
    Disturbances d;
    d.shuffleAfter = 6;
    d.boardSeed = 11;
    d.dropClick = 9;
    d.removeDelayMs = delayMs;
    return d;
}

// Every look the real game draws over its tiles, with the disturbances.
Disturbances everyLook(int delayMs) {
    Disturbances d = everyDisturbance(delayMs);
    d.selectLook = SelectLook::Tile;
    d.hover = true;
    d.vanishFrames = 5;
    d.marks = 40;
    return d;
}

// The contest's props, now and again, over the disturbances (and the looks).
Disturbances everyProp(Disturbances d) {
    d.faceDownAfter = {3, 11};
    d.faceDownMs = 300;
    d.dimAfter = {5, 11, 14};
    d.dimMs = 250;
    d.dimPercent = 55;
    d.addAfter = {4, 9};
    d.addPairs = 3;
    return d;
}

// The mirror, the bomb, the fog and the wash over them, the mirror flipping
// back and forth while pairs linger and the pointer moves.
Disturbances everyMoreProp(Disturbances d) {
    d.more.mirrorAfter = {2, 4, 7, 12};
    d.more.mirrorMs = 120;
    d.more.bombAfter = {3, 8};
    d.more.fogAfter = {4, 10};
    d.more.fogMs = 200;
    d.more.fogPart = FogPart::Right;
    d.more.tintAfter = {5, 13};
    d.more.tintMs = 150;
    return d;
}

// Every lie, from the opening and now and again, over whatever else is given.
Disturbances everyLie(Disturbances d) {
    d.lies.blankAfter = {0, 8};
    d.lies.blankMs = 120;
    d.lies.hideAfter = {2, 9, 13};
    d.lies.hideTiles = 7;
    d.lies.hideMs = 300;
    d.lies.ghostAfter = {0, 4, 12};
    d.lies.ghostTiles = 6;
    d.lies.ghostMs = 250;
    d.lies.staleAfter = {5, 11};
    d.lies.staleMs = 200;
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Games, RedrawAreas,
    ::testing::Values(
        GameCase{"Plain", Edge::Inside, {}}, GameCase{"LingeringPairsAndAShuffle", Edge::Inside, everyDisturbance(150)},
        GameCase{"PathsRoundTheBoard", Edge::Around, everyDisturbance(400)},
        // The panel counts down from 2 to 1 after 100 ms.
        GameCase{"RoundsWithAPanelBetween", Edge::Inside, everyDisturbance(150), 4, 3, 1100, 300},
        GameCase{"EveryLook", Edge::Inside, everyLook(150)},
        GameCase{"EveryLookInRounds", Edge::Inside, everyLook(150), 4, 3, 1100, 300},
        GameCase{"EveryPropAndLook", Edge::Inside, everyProp(everyLook(150))},
        GameCase{"EveryPropInRounds", Edge::Inside, everyProp(everyDisturbance(150)), 4, 3, 1100, 300},
        GameCase{"MorePropsAndLooks", Edge::Inside, everyMoreProp(everyProp(everyLook(150)))},
        GameCase{"MorePropsRoundTheBoard", Edge::Around, everyMoreProp(everyDisturbance(400))},
        GameCase{"MorePropsInRounds", Edge::Inside, everyMoreProp(everyLook(150)), 4, 3, 1100, 300},
        GameCase{"EveryLieWithEveryPropAndLook", Edge::Around, everyLie(everyProp(everyLook(150)))},
        GameCase{"EveryLieInRounds", Edge::Inside, everyLie(everyProp(everyDisturbance(150))), 4, 3, 1100, 300},
        // The lies over the mirror, the bomb, the fog and the wash: hidden
        // cells and ghosts redrawn where the mirror shows them.
        GameCase{"EveryLieWithMoreProps", Edge::Inside, everyLie(everyMoreProp(everyProp(everyLook(150))))},
        GameCase{"EveryLieWithMorePropsRoundTheBoard", Edge::Around, everyLie(everyMoreProp(everyDisturbance(400)))},
        GameCase{"EveryLieWithMorePropsInRounds", Edge::Inside, everyLie(everyMoreProp(everyProp(everyLook(150)))), 4,
                 3, 1100, 300}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace practice
