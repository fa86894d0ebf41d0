// The account of the pairs a board took, as the run's looks establish it:
// what the looks count, what they never count, and when a board ends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "run/model_update.h"
#include "run/pairs_on_their_way.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

TileBytes clean(std::int32_t kind) { return testing::makeTile(kind).exportData(); }
const TileBytes kBlank = clean(0);

// The pointer's highlight: every pixel of the tile lighter, as the game draws it.
TileBytes lightened(std::int32_t kind) {
    TileBytes p = clean(kind);
    for (std::size_t i = kTileHeaderSize; i + 4 <= p.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) p[i + c] = static_cast<std::uint8_t>(p[i + c] + (255 - p[i + c]) * 3 / 10);
    }
    return p;
}
// A selection frame with a tinted band.
TileBytes selected(std::int32_t kind) {
    TileBytes p = clean(kind);
    const std::uint32_t red = 0xFF0000;
    for (std::int32_t y = 0; y < kTileHeight; ++y) {
        for (std::int32_t x = 0; x < kTileWidth; ++x) {
            if (x > 1 && x < kTileWidth - 2 && y > 7 && y < kTileHeight - 2) continue;
            std::memcpy(p.data() + kTileHeaderSize + 4 * static_cast<std::size_t>(y * kTileWidth + x), &red, 4);
        }
    }
    return p;
}

// The path of a pair going, drawn across the middle of its tiles.
TileBytes pathOver(std::int32_t kind) {
    TileBytes p = clean(kind);
    const std::uint32_t yellow = 0xFFFF00;
    for (std::int32_t y = 14; y <= 16; ++y) {
        for (std::int32_t x = 0; x < kTileWidth; ++x)
            std::memcpy(p.data() + kTileHeaderSize + 4 * static_cast<std::size_t>(y * kTileWidth + x), &yellow, 4);
    }
    return p;
}

bool neverFlat(const TileBytes&) { return false; }

// A run on a board of `pairs` pairs at cells 30, 31, ... (kinds 1..kinds
// in turn, each pair side by side), the model and the screen alike.
struct Looks {
    Board model;
    Board seen;
    ModelMemory memory;
    std::int64_t now = 5'000'000;
    std::int32_t counter = 0;

    explicit Looks(std::int32_t pairs, std::int32_t kinds = 5) {
        for (std::int32_t i = 1; i <= kCellCount; ++i) show(i, kBlank);
        deal(pairs, kinds, 30);
        model = seen;
        memory.typeCounter = counter;
    }
    void deal(std::int32_t pairs, std::int32_t kinds, std::int32_t from, std::int32_t firstKind = 1) {
        for (std::int32_t i = 0; i < 2 * pairs; ++i) show(from + i, clean(firstKind + (i / 2) % kinds));
    }
    // Types the screen as a look does: equal pictures share a type.
    void show(std::int32_t cell, const TileBytes& picture) {
        Cell& c = seen.cell(cell);
        c.image = picture;
        c.typeId = 0;
        if (picture == kBlank) return;
        for (std::int32_t i = 1; i <= seen.cellCount(); ++i) {
            if (i != cell && seen.cell(i).typeId != 0 && seen.cell(i).image == picture) {
                c.typeId = seen.cell(i).typeId;
                return;
            }
        }
        c.typeId = ++counter;
    }
    // The run clicked a and b as a pair `ageUs` ago.
    void clicked(std::int32_t a, std::int32_t b, std::int64_t ageUs = 20'000) {
        watchPair(model, memory, pointOf(a), pointOf(b), now - ageUs);
        memory.account.note(ClicksSent{now - ageUs - 10'000, now - ageUs});
    }
    void gone(std::int32_t a, std::int32_t b) {
        show(a, kBlank);
        show(b, kBlank);
    }
    LookOutcome look(std::int64_t afterUs = 30'000, std::int32_t heldCell = 0) {
        now += afterUs;
        LookContext context{now, heldCell, neverFlat};
        context.blankTile = &kBlank;
        return updateModelFromLook(model, memory, seen, context);
    }
    std::int32_t taken() const { return memory.account.current().pairsTaken; }
};

TEST(PairAccount, APairCountsWhenALookShowsItsOwnTilesGoneOnce) {
    Looks r(5);
    r.clicked(30, 31);
    r.look();
    EXPECT_EQ(r.taken(), 0) << "not gone yet";
    r.gone(30, 31);
    r.look();
    EXPECT_EQ(r.taken(), 1);
    r.look();
    EXPECT_EQ(r.taken(), 1) << "a pair counts once";
    EXPECT_EQ(r.memory.account.current().tilesByOthers, 0);
}

// The game draws a removed pair with its path for longer than a removal was
// ever seen to take: the pair is let go as on its way, and counts when its
// cells show empty at last.
TEST(PairAccount, APairDrawnGoingForLongCountsWhenItsCellsShowEmpty) {
    for (const std::int64_t drawnForUs : {500'000, 3'500'000, 8'000'000}) {
        Looks r(5);
        r.clicked(30, 31, 10'000);
        r.show(30, pathOver(1));
        r.show(31, pathOver(1));
        for (std::int64_t t = 0; t < drawnForUs; t += 250'000) r.look(250'000);
        EXPECT_EQ(r.taken(), 0) << drawnForUs;
        r.gone(30, 31);
        r.look();
        r.look();
        EXPECT_EQ(r.taken(), 1) << drawnForUs;
        EXPECT_EQ(r.memory.account.current().tilesByOthers, 0) << drawnForUs;
    }
}

// The game refused the pair (a reshuffle came first): its cells show other
// tiles, then those tiles go in other pairs. Only what the game took counts.
TEST(PairAccount, APairRefusedBeforeAReshuffleIsNotCountedWhenItsCellsEmptyLater) {
    Looks r(5);
    r.clicked(30, 31);
    r.show(30, clean(2));  // the reshuffle: kinds 1 and 2 swap places
    r.show(31, clean(2));
    r.show(32, clean(1));
    r.show(33, clean(1));
    r.look();
    EXPECT_EQ(r.taken(), 0);
    ASSERT_TRUE(r.memory.pending.empty());
    r.clicked(30, 31);
    r.gone(30, 31);
    r.look();
    r.clicked(32, 33);
    r.gone(32, 33);
    r.look();
    EXPECT_EQ(r.taken(), 2) << "two pairs went, though three were clicked";
}

// Taken for lost and put back, then seen gone after all: the game was slow.
// Or put back and played again: one pair either way.
TEST(PairAccount, APairTakenLateOrPlayedAgainCountsOnce) {
    for (const bool playedAgain : {false, true}) {
        Looks r(5);
        r.clicked(30, 31, r.memory.timing.noAnswerUs());
        ASSERT_EQ(r.look().lostPairs, 1);
        if (playedAgain) r.clicked(31, 30);
        r.gone(30, 31);
        r.look();
        r.look();
        EXPECT_EQ(r.taken(), 1) << playedAgain;
        EXPECT_EQ(r.memory.account.current().tilesByOthers, 0) << "the run's own pair, not the player's";
    }
}

// The game dropped the first click of (30, 31) and kept 31 selected; the
// run's next first click, on 32, paired it: the game removed 31 and 32, both
// clicked by the run. That is a pair of the run's, not the player's.
TEST(PairAccount, TwoTilesTheRunClickedThatWentOutOfTheirPairsAreAPairOfTheRuns) {
    Looks r(4, 1);  // one kind: 31 and 32 make a pair
    r.clicked(30, 31, r.memory.timing.noAnswerUs());
    ASSERT_EQ(r.look().lostPairs, 1);
    r.gone(31, 32);
    r.look(30'000, 32);
    EXPECT_EQ(r.taken(), 1);
    EXPECT_EQ(r.memory.account.current().tilesByOthers, 0);
}

TEST(PairAccount, TilesThatGoWithoutTheRunsClicksAreThePlayers) {
    Looks r(5);
    r.gone(34, 35);
    r.look();
    r.gone(36, 37);
    r.look();
    EXPECT_EQ(r.memory.account.current().pairsByOthers(), 2);
    EXPECT_EQ(r.memory.account.current().lastOthersUs, r.now);
    EXPECT_EQ(r.taken(), 0);
}

// The next deal comes right behind the board's last pair (no pause between
// rounds): whether the look before it showed the pair gone or not, the pair
// counts on the board it was clicked on, and the deal opens the next.
TEST(PairAccount, ABoardsLastPairCountsOnItsBoardHoweverSoonTheNextDealComes) {
    for (const bool seenGoneFirst : {false, true}) {
        Looks r(2);
        r.clicked(30, 31);
        r.gone(30, 31);
        r.look();
        r.clicked(32, 33);
        if (seenGoneFirst) {
            r.gone(32, 33);
            r.look();
        }
        r.deal(10, 4, 30, 6);  // the next deal lies over the same cells and more
        const LookOutcome deal = r.look();
        ASSERT_EQ(deal.verdict, LookVerdict::NewBoard) << seenGoneFirst;
        ASSERT_TRUE(deal.closedBoard);
        EXPECT_EQ(deal.closedBoard->board, 1);
        EXPECT_EQ(deal.closedBoard->pairsTaken, 2) << seenGoneFirst;
        EXPECT_EQ(r.memory.account.current().board, 2);
        EXPECT_EQ(r.taken(), 0);
        EXPECT_EQ(r.memory.account.current().firstClickUs, -1);
        EXPECT_EQ(r.memory.account.current().openedUs, r.now);
    }
}

// The round's time ran out: the deal lies over tiles left, and a pair the
// look never showed gone is not counted.
TEST(PairAccount, ANewDealOverTilesLeftCountsNoPairStillOnItsWay) {
    Looks r(4);
    r.clicked(30, 31);
    r.deal(10, 4, 30, 6);
    const LookOutcome deal = r.look();
    ASSERT_EQ(deal.verdict, LookVerdict::NewBoard);
    EXPECT_EQ(deal.closedBoard->pairsTaken, 0);
}

// The pointer's highlight, a selection: on a board of 2 to 20 pairs, with
// or without the run's pairs on their way, a drawn-over tile is read as
// the tile under it, never as a new deal.
TEST(PairAccount, ADrawnOverTileIsNeverANewDealHoweverFewTilesAreLeft) {
    struct Drawing {
        const char* what;
        TileBytes (*draw)(std::int32_t);
    };
    const Drawing drawings[] = {{"lightened", lightened}, {"selected", selected}};
    for (const std::int32_t pairs : {1, 2, 3, 5, 10, 20}) {
        for (const Drawing& drawing : drawings) {
            for (const std::int32_t onTheirWay : {0, 1, 2}) {
                if (onTheirWay >= pairs) continue;
                const std::string what = std::string(drawing.what) + " on " + std::to_string(pairs + 1) + " pairs, " +
                                         std::to_string(onTheirWay) + " on their way";
                Looks r(pairs + 1);
                for (std::int32_t k = 0; k < onTheirWay; ++k) r.clicked(30 + 2 * k, 31 + 2 * k);
                const std::int32_t drawn = 30 + 2 * onTheirWay + 1;
                r.show(drawn, drawing.draw(1 + ((drawn - 30) / 2) % 5));
                for (std::int32_t k = 0; k < 2; ++k) {
                    const LookOutcome outcome = r.look();
                    EXPECT_NE(outcome.verdict, LookVerdict::NewBoard) << what;
                    EXPECT_FALSE(outcome.closedBoard) << what;
                }
                EXPECT_EQ(r.memory.account.current().board, 1) << what;
                EXPECT_EQ(static_cast<std::int32_t>(r.memory.pending.size()), onTheirWay) << what;
                EXPECT_NE(r.model.cell(drawn).typeId, 0) << what;
                // Its pairs still go, and count.
                for (std::int32_t k = 0; k < onTheirWay; ++k) r.gone(30 + 2 * k, 31 + 2 * k);
                EXPECT_NE(r.look().verdict, LookVerdict::NewBoard) << what;
                EXPECT_EQ(r.taken(), onTheirWay) << what;
            }
        }
    }
}

// The last pair on its way, one of its tiles lit under the pointer: the look
// shows the model's last pair, not a deal.
TEST(PairAccount, TheLastPairLitUnderThePointerIsNoNewDeal) {
    Looks r(1);
    r.clicked(30, 31);
    r.show(31, lightened(1));
    EXPECT_NE(r.look().verdict, LookVerdict::NewBoard);
    r.gone(30, 31);
    r.look();
    EXPECT_EQ(r.taken(), 1);
    EXPECT_EQ(r.memory.account.current().board, 1);
}

}  // namespace
}  // namespace pelmora
