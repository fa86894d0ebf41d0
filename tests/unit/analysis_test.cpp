/*
 * Checks how a captured screen becomes numbered cells in three layers: cutting out one tile,
 * finding equal images in a table, and reading the whole board. The fixture holds one BoardReading
 * whose blank tile, counter and board outlive a pass, so a test decides what to carry over or
 * reset. Some tests compare with results worked out from the painted layout; others run a slow,
 * literal ReferenceAnalysis on the same pixels and demand the same blank, counter and numbers.
 * Compression is passed in as a function, so a test can script lengths or count calls.
 */
#include "board/analysis.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "board/tile_export.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

using testing::CellLayout;
using testing::makeCapture;
using testing::makeTile;

// Compressed lengths chosen by the test: `length` for the call numbered `at`
// (1 = first), `otherwise` for every other call. Counts the calls.
struct ScriptedLength {
    // The default 0 matches no call, because calls is raised to 1 before the first comparison.
    int at = 0;
    std::size_t length = 0;
    std::size_t otherwise = 500;
    int calls = 0;

    // The returned function points to this object, which must outlive it. Functions made from one
    // object share its count, so with at = 3 the third call is the short one even if each call
    // uses a new seam().
    CompressedLength seam() {
        return [this](std::span<const std::uint8_t>) { return ++calls == at ? length : otherwise; };
    }
};

// The rules exactly as they read, one cell after another and one earlier cell
// after another: the yardstick for the fast analysis.
struct ReferenceAnalysis {
    Board board;
    // Empty while no blank is known; an exported tile has at least its 10-byte header, so it can't
    // equal that.
    TileBytes blankTile;
    // Last number handed out. analyze() doesn't reset it, so a test sets it to 0 where numbering
    // should start again at 1.
    std::int32_t typeCounter = 0;

    TileBytes sample(const Bitmap& screen, std::int32_t x, std::int32_t y, const CompressedLength& length) {
        Bitmap tile;
        tile.create(26, 30, screen.bitDepth());
        const std::int32_t x0 = 14 + 31 * (x - 1), y0 = 185 + 35 * (y - 1);
        // Both bounds are inclusive, so 27 x 31 pixels are visited; writes to column 26 and row 30
        // fall outside the 26 x 30 bitmap, where setPixel ignores them.
        for (std::int32_t sx = x0; sx <= x0 + 26; ++sx) {
            for (std::int32_t sy = y0; sy <= y0 + 30; ++sy) tile.setPixel(sx - x0, sy - y0, screen.getPixel(sx, sy));
        }
        TileBytes exported = tile.exportData();
        // The length is asked for first, so the compressor runs for every tile even with a blank
        // known. The reference therefore needs a compressor whose answer depends on the bytes
        // alone, not one that counts calls.
        if (length(exported) < 80 && blankTile.empty()) blankTile = exported;
        return exported;
    }

    // Takes the number of the first earlier cell with the same bytes, or hands out the next one:
    // pictures A, B, A become 1, 2, 1. Cells before index were already rewritten in this pass, so
    // older images play no part.
    void classify(std::int32_t index, const TileBytes& tile) {
        Cell& cell = board.cell(index);
        cell.typeId = 0;
        bool found = false;
        for (std::int32_t earlier = 1; earlier < index && !found; ++earlier) {
            if (board.cell(earlier).image == tile) {
                cell.typeId = board.cell(earlier).typeId;
                found = true;
            }
        }
        if (!found) cell.typeId = ++typeCounter;
        cell.image = tile;
    }

    void analyze(const Bitmap& screen, const CompressedLength& length) {
        for (std::int32_t y = 1; y <= 11; ++y) {
            for (std::int32_t x = 1; x <= 19; ++x) {
                const std::int32_t index = (y - 1) * 19 + x;
                const TileBytes tile = sample(screen, x, y, length);
                // sample() may have just stored this very tile as the blank, so the tile that
                // teaches the blank is itself read as empty.
                if (tile == blankTile) {
                    board.cell(index).typeId = 0;
                    board.cell(index).image = tile;
                } else {
                    classify(index, tile);
                }
            }
        }
    }
};

class Analysis : public ::testing::Test {
protected:
    // capture() replaces the picture and restarts the counter but leaves blankTile and board
    // alone, so a test that needs an unknown blank for a second capture must clear it.
    BoardReading state;

    // A fresh capture of the game showing this layout.
    void capture(const CellLayout& layout, std::int16_t depth = 32) {
        state.screenImage = makeCapture(layout, depth);
        state.screenCaptured = true;
        state.typeCounter = 0;
    }

    std::vector<std::int32_t> typeIds() const {
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 1; i <= kCellCount; ++i) ids.push_back(state.board.cell(i).typeId);
        return ids;
    }

    TileBytes sampleAlone(std::int32_t x, std::int32_t y) const {
        // Being non-empty, this one byte counts as a known blank, so state.blankTile stays out of
        // it and any call of the compressor fails the test.
        TileBytes known{1};  // a blank already known: nothing is learnt or compressed
        return sampleTile(state.screenImage, known, x, y, [](std::span<const std::uint8_t>) -> std::size_t {
            ADD_FAILURE() << "compressed although a blank tile is known";
            return 0;
        });
    }
};

// --- sampleTile -----------------------------------------------------------

TEST_F(Analysis, SampleTileCopiesThe26By30TileAtTheCellsPlace) {
    // The four corners and one inner cell show five different pictures: 1, 19, 10, 13 and 30 in
    // the order below. Cell (7, 5) has index 83 with three empty cells before it, so its tile
    // count is 79 and its kind 1 + 79 % 100 % 35 = 10.
    CellLayout layout = testing::fullLayout();
    capture(layout);
    struct Where {
        std::int32_t x, y;
    };
    for (const Where w : {Where{1, 1}, Where{19, 1}, Where{7, 5}, Where{1, 11}, Where{19, 11}}) {
        const std::int32_t kind = layout[static_cast<std::size_t>(cellIndex(w.x, w.y) - 1)];
        EXPECT_EQ(sampleAlone(w.x, w.y), makeTile(kind).exportData()) << w.x << "," << w.y;
    }
}

TEST_F(Analysis, SampleTileIgnoresTheSourceAreasLastColumnAndRow) {
    capture(testing::fullLayout());
    const TileBytes before = sampleAlone(4, 3);
    const GridPoint o = tileOrigin(4, 3);
    // Counted from 0, column 26 and row 30 are the ones dropped from the 27 x 31 area. The points
    // hit the column twice, the row once, and the corner they share.
    for (const GridPoint p : {GridPoint{o.x + 26, o.y}, GridPoint{o.x + 26, o.y + 17}, GridPoint{o.x + 3, o.y + 30},
                              GridPoint{o.x + 26, o.y + 30}}) {
        state.screenImage.setPixel(p.x, p.y, 0x00FF00FF);
    }
    EXPECT_EQ(sampleAlone(4, 3), before);
    // The last stored column and row do count.
    state.screenImage.setPixel(o.x + 25, o.y + 29, 0x00FF00FF);
    EXPECT_NE(sampleAlone(4, 3), before);
}

TEST_F(Analysis, SampleTileHasTheCapturesDepth) {
    capture(testing::fullLayout(), 24);
    EXPECT_EQ(sampleAlone(1, 1), makeTile(testing::fullLayout()[0], 24).exportData());
}

TEST_F(Analysis, ATileLearnsTheBlankAt79CompressedBytesButNotAt80) {
    struct Case {
        std::size_t length;
        bool learnt;
    };
    // 79 is the longest length that still makes a blank and 80 the first that doesn't; 0 shows
    // that a zero length counts as short too.
    for (const Case c : {Case{79, true}, Case{80, false}, Case{0, true}}) {
        capture(testing::fullLayout());
        // capture() keeps the blank, so without this a case would start with the one learnt in the
        // case before.
        state.blankTile.clear();
        ScriptedLength lengths{.at = 3, .length = c.length};
        const TileBytes first = sampleTile(state.screenImage, state.blankTile, 1, 1, lengths.seam());
        // The comma operator samples cell 2 first and drops the result, so the scripted length, at
        // call 3, falls on cell 3.
        const TileBytes third = (sampleTile(state.screenImage, state.blankTile, 2, 1, lengths.seam()),
                                 sampleTile(state.screenImage, state.blankTile, 3, 1, lengths.seam()));
        EXPECT_EQ(state.blankTile, c.learnt ? third : TileBytes{}) << c.length;
        EXPECT_NE(state.blankTile, first) << c.length;
        // Once a blank is known nothing more is compressed.
        (void)sampleTile(state.screenImage, state.blankTile, 4, 1, lengths.seam());
        // Once learnt at call 3, the blank spares the fourth sample its compression; at length 80
        // nothing is learnt and the fourth sample makes call 4.
        EXPECT_EQ(lengths.calls, c.learnt ? 3 : 4) << c.length;
    }
}

// --- EarlierTiles ---------------------------------------------------------

// The hash only narrows the search: images that share a hash but differ are
// different pictures, wherever in the table the shared hash leads.
TEST(EarlierTilesTable, ImagesSharingAHashAreToldApartByTheirBytes) {
    for (const std::uint64_t sharedHash : {std::uint64_t{0}, std::uint64_t{511}, ~std::uint64_t{0}}) {
        std::vector<TileBytes> images;
        for (std::int32_t i = 0; i < kCellCount; ++i) {
            // As long as a real export: 10 + 4 * 26 * 30 = 3130 bytes. Images 0 and 200 are both
            // filled with 0 and differ in byte 3000 alone, so a comparison that stopped early
            // would merge them.
            images.emplace_back(3130, static_cast<std::uint8_t>(i % 200));
            images.back()[3000] = static_cast<std::uint8_t>(i / 200);
        }
        EarlierTiles earlier;
        for (std::int32_t i = 0; i < kCellCount; ++i) {
            const EarlierTiles::Found found = earlier.findOrAdd(sharedHash, images[static_cast<std::size_t>(i)]);
            ASSERT_TRUE(found.added) << sharedHash << " image " << i;
            // typeId refers into the table: the number written here is what later lookups of the
            // same image give back.
            found.typeId = 1000 + i;
        }
        for (const std::int32_t i : {0, 1, 150, 199, 200, 208}) {
            const TileBytes copy = images[static_cast<std::size_t>(i)];
            const EarlierTiles::Found found = earlier.findOrAdd(sharedHash, copy);
            EXPECT_FALSE(found.added) << sharedHash << " image " << i;
            EXPECT_EQ(found.typeId, 1000 + i) << sharedHash << " image " << i;
        }
    }
}

// --- analyzeBoard ---------------------------------------------------------

TEST_F(Analysis, AFullBoardGroupsEqualPicturesAndMarksEmptyCells) {
    const CellLayout layout = testing::fullLayout();
    capture(layout);
    analyzeBoard(state);

    EXPECT_EQ(state.blankTile, makeTile(0).exportData());
    std::map<std::int32_t, std::int32_t> typeOfKind;
    // The number the next unseen kind should get. try_emplace stores it for a new kind and
    // otherwise leaves the first number in place, so repeats are checked against that.
    std::int32_t nextNew = 1;
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        const std::int32_t kind = layout[static_cast<std::size_t>(i - 1)];
        const std::int32_t typeId = state.board.cell(i).typeId;
        if (kind == 0) {
            EXPECT_EQ(typeId, 0) << "cell " << i;
            continue;
        }
        // New numbers are handed out in cellIndex order, 1, 2, 3, ...
        const auto [it, isNew] = typeOfKind.try_emplace(kind, nextNew);
        if (isNew) ++nextNew;
        EXPECT_EQ(typeId, it->second) << "cell " << i;
    }
    EXPECT_EQ(state.typeCounter, 35);
}

TEST_F(Analysis, EqualTilesFarApartShareTheNumberOfTheFirst) {
    CellLayout layout{};
    for (std::int32_t i = 0; i < kCellCount; ++i) layout[static_cast<std::size_t>(i)] = 100 + i;  // all different
    // Cell 5 is the first with picture 7 and the four before it differ, so it gets 5; cells 40 and
    // 200 must take that number instead of new ones.
    for (const std::int32_t cell : {5, 40, 200}) layout[static_cast<std::size_t>(cell - 1)] = 7;
    layout[10 - 1] = 0;  // learns the blank
    capture(layout);
    analyzeBoard(state);
    EXPECT_EQ(state.board.cell(1).typeId, 1);
    EXPECT_EQ(state.board.cell(5).typeId, 5);
    EXPECT_EQ(state.board.cell(40).typeId, 5);
    EXPECT_EQ(state.board.cell(200).typeId, 5);
    EXPECT_EQ(state.board.cell(10).typeId, 0);
    // 209 cells less the empty cell 10 and the repeats 40 and 200 leave 206 numbers.
    EXPECT_EQ(state.typeCounter, kCellCount - 3);
}

TEST_F(Analysis, ASecondPassOfOneCaptureNumbersOnFromTheFirst) {
    capture(testing::fullLayout());
    analyzeBoard(state);
    const std::vector<std::int32_t> first = typeIds();
    const std::int32_t handedOut = state.typeCounter;
    const TileBytes blank = state.blankTile;

    // There is no capture() in between, so the counter stands at 35 and this pass hands out 36 to
    // 70. Images still on the board from the first pass must not be matched, or their old numbers
    // would come back.
    analyzeBoard(state);
    const std::vector<std::int32_t> second = typeIds();
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i], first[i] == 0 ? 0 : first[i] + handedOut) << "cell " << i + 1;
    }
    EXPECT_EQ(state.typeCounter, 2 * handedOut);
    EXPECT_EQ(state.blankTile, blank);
}

TEST_F(Analysis, ACaptureWithNoTilesLeavesEveryCellEmpty) {
    capture(testing::emptyLayout());
    analyzeBoard(state);
    EXPECT_EQ(typeIds(), std::vector<std::int32_t>(kCellCount, 0));
    EXPECT_EQ(state.typeCounter, 0);
    EXPECT_EQ(state.blankTile, makeTile(0).exportData());
}

TEST_F(Analysis, WithoutAnyBlankCandidateEveryTileGetsANumber) {
    CellLayout layout{};
    for (std::int32_t i = 0; i < kCellCount; ++i) layout[static_cast<std::size_t>(i)] = 1 + i % 20;
    capture(layout);
    analyzeBoard(state);
    // None of the 20 pictures compresses below 80 bytes, so no blank is learnt. Cell 21 repeats
    // picture 1 and gets 1 + 20 % 20 = 1.
    EXPECT_TRUE(state.blankTile.empty());
    for (std::int32_t i = 1; i <= kCellCount; ++i) EXPECT_EQ(state.board.cell(i).typeId, 1 + (i - 1) % 20) << i;
}

TEST_F(Analysis, EveryCellIsRewrittenWithThisPassesTile) {
    capture(testing::fullLayout());
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        state.board.cell(i).typeId = i % 3 == 0 ? 0 : 999;  // some emptied by the solver, some stale
        state.board.cell(i).image = TileBytes(i, 0xEE);
    }
    analyzeBoard(state);
    for (std::int32_t y = 1; y <= kBoardRows; ++y) {
        for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
            EXPECT_EQ(state.board.at({x, y}).image, sampleAlone(x, y)) << x << "," << y;
            // The counter restarted at 0 and the layout has 35 pictures, so a 999 could only be a
            // leftover.
            EXPECT_NE(state.board.at({x, y}).typeId, 999);
        }
    }
}

TEST_F(Analysis, TheBlankIsLearntOnceAndKeptForLaterCaptures) {
    capture(testing::fullLayout());
    analyzeBoard(state);
    const TileBytes blank = state.blankTile;

    // The next capture's empty cells look different: they are now tiles,
    // and nothing is compressed because a blank is known.
    state.screenImage = makeCapture(testing::emptyLayout());
    // One picture fills the 19 cells of row 1, which therefore share number 1; cell 20, the first
    // of row 2, still matches the old blank.
    for (std::int32_t x = 1; x <= kBoardColumns; ++x) testing::paintCell(state.screenImage, x, 1, 5000);
    state.typeCounter = 0;
    // Were the compressor called, its first answer would be short enough to teach a blank.
    ScriptedLength lengths{.at = 1, .length = 0};
    analyzeBoard(state, lengths.seam());
    EXPECT_EQ(lengths.calls, 0);
    EXPECT_EQ(state.blankTile, blank);
    EXPECT_EQ(state.board.cell(1).typeId, 1);
    EXPECT_EQ(state.board.cell(19).typeId, 1);
    EXPECT_EQ(state.board.cell(20).typeId, 0);
}

TEST_F(Analysis, WithABlankKnownASmallTileThatDiffersIsStillATile) {
    // With the blank set beforehand, a short length has no say: cell 2, in one flat colour,
    // compresses well, but its bytes differ from the blank's and so it is a tile.
    state.blankTile = makeTile(0).exportData();
    CellLayout layout = testing::fullLayout();
    layout[0] = 0;
    capture(layout);
    // A one-colour picture, unlike the empty cell's.
    testing::paintCell(state.screenImage, 2, 1, 0);
    for (std::int32_t px = 0; px < 27; ++px) {
        for (std::int32_t py = 0; py < 31; ++py)
            state.screenImage.setPixel(tileOrigin(2, 1).x + px, tileOrigin(2, 1).y + py, 0x111111);
    }
    analyzeBoard(state);
    EXPECT_EQ(state.board.cell(1).typeId, 0);
    EXPECT_EQ(state.board.cell(2).typeId, 1);
    EXPECT_EQ(state.blankTile, makeTile(0).exportData());
}

// Until the blank is known only the first cell of each picture is
// compressed: a repeat has the same bytes, so the same length. A fresh deal
// whose only empty cell comes late is read with one compression per picture.
TEST_F(Analysis, WhileTheBlankIsUnknownEachPictureIsCompressedOnce) {
    CellLayout layout{};
    for (std::int32_t i = 0; i < kCellCount; ++i) layout[static_cast<std::size_t>(i)] = 1 + i % 5;
    layout[200] = 0;  // cell 201: the first empty cell
    layout[205] = 0;
    capture(layout);
    // Holds copies, because the span handed to the compressor need not stay valid after the call.
    std::vector<TileBytes> compressed;
    analyzeBoard(state, [&](std::span<const std::uint8_t> bytes) {
        compressed.emplace_back(bytes.begin(), bytes.end());
        return zlibCompressedLength(bytes);
    });

    // Five pictures, then the empty one at cell 201; cell 206 costs nothing as the blank is known
    // by then. ASSERT, because the lines below index up to 5.
    ASSERT_EQ(compressed.size(), 6u);
    for (std::int32_t kind = 1; kind <= 5; ++kind)
        EXPECT_EQ(compressed[static_cast<std::size_t>(kind - 1)], makeTile(kind).exportData());
    EXPECT_EQ(compressed[5], makeTile(0).exportData());
    EXPECT_EQ(state.blankTile, makeTile(0).exportData());
    EXPECT_EQ(state.board.cell(201).typeId, 0);
    EXPECT_EQ(state.board.cell(206).typeId, 0);
    EXPECT_EQ(state.board.cell(200).typeId, 5);
    EXPECT_EQ(state.typeCounter, 5);
}

// Random boards with few pictures (many repeats) and a compressor that calls
// some of them short, over several passes: the fast analysis must
// agree with the rules read literally, cell by cell and byte by byte.
TEST_F(Analysis, AgreesWithTheLiteralRulesOnRandomBoards) {
    std::mt19937 random(4242);
    for (int board = 0; board < 8; ++board) {
        state = BoardReading{};
        ReferenceAnalysis reference;
        // Each board its own choice of the pictures that compress short
        // (about one in five, the empty-cell picture no more likely than any).
        const std::uint64_t salt = random();
        // Depends on the bytes and the salt alone. The reference asks for every tile's length
        // while analyzeBoard skips repeats, so equal tiles must get equal answers or the two could
        // learn different blanks. Lengths are 79, just short enough, or 80 to 379.
        const CompressedLength length = [salt](std::span<const std::uint8_t> bytes) -> std::size_t {
            const std::uint64_t h = tileHash(bytes) ^ salt;
            return h % 5 == 0 ? 79 : 80 + h % 300;
        };
        // Both sides live through the three passes, so a blank learnt in one is in force in the
        // next, and the previous board is still there when a pass starts.
        for (int pass = 0; pass < 3; ++pass) {
            CellLayout layout{};
            for (std::int32_t& kind : layout) kind = static_cast<std::int32_t>(random() % 7);  // 0 = empty picture
            capture(layout, board % 2 == 0 ? 32 : 24);
            // capture() restarts the counter in state but not the reference's; without this the
            // two would part from the second pass on.
            reference.typeCounter = 0;
            analyzeBoard(state, length);
            reference.analyze(state.screenImage, length);
            ASSERT_EQ(state.blankTile, reference.blankTile) << "board " << board << " pass " << pass;
            ASSERT_EQ(state.typeCounter, reference.typeCounter) << "board " << board << " pass " << pass;
            for (std::int32_t i = 1; i <= kCellCount; ++i) {
                ASSERT_EQ(state.board.cell(i).typeId, reference.board.cell(i).typeId)
                    << "board " << board << " cell " << i;
                ASSERT_EQ(state.board.cell(i).image, reference.board.cell(i).image)
                    << "board " << board << " cell " << i;
            }
        }
    }
}

// Tiles that differ only outside the rows their hash reads share a hash; they
// are different pictures all the same, empty-cell look-alikes included.
TEST_F(Analysis, TilesAlikeExceptOutsideTheHashedRowsAreDifferentPictures) {
    // The test has meaning only while the hash skips this row. If the hash came to read it, the
    // variants would no longer share a hash, yet the assertions would still pass.
    const std::int32_t unhashedRow = kFirstHashedRow + 1;
    std::mt19937 random(99);
    for (const bool blankKnown : {false, true}) {
        state = BoardReading{};
        if (blankKnown) state.blankTile = makeTile(0).exportData();
        CellLayout layout{};
        for (std::int32_t& kind : layout) kind = static_cast<std::int32_t>(random() % 3);  // 0 = empty picture
        capture(layout);
        for (std::int32_t y = 1; y <= kBoardRows; ++y) {
            for (std::int32_t x = 1; x <= kBoardColumns; ++x) {
                // Four variants of each picture, one of them untouched.
                const std::int32_t variant = static_cast<std::int32_t>(random() % 4);
                if (variant == 0) continue;
                const GridPoint o = tileOrigin(x, y);
                // Variants 1 to 3 whiten column 3, 6 or 9, so each of the 3 pictures comes in up
                // to 4 forms to be numbered apart.
                state.screenImage.setPixel(o.x + 3 * variant, o.y + unhashedRow, 0x00FFFFFF);
            }
        }
        ReferenceAnalysis reference;
        reference.blankTile = state.blankTile;
        analyzeBoard(state);
        reference.analyze(state.screenImage, zlibCompressedLength);
        ASSERT_EQ(state.blankTile, reference.blankTile);
        EXPECT_EQ(state.typeCounter, reference.typeCounter);
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            ASSERT_EQ(state.board.cell(i).typeId, reference.board.cell(i).typeId)
                << "blank known " << blankKnown << " cell " << i;
        }
    }
}

// The same on captures of other shapes: either depth, pixels carrying alpha
// bytes, a capture too small for the board (tiles reaching past its edges, or
// nothing at all), each read from a fresh start and after the captures before
// it taught a blank, with the real compressor.
TEST_F(Analysis, AgreesWithTheLiteralRulesOnCapturesOfEveryShape) {
    struct Shape {
        const char* name;
        std::int32_t width, height;
        std::int16_t depth;
    };
    // At 590 x 555 the last column starts at 14 + 31 * 18 = 572 and keeps 18 of 26 pixels, and the
    // last row starts at 535 and keeps 20 of 30. At 700 x 200 row 1 starts at 185 and keeps 15,
    // with the other rows wholly outside. Outside pixels read as one fixed colour.
    const Shape shapes[] = {{"full, 32-bit", 800, 600, 32},
                            {"full, 24-bit", 800, 600, 24},
                            {"cut short right and bottom", 590, 555, 32},
                            {"cut through row 1", 700, 200, 24},
                            {"empty", 0, 0, 32}};
    std::mt19937 random(77);
    // This pair runs through all the shapes. A blank learnt at 32 bits equals no 24-bit tile,
    // since the depth is among the exported bytes, so there an empty cell is numbered like a
    // picture.
    BoardReading carried;
    ReferenceAnalysis carriedReference;
    for (const Shape& shape : shapes) {
        CellLayout layout{};
        for (std::int32_t& kind : layout) kind = static_cast<std::int32_t>(random() % 9);
        const Bitmap full = makeCapture(layout, shape.depth);
        Bitmap screen;
        screen.create(shape.width, shape.height, shape.depth);
        for (std::int32_t y = 0; y < shape.height; ++y) {
            for (std::int32_t x = 0; x < shape.width; ++x) {
                // Now and then a pixel with every byte set, alpha included.
                const bool odd = random() % 50 == 0;
                screen.setPixel(x, y, odd ? static_cast<std::int32_t>(random()) : full.getPixel(x, y));
            }
        }
        for (const bool fresh : {true, false}) {
            SCOPED_TRACE(::testing::Message() << shape.name << (fresh ? ", fresh" : ", blank carried over"));
            BoardReading freshReading;
            ReferenceAnalysis freshReference;
            BoardReading& reading = fresh ? freshReading : carried;
            ReferenceAnalysis& reference = fresh ? freshReference : carriedReference;
            reading.screenImage = screen;
            reading.screenCaptured = true;
            reading.typeCounter = 0;
            reference.typeCounter = 0;
            analyzeBoard(reading);
            reference.analyze(screen, zlibCompressedLength);
            ASSERT_EQ(reading.blankTile, reference.blankTile);
            ASSERT_EQ(reading.typeCounter, reference.typeCounter);
            for (std::int32_t i = 1; i <= kCellCount; ++i) {
                ASSERT_EQ(reading.board.cell(i).typeId, reference.board.cell(i).typeId) << "cell " << i;
                ASSERT_EQ(reading.board.cell(i).image, reference.board.cell(i).image) << "cell " << i;
            }
        }
    }
}

TEST_F(Analysis, WithoutACapturedGameNothingIsLearntAndEveryCellIsEmpty) {
    capture(testing::fullLayout());
    analyzeBoard(state);
    const TileBytes blank = state.blankTile;
    const std::int32_t counter = state.typeCounter;

    // Picture and filled board stay in place; clearing the flag alone must make the pass wipe each
    // cell's number and image and leave blank and counter as they were.
    state.screenCaptured = false;
    ScriptedLength lengths{.at = 1, .length = 0};
    analyzeBoard(state, lengths.seam());
    EXPECT_EQ(lengths.calls, 0);
    EXPECT_EQ(state.blankTile, blank);
    EXPECT_EQ(state.typeCounter, counter);
    for (std::int32_t i = 1; i <= kCellCount; ++i) {
        EXPECT_EQ(state.board.cell(i).typeId, 0) << i;
        EXPECT_TRUE(state.board.cell(i).image.empty()) << i;
    }
}

TEST_F(Analysis, WithoutACapturedGameAFreshStateLearnsNoBlank) {
    // Set directly, because capture() would also set screenCaptured, which must still be false
    // here. If this picture were read, cell 1 would teach a blank.
    state.screenImage = makeCapture(testing::emptyLayout());  // pixels there, but not the game's
    analyzeBoard(state);
    EXPECT_TRUE(state.blankTile.empty());
    EXPECT_EQ(typeIds(), std::vector<std::int32_t>(kCellCount, 0));
}

}  // namespace
}  // namespace pelmora
