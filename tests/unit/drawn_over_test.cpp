// Reading tiles through what the game draws over them: at F4 and in the
// run's looks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board/read_through_drawings.h"
#include "run/board_picture.h"
#include "run/model_update.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

TileBytes clean(std::int32_t kind) { return testing::makeTile(kind).exportData(); }

// Paints the pixels (x0..x1, y0..y1) of an export, both ends included.
TileBytes painted(TileBytes bytes, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  std::uint32_t colour) {
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            std::memcpy(bytes.data() + kTileHeaderSize + 4 * static_cast<std::size_t>(y * kTileWidth + x), &colour, 4);
        }
    }
    return bytes;
}

// What games draw: a selection frame inside the tile with a tinted band
// (about 40 % of it), a badge in a corner, a path line through the middle,
// and the pointer's highlight, which changes every pixel.
TileBytes selected(std::int32_t kind) {
    TileBytes p = clean(kind);
    for (std::int32_t ring = 0; ring < 2; ++ring) {
        p = painted(p, ring, ring, kTileWidth - 1 - ring, ring, 0xFF0000);
        p = painted(p, ring, kTileHeight - 1 - ring, kTileWidth - 1 - ring, kTileHeight - 1 - ring, 0xFF0000);
        p = painted(p, ring, ring, ring, kTileHeight - 1 - ring, 0xFF0000);
        p = painted(p, kTileWidth - 1 - ring, ring, kTileWidth - 1 - ring, kTileHeight - 1 - ring, 0xFF0000);
    }
    return painted(p, 2, 2, kTileWidth - 3, 7, 0xFFE0E0);
}
TileBytes badged(std::int32_t kind) { return painted(clean(kind), 20, 0, 25, 5, 0xD4AF37); }
TileBytes pathOver(std::int32_t kind) { return painted(clean(kind), 0, 14, kTileWidth - 1, 16, 0xFFFF00); }
TileBytes highlighted(std::int32_t kind) {
    return painted(clean(kind), 0, 0, kTileWidth - 1, kTileHeight - 1, 0xF0F0F0 + kind);
}

const TileBytes kBlank = clean(0);

// A board of cells showing pictures, typed the way analysis types them:
// equal pictures share a type, the blank is empty.
struct TypedBoard {
    Board board;
    std::int32_t counter = 0;
    void show(std::int32_t cell, const TileBytes& picture) {
        Cell& c = board.cell(cell);
        c.image = picture;
        c.typeId = 0;
        if (picture == kBlank) return;
        for (std::int32_t i = 1; i <= board.cellCount(); ++i) {
            if (i != cell && board.cell(i).typeId != 0 && board.cell(i).image == picture) {
                c.typeId = board.cell(i).typeId;
                return;
            }
        }
        c.typeId = ++counter;
    }
    // Every cell blank, then pairs of kinds 1..kinds at cells 1, 2, 3, ...
    void deal(std::int32_t pairs, std::int32_t kinds) {
        for (std::int32_t i = 1; i <= board.cellCount(); ++i) show(i, kBlank);
        for (std::int32_t i = 0; i < 2 * pairs; ++i) show(30 + i, clean(1 + (i / 2) % kinds));
    }
    std::int32_t type(std::int32_t cell) const { return board.cell(cell).typeId; }
};

bool neverFlat(const TileBytes&) { return false; }

TEST(ReadThroughDrawings, ReadsWhatIsDrawnOverAtTheStart) {
    TypedBoard t;
    t.deal(20, 5);            // kinds 1..5, eight tiles each, at 30..69
    t.show(30, selected(1));  // the player's selection
    t.show(31, badged(1));    // a tile with an item
    t.show(5, pathOver(0));   // a path line over an empty cell
    t.show(70, pathOver(9));  // the last pair of kind 9, going, with its path
    t.show(71, painted(pathOver(9), 0, 0, 3, 3, 0x00FF00));
    t.show(72, highlighted(2));  // the tile under the pointer: close to nothing
    const DrawingsRead read = readThroughDrawings(t.board, kBlank);
    EXPECT_EQ(t.type(30), t.type(40));
    EXPECT_EQ(t.type(31), t.type(40));
    EXPECT_EQ(t.type(5), 0);
    EXPECT_NE(t.type(70), 0);
    EXPECT_EQ(t.type(70), t.type(71)) << "two pictures seen once, close to each other: one type";
    EXPECT_TRUE(isUnreadTile(t.type(72)));
    EXPECT_EQ(read.unread, std::vector<std::int32_t>{72});
    EXPECT_EQ(read.drawnOver.size(), 5u);
    EXPECT_TRUE(isBoardPicture(t.board, neverFlat)) << "a few pictures without a twin still make a board";
}

TEST(ReadThroughDrawings, TilesWithABadgeShownTwiceAreStillTheirType) {
    TypedBoard t;
    t.deal(20, 5);  // eight tiles of each kind
    t.show(30, badged(1));
    t.show(40, badged(1));
    t.show(50, badged(1));  // three of kind 1 with the badge, five without
    t.show(32, selected(2));
    t.show(42, badged(2));  // kind 2: one selected, one with the badge
    readThroughDrawings(t.board, kBlank);
    for (std::int32_t cell : {30, 40, 50}) EXPECT_EQ(t.type(cell), t.type(60)) << cell;
    EXPECT_EQ(t.type(32), t.type(52));
    EXPECT_EQ(t.type(42), t.type(52));
    EXPECT_NE(t.type(30), t.type(32));
}

TEST(ReadThroughDrawings, APictureThatIsNoBoardStaysNoBoard) {
    // Text over a flat panel: every picture once and close to nothing.
    TypedBoard t;
    t.deal(0, 1);
    for (std::int32_t cell = 1; cell <= 40; ++cell) t.show(cell, highlighted(cell));
    readThroughDrawings(t.board, kBlank);
    EXPECT_FALSE(isBoardPicture(t.board, neverFlat));
}

TEST(ReadThroughDrawings, APlainBoardIsLeftAsItIs) {
    TypedBoard t;
    t.deal(30, 7);
    const Board before = t.board;
    const DrawingsRead read = readThroughDrawings(t.board, kBlank);
    EXPECT_TRUE(read.drawnOver.empty());
    for (std::int32_t i = 1; i <= kCellCount; ++i) EXPECT_EQ(t.type(i), before.cell(i).typeId) << i;
}

// The run's looks, with real tile pictures drawn over.
struct LookingRun {
    Board model;
    TypedBoard seen;
    ModelMemory memory;
    std::int64_t now = 5'000'000;
    bool frozen = false;

    LookingRun() {
        seen.deal(20, 5);
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            model.cell(i).typeId = seen.board.cell(i).typeId;
            model.cell(i).image = seen.board.cell(i).image;
        }
        memory.typeCounter = seen.counter;
    }
    // Cells a and b clicked as a pair ageUs ago: pending, empty in the model.
    void clicked(std::int32_t a, std::int32_t b, std::int64_t ageUs) {
        PendingPair pair;
        pair.cells = {a, b};
        pair.typeId = model.cell(a).typeId;
        pair.pictures = {model.cell(a).image, model.cell(b).image};
        pair.clickedUs = now - ageUs;
        memory.pending.push_back(pair);
        model.cell(a).typeId = model.cell(b).typeId = 0;
    }
    LookOutcome look(std::int32_t held = 0) {
        LookContext context{now, held, neverFlat};
        context.blankTile = &kBlank;
        context.gameBusy = frozen;
        return updateModelFromLook(model, memory, seen.board, context);
    }
    std::int32_t type(std::int32_t cell) const { return model.cell(cell).typeId; }
};

TEST(LookThroughDrawings, ATileDrawnOverIsThatTileStillAndIsMarked) {
    struct Case {
        const char* what;
        TileBytes picture;
    } cases[] = {{"selected", selected(1)},
                 {"badged", badged(1)},
                 {"with a path", pathOver(1)},
                 {"highlighted", highlighted(1)}};
    for (const Case& c : cases) {
        LookingRun r;
        r.seen.show(30, c.picture);
        EXPECT_EQ(r.look().verdict, LookVerdict::Same) << c.what;
        EXPECT_EQ(r.type(30), r.type(31)) << c.what;
        EXPECT_TRUE(r.memory.drawnOver.isDrawnOver(30)) << c.what;
    }
}

TEST(LookThroughDrawings, AReshuffledTileUnderADrawingIsReadAsTheNewTile) {
    LookingRun r;
    const std::int32_t one = r.type(30), two = r.type(32);
    r.seen.show(30, badged(2));
    r.seen.show(32, clean(1));
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_EQ(r.type(30), two);
    EXPECT_EQ(r.type(32), one);
}

// A reshuffle swaps two tiles, and the game lights one of them under the
// pointer: the lit tile reads as no tile and stands for the twin its type
// now misses, until it shows plainly.
TEST(LookThroughDrawings, ATileLitThroughAReshuffleStandsForTheMissingTwin) {
    LookingRun r;
    const std::int32_t one = r.type(30), two = r.type(32);
    r.seen.show(30, clean(2));
    r.seen.show(32, highlighted(1));
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_EQ(r.type(30), two);
    EXPECT_TRUE(isUnreadTile(r.type(32)));
    r.seen.show(32, clean(1));
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_EQ(r.type(32), one);
}

// A reshuffle lands between a pair's clicks: the first selects the tile
// now there, the second another type, which the game keeps selected and
// lit. That tile reads as no tile and stands for its type's missing twin.
TEST(LookThroughDrawings, APairClickedThroughAReshuffleLeavesALitTileThatStandsForTheMissingTwin) {
    LookingRun r;
    const std::int32_t one = r.type(30), two = r.type(32), three = r.type(34);
    r.clicked(30, 31, 60'000);
    r.seen.show(30, clean(2));
    r.seen.show(32, clean(1));
    r.seen.show(31, highlighted(3));
    r.seen.show(34, clean(1));
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_TRUE(r.memory.pending.empty());
    EXPECT_EQ(r.type(30), two);
    EXPECT_EQ(r.type(32), one);
    EXPECT_EQ(r.type(34), one);
    EXPECT_TRUE(isUnreadTile(r.type(31)));
    r.seen.show(31, clean(3));
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_EQ(r.type(31), three);
}

// The game refused a pair the model took for one: the first tile was lit
// under the pointer as it was clicked, the second stayed selected and then
// went with a tile the player (or a stray click) paired it with. The first
// tile shows plainly again: it is there, whatever was drawn over it before.
TEST(LookThroughDrawings, ATileOfARefusedPairThatShowsPlainlyAgainIsPutBack) {
    LookingRun r;
    const std::int32_t one = r.type(30);
    r.clicked(30, 31, 20'000);
    r.seen.show(30, highlighted(1));
    r.seen.show(31, selected(1));
    r.look();
    for (const std::int64_t wait : {r.memory.timing.noAnswerUs(), r.memory.timing.forgetAfterUs()}) {
        r.now += wait;
        r.seen.show(30, clean(1));
        r.seen.show(31, kBlank);
        r.seen.show(40, kBlank);
        r.look();
    }
    EXPECT_TRUE(r.memory.pending.empty());
    EXPECT_EQ(r.type(30), one) << "the refused tile is a tile still";
    EXPECT_EQ(r.type(31), 0);
    EXPECT_EQ(r.type(40), 0);
}

TEST(LookThroughDrawings, ThePlayersPairGoingSlowlyIsWaitedForThenGone) {
    LookingRun r;
    r.seen.show(30, pathOver(1));
    r.seen.show(31, pathOver(1));
    r.seen.show(4, pathOver(0));
    EXPECT_EQ(r.look().verdict, LookVerdict::Same);
    r.now += 500'000;
    r.seen.show(30, highlighted(7));  // a removal drawn as a fading picture
    r.seen.show(31, highlighted(8));
    EXPECT_EQ(r.look().verdict, LookVerdict::Same);
    EXPECT_NE(r.type(30), 0);
    r.now += 3'500'000;
    r.seen.show(30, kBlank);
    r.seen.show(31, kBlank);
    r.seen.show(4, kBlank);
    EXPECT_EQ(r.look().verdict, LookVerdict::Updated);
    EXPECT_EQ(r.type(30), 0);
    EXPECT_FALSE(r.memory.drawnOver.isDrawnOver(30));
}

// A game that draws its removals long draws later pairs' paths over cells
// gone before: a pending pair shown as the empty cell under such a path is
// gone then, and its going teaches the removal's true time, not the time
// until no path crosses it any more.
TEST(LookThroughDrawings, APairShownEmptyUnderALaterPathIsGone) {
    LookingRun r;
    r.clicked(30, 31, 2'000'000);
    r.seen.show(30, pathOver(0));
    r.seen.show(31, pathOver(0));
    const LookOutcome outcome = r.look();
    EXPECT_EQ(outcome.removedPairs, 1);
    EXPECT_TRUE(r.memory.pending.empty());
    EXPECT_EQ(r.memory.account.current().pairsTaken, 1);
    EXPECT_EQ(r.memory.timing.forgetAfterUs(), 6'000'000) << "three times the 2 s the removal took";
}

// A pending pair whose second click was lost, or whose first was: the
// tile left selected (drawn over) or under the pointer is put back with
// the untouched one. A pair going (both drawn over) is no lost pair.
TEST(LookThroughDrawings, PendingPairsThroughDrawings) {
    struct Case {
        const char* what;
        TileBytes first, second;
        std::int32_t lost;
    } cases[] = {
        {"first selected, second lost", selected(1), clean(1), 1},
        {"first lost, second selected", clean(1), selected(1), 1},
        {"second under the pointer", clean(1), highlighted(1), 1},
        {"both with the path: going", pathOver(1), painted(pathOver(1), 0, 0, 2, 2, 0x00FF00), 0},
        {"both fading: going", highlighted(5), highlighted(6), 0},
    };
    for (const Case& c : cases) {
        LookingRun r;
        r.clicked(30, 31, 100'000);
        r.clicked(40, 41, 20'000);
        r.seen.show(40, kBlank);
        r.seen.show(41, kBlank);
        r.seen.show(30, c.first);
        r.seen.show(31, c.second);
        const LookOutcome outcome = r.look();
        EXPECT_EQ(outcome.lostPairs, c.lost) << c.what;
        EXPECT_EQ(r.type(30) != 0 && r.type(31) != 0, c.lost == 1) << c.what;
    }
}

TEST(LookThroughDrawings, AFrozenGameIsWaitedForNotTakenForLost) {
    LookingRun r;
    r.frozen = true;
    r.clicked(30, 31, 2'000'000);
    EXPECT_EQ(r.look().lostPairs, 0);
    r.now += 4'000'000;
    EXPECT_EQ(r.look().lostPairs, 0);
    EXPECT_EQ(r.memory.pending.size(), 1u) << "however long: the run decides when a frozen game is gone";
    r.frozen = false;
    r.seen.show(30, kBlank);
    r.seen.show(31, kBlank);
    EXPECT_EQ(r.look().removedPairs, 1);
    EXPECT_EQ(r.memory.timing.noAnswerUs(), ReactionTiming::kNoAnswerFloorUs)
        << "a freeze teaches nothing of answer times";
}

TEST(LookThroughDrawings, ANewDealWithATileSelectedIsTakenWhole) {
    LookingRun r;
    for (std::int32_t cell = 30; cell < 70; ++cell) r.seen.show(cell, kBlank);
    for (std::int32_t i = 0; i < 60; ++i) r.seen.show(100 + i, clean(11 + (i / 2) % 6));
    r.seen.show(100, selected(11));
    EXPECT_EQ(r.look().verdict, LookVerdict::NewBoard);
    EXPECT_EQ(r.type(100), r.type(101));
    EXPECT_NE(r.type(100), 0);
    EXPECT_TRUE(r.memory.drawnOver.isDrawnOver(100));
    EXPECT_EQ(r.type(30), 0);
}

}  // namespace
}  // namespace pelmora
