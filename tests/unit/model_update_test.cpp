// Bringing the run's model of the board in line with a look at the game.
#include "run/model_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// Pictures stand for themselves: a tile of type t shows picture {t}, and a
// look types its own cells afresh (so its numbers differ from the model's).
TileBytes picture(std::int32_t kind) { return TileBytes{static_cast<std::uint8_t>(kind), 0x5A}; }
// One byte long, while picture() makes two, so no kind can be mistaken for the flat patch, not
// even 255.
const TileBytes kFlat{0xFF};

// Handed to the look as its flatness test, so the update needs no real pixels here.
bool isFlat(const TileBytes& p) { return p == kFlat; }

// Sets two boards side by side: what the run believes and what a look shows. A case edits either
// or both, look() runs the update once, and the checks then read the model and the memory.
struct World {
    Board model;
    Board seen;
    ModelMemory memory;
    // In microseconds, and late enough that the oldest age written out in the cases, 900'000,
    // still gives a positive click time of 100'000.
    std::int64_t now = 1'000'000;

    // A tile of picture `kind` in the model and on the screen alike.
    void tile(std::int32_t cell, std::int32_t kind) {
        // A tile of kind 7 gets type 7 in the model and 107 on the screen, with the picture {7,
        // 0x5A} in both, so only a comparison of pictures can match them.
        model.cell(cell).typeId = kind;
        model.cell(cell).image = picture(kind);
        show(cell, kind);
    }
    // What the screen shows at a cell: 0 empty, else a picture of that kind
    // (the look numbers it 100 + kind, as a fresh analysis would).
    void show(std::int32_t cell, std::int32_t kind) {
        seen.cell(cell).typeId = kind == 0 ? 0 : 100 + kind;
        seen.cell(cell).image = kind == 0 ? TileBytes{} : picture(kind);
    }
    void showFlat(std::int32_t cell) {
        // Not 0, so the cell counts as occupied, and outside the 100 + kind numbers, so it shares
        // its type with no pictured tile.
        seen.cell(cell).typeId = 99;
        seen.cell(cell).image = kFlat;
    }
    // A pair the run clicked `ageUs` ago: the model holds it empty.
    void pending(std::int32_t a, std::int32_t b, std::int32_t kind, std::int64_t ageUs) {
        // tile() has to come first because it writes the type; the two cells are then emptied in
        // the model only. The screen goes on showing both tiles until the case says otherwise,
        // like a game that has not answered yet.
        tile(a, kind);
        tile(b, kind);
        model.cell(a).typeId = model.cell(b).typeId = 0;
        PendingPair pair;
        pair.cells = {a, b};
        pair.typeId = kind;
        pair.pictures = {picture(kind), picture(kind)};
        // Ages are counted back from now, so a case can sit exactly on a threshold. Cases with two
        // pairs add the earlier click first.
        pair.clickedUs = now - ageUs;
        memory.pending.push_back(pair);
    }
    LookOutcome look(std::int32_t heldCell = 0) {
        // A heldCell of 0 means that no tile is waiting for its partner; the cells used here are
        // numbered from 1.
        return updateModelFromLook(model, memory, seen, LookContext{now, heldCell, isFlat});
    }
    std::int32_t type(std::int32_t cell) const { return model.cell(cell).typeId; }
};

// One row of the table: arrange changes the settled board, verdict and check say what a single
// look must make of it. heldCell stays last so that rows without a held tile can leave it out.
struct Case {
    const char* name;
    std::function<void(World&)> arrange;
    LookVerdict verdict;
    std::function<void(const World&, const LookOutcome&)> check;
    std::int32_t heldCell = 0;  // clicked a moment ago, its partner still to come
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// failures then print the name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ModelUpdate : public ::testing::TestWithParam<Case> {};

TEST_P(ModelUpdate, TakesInWhatTheGameShows) {
    World w;
    // A board in play: two pairs that stay put.
    w.tile(100, 7);
    w.tile(150, 7);
    w.tile(101, 8);
    w.tile(151, 8);
    // Rows work on top of the four settled tiles: type 7 at 100 and 150, type 8 at 101 and 151.
    GetParam().arrange(w);
    const LookOutcome outcome = w.look(GetParam().heldCell);
    EXPECT_EQ(outcome.verdict, GetParam().verdict);
    GetParam().check(w, outcome);
}

// The age from which an untouched pair is called lost, provided that a pair clicked later has been
// answered. Rows use this value and the one a microsecond below it to pin the boundary.
const std::int64_t kLost = ReactionTiming::kLostInOrderUs;

INSTANTIATE_TEST_SUITE_P(
    Looks, ModelUpdate,
    ::testing::Values(
        Case{"nothing changed", [](World&) {}, LookVerdict::Same,
             [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(100), 7); }},
        Case{"a pending pair shown gone is done",
             [](World& w) {
                 // The model has held both cells empty since the click, so seeing them empty
                 // settles the pair without changing the board: the verdict is Same, with one
                 // removal counted.
                 w.pending(1, 2, 3, 5'000);
                 w.show(1, 0);
                 w.show(2, 0);
             },
             LookVerdict::Same,
             [](const World& w, const LookOutcome& o) {
                 EXPECT_EQ(o.removedPairs, 1);
                 EXPECT_TRUE(w.memory.pending.empty());
             }},
        Case{"a pending pair not yet drawn away is waited for", [](World& w) { w.pending(1, 2, 3, kLost - 1); },
             LookVerdict::Same,
             [](const World& w, const LookOutcome& o) {
                 // One microsecond under the limit, and with no later pair answered, the tiles
                 // still on the screen are not put back and the pair stays pending.
                 EXPECT_EQ(o.lostPairs, 0);
                 EXPECT_EQ(w.type(1), 0);
                 EXPECT_EQ(w.memory.pending.size(), 1u);
             }},
        Case{"a pending pair still untouched when a later one was answered is put back",
             [](World& w) {
                 // Exactly at the limit. The pair at 40 and 41 was clicked only 2'000 microseconds
                 // ago and is already gone, which shows that the game has moved past the older
                 // click.
                 w.pending(1, 2, 3, kLost);
                 w.pending(40, 41, 4, 2'000);
                 w.show(40, 0);
                 w.show(41, 0);
             },
             LookVerdict::Updated,
             [](const World& w, const LookOutcome& o) {
                 EXPECT_EQ(o.lostPairs, 1);
                 EXPECT_EQ(w.type(1), 3);
                 EXPECT_EQ(w.type(2), 3);
                 EXPECT_EQ(w.type(40), 0);
                 // Both entries leave the list, one as lost and the other as removed.
                 EXPECT_TRUE(w.memory.pending.empty());
             }},
        Case{"a game that has answered nothing since is busy, not losing clicks",
             [](World& w) {
                 // Two untouched pairs give no sign that the game is handling clicks, so the
                 // shorter limit does not apply, and the longer one is missed by a microsecond.
                 w.pending(1, 2, 3, ReactionTiming().noAnswerUs() - 1);
                 w.pending(40, 41, 4, 2'000);
             },
             LookVerdict::Same,
             [](const World& w, const LookOutcome& o) {
                 EXPECT_EQ(o.lostPairs, 0);
                 EXPECT_EQ(w.type(1), 0);
             }},
        Case{"a pair untouched however busy the game, for long, is put back",
             [](World& w) { w.pending(1, 2, 3, ReactionTiming().noAnswerUs()); }, LookVerdict::Updated,
             [](const World& w, const LookOutcome& o) {
                 // An age equal to noAnswerUs() reaches the limit, and here no later answer is
                 // needed.
                 EXPECT_EQ(o.lostPairs, 1);
                 EXPECT_EQ(w.type(1), 3);
             }},
        Case{"a pair being drawn away (a path over it) is not lost however long it takes",
             [](World& w) {
                 w.pending(1, 2, 3, 900'000);
                 w.show(1, 50);  // pictures the model does not know: the tiles with a line over them
                 w.show(2, 51);
                 w.show(3, 52);  // and the line over an empty cell
             },
             LookVerdict::Same,
             [](const World& w, const LookOutcome& o) {
                 EXPECT_EQ(o.lostPairs, 0);
                 // Changed pictures on both cells count as an answer to the clicks, which keeps
                 // age alone from making the pair lost.
                 EXPECT_EQ(o.answeredPairs, 1);
                 EXPECT_EQ(w.type(1), 0);
                 EXPECT_EQ(w.type(3), 0) << "a line over an empty cell is no tile";
             }},
        Case{"half a pair gone and half untouched: only the untouched tile comes back",
             [](World& w) {
                 w.pending(1, 2, 3, kLost);
                 w.show(1, 0);
                 // Type 3 needs a second tile once cell 2 comes back, since a result with an
                 // unpaired type is not acted on; cells 2 and 20 make the count even.
                 w.tile(20, 3);  // the tile that the stray selection left behind
                 w.pending(40, 41, 4, 2'000);
                 w.show(40, 0);
                 w.show(41, 0);
             },
             LookVerdict::Updated,
             [](const World& w, const LookOutcome&) {
                 EXPECT_EQ(w.type(1), 0);
                 EXPECT_EQ(w.type(2), 3);
             }},
        Case{"a reshuffle: cells showing other known pictures are typed afresh",
             [](World& w) {
                 // A swap keeps the counts even: 7 is now at 101 and 150, 8 at 100 and 151.
                 // Changing cell 100 alone would leave one 7 and three 8s, which a later row
                 // expects to be refused.
                 w.show(100, 8);
                 w.show(101, 7);
             },
             LookVerdict::Updated,
             [](const World& w, const LookOutcome&) {
                 EXPECT_EQ(w.type(100), 8);
                 EXPECT_EQ(w.type(101), 7);
                 EXPECT_EQ(w.model.cell(100).image, picture(8)) << "the next look compares with the new picture";
             }},
        Case{"the player's own pair: tiles shown empty are empty",
             [](World& w) {
                 // Nothing is pending, so no click of the run explains the empty cells. Both tiles
                 // of type 7 go together, and what is left still pairs up.
                 w.show(100, 0);
                 w.show(150, 0);
             },
             LookVerdict::Updated, [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(150), 0); }},
        Case{"a picture close to no tile over a tile is the tile still there, drawn over",
             [](World& w) { w.show(100, 60); }, LookVerdict::Same,
             [](const World& w, const LookOutcome&) {
                 EXPECT_EQ(w.type(100), 7);
                 // The verdict is Same because the board itself has not changed; the drawing is
                 // noted in the memory alone.
                 EXPECT_TRUE(w.memory.drawnOver.isDrawnOver(100));
                 EXPECT_EQ(w.model.cell(100).image, picture(7)) << "the plain picture stays the one compared with";
             }},
        Case{"unknown pictures over more tiles than a board's drawings (a window half drawn) are not acted on",
             [](World& w) {
                 // Twenty tiles in ten pairs: integer division gives cells 10 and 11 kind 20, and
                 // so on up to kind 29 for cells 28 and 29.
                 for (std::int32_t cell = 10; cell < 30; ++cell) w.tile(cell, 20 + (cell - 10) / 2);
                 // Seven tiles turn into kinds 70 to 76, none of them known to the model, which is
                 // too many at once to be read as drawings over tiles.
                 for (std::int32_t cell = 10; cell < 17; ++cell) w.show(cell, 60 + cell);
             },
             LookVerdict::Unsettled,
             [](const World& w, const LookOutcome&) {
                 // An unsettled look must leave no trace, neither in the types nor in the
                 // drawn-over marks.
                 EXPECT_EQ(w.type(10), 20);
                 EXPECT_FALSE(w.memory.drawnOver.isDrawnOver(10));
             }},
        Case{"a flat patch over a tile is no board", [](World& w) { w.showFlat(100); }, LookVerdict::Unsettled,
             [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(100), 7); }},
        Case{"a tile shown plain again is no longer drawn over",
             [](World& w) { w.memory.drawnOver.mark(100, w.now - 5'000); }, LookVerdict::Same,
             [](const World& w, const LookOutcome&) { EXPECT_FALSE(w.memory.drawnOver.isDrawnOver(100)); }},
        Case{"a known tile where the model has none, without a board around it, is not acted on",
             [](World& w) { w.show(30, 7); }, LookVerdict::Unsettled,
             [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(30), 0); }},
        Case{"a result whose types would not pair up is not acted on", [](World& w) { w.show(100, 8); },
             LookVerdict::Unsettled, [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(100), 7); }},
        Case{"a new deal is taken whole",
             [](World& w) {
                 w.pending(1, 2, 3, 5'000);
                 // Cells 1 to 8 become four new pairs, from kind 20 at cells 1 and 2 to kind 23 at
                 // cells 7 and 8.
                 for (std::int32_t cell = 1; cell <= 8; ++cell) w.show(cell, 20 + (cell - 1) / 2);
                 w.show(100, 7);
                 w.show(150, 7);
                 w.show(101, 0);
                 w.show(151, 0);
             },
             LookVerdict::NewBoard,
             [](const World& w, const LookOutcome&) {
                 // The clicks belonged to the old board; cells 1 and 2 now hold new tiles that a
                 // surviving entry would wrongly claim.
                 EXPECT_TRUE(w.memory.pending.empty());
                 // The numbers given to new pictures are not fixed, so only relations are checked:
                 // cells 1 and 2 share a type that cell 3 does not have.
                 EXPECT_NE(w.type(1), 0);
                 EXPECT_EQ(w.type(1), w.type(2));
                 EXPECT_NE(w.type(1), w.type(3));
                 EXPECT_EQ(w.type(100), 7) << "a picture the model knew keeps its type";
                 EXPECT_EQ(w.type(101), 0);
             }},
        Case{"a panel (flat patches, text seen once) over a cleared board is no board",
             [](World& w) {
                 for (std::int32_t cell : {100, 150, 101, 151}) w.showFlat(cell);
                 // Every third cell gets a picture of its own, kinds 201 to 220, and the other 40
                 // cells are flat. No text picture occurs twice, so nothing pairs up as it would
                 // in a deal.
                 for (std::int32_t cell = 1; cell <= 60; ++cell)
                     cell % 3 == 0 ? w.show(cell, 200 + cell / 3) : w.showFlat(cell);
             },
             LookVerdict::Unsettled,
             [](const World& w, const LookOutcome&) {
                 EXPECT_EQ(w.type(1), 0);
                 EXPECT_EQ(w.type(100), 7);
             }},
        Case{"the tile just clicked drawn selected",
             [](World& w) {
                 // The row ends with 5 as its heldCell, so the unknown picture lies on the tile
                 // just clicked. Its type 9 must stay, because the partner at cell 6 is still to
                 // be clicked.
                 w.tile(5, 9);
                 w.tile(6, 9);
                 w.show(5, 61);
             },
             LookVerdict::Same, [](const World& w, const LookOutcome&) { EXPECT_EQ(w.type(5), 9); }, 5}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs unique names, so
        // two rows must not differ in punctuation alone. The cast matters because std::isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The game was only slow: a pair put back as lost and then shown gone
// teaches the run to wait longer before it calls the next one lost.
TEST(ModelUpdateTiming, ALateAnswerLengthensTheWaitForTheNextOne) {
    World w;
    w.tile(100, 7);
    w.tile(150, 7);
    // The limit before anything has been learnt, so the pair is just old enough to be given up.
    const std::int64_t age = ReactionTiming().noAnswerUs();
    w.pending(1, 2, 3, age);
    ASSERT_EQ(w.look().lostPairs, 1);
    // The tiles are seen gone 40'000 microseconds after they were put back, at an age of age +
    // 40'000; the new limit must be at least four times that.
    w.now += 40'000;
    w.show(1, 0);
    w.show(2, 0);
    w.look();
    EXPECT_GE(w.memory.timing.noAnswerUs(), 4 * (age + 40'000));
    EXPECT_EQ(w.type(1), 0) << "and the cells are empty again";
}

TEST(ModelUpdateTiming, AGameSeenSlowIsGivenLongerBeforeItsSilenceCounts) {
    World w;
    w.tile(100, 7);
    w.tile(150, 7);
    w.pending(1, 2, 3, 300'000);
    ASSERT_EQ(w.look().lostPairs, 0) << "still untouched at 300 ms, and nothing after it answered: a busy game";
    // The tiles were last seen untouched at 300'000 microseconds and are seen gone at 301'000. The
    // limit becomes 4 * 300'000 = 1'200'000, so it follows from the last untouched look and not
    // from the one that found them gone.
    w.now += 1'000;
    w.show(1, 0);
    w.show(2, 0);
    w.look();
    EXPECT_EQ(w.memory.timing.noAnswerUs(), 4 * 300'000);
}

}  // namespace
}  // namespace pelmora
