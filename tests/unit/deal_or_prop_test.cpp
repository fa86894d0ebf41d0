// What a look that changes much of the picture is: the same board under a
// prop (tiles face-down, a darkened board, tiles dropped on it), the same
// board reshuffled, or a new deal (a fresh, full board after a cleared board
// or over tiles left). How much of the picture changed decides nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "run/board_picture.h"
#include "run/model_update.h"
#include "run/prop_looks.h"
#include "synthetic_capture.h"

namespace pelmora {
namespace {

using testing::makeTile;

// The picture of one kind as the game would show it at a given brightness. Each 8-bit colour
// channel is scaled in its own place with whole-number division, so a channel of 200 becomes 120
// at 60 and 70 at 35. At 100 the pixels are left untouched. Kind 0 is used throughout as the empty
// cell.
TileBytes pictureOf(std::int32_t kind, std::int32_t percent = 100) {
    Bitmap tile = makeTile(kind);
    if (percent != 100) {
        for (std::int32_t y = 0; y < kTileHeight; ++y) {
            for (std::int32_t x = 0; x < kTileWidth; ++x) {
                const std::int32_t c = tile.getPixel(x, y);
                const auto dim = [percent](std::int32_t v) { return v * percent / 100; };
                tile.setPixel(x, y, (dim((c >> 16) & 0xFF) << 16) | (dim((c >> 8) & 0xFF) << 8) | dim(c & 0xFF));
            }
        }
    }
    return tile.exportData();
}

// The kind shown for a tile lying face-down. It must stay apart from the kinds the cases deal,
// which end at 33, or a back would pass for a known tile.
constexpr std::int32_t kBack = 990;

// Given to both calls under test as their check for flat pictures. It answers no for every
// picture, so flatness plays no part in these cases.
bool isFlat(const TileBytes&) { return false; }

// The screen, cell by cell: 0 empty, else the kind of picture shown; the
// look is typed afresh, one number per distinct picture.
struct Screen {
    std::map<std::int32_t, std::int32_t> kinds;  // cell -> kind
    std::int32_t percent = 100;                  // brightness of everything shown
    bool faceDown = false;

    // Builds the look from pictures alone. Numbers are given in the order pictures first appear
    // from cell 1, so they need not match the model's: a screen whose first tile is kind 20 calls
    // it type 1, and a face-down board has one type for all its tiles.
    Board typed() const {
        Board seen;
        // A list, not a map: GCC 12 warns falsely on ordering byte vectors
        // (-Wstringop-overread) in the Windows build.
        std::vector<TileBytes> numbers;
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            const auto it = kinds.find(i);
            const std::int32_t kind = it == kinds.end() ? 0 : it->second;
            // Only cells with a tile turn to the back, but the brightness applies to empty cells
            // too.
            TileBytes picture = pictureOf(faceDown && kind != 0 ? kBack : kind, percent);
            // The comparison is with the blank at full brightness. A dimmed blank whose bytes
            // differ from it therefore gets a type number, as if it were a tile, and has to be
            // recognised as empty later.
            if (picture == pictureOf(0)) continue;  // the empty cell as it is known
            auto n = std::find(numbers.begin(), numbers.end(), picture);
            // The insert copies the picture into the list, which leaves the original free to be
            // moved into the cell below. It also returns a fresh iterator, needed because growing
            // the vector makes the old ones invalid.
            if (n == numbers.end()) n = numbers.insert(numbers.end(), picture);
            seen.cell(i).typeId = static_cast<std::int32_t>(n - numbers.begin()) + 1;
            seen.cell(i).image = std::move(picture);
        }
        return seen;
    }
};

// The state a case arranges: what the run believes (model and memory) beside what the game shows
// (screen). In the model the type number is the kind itself, while the look has its own numbers,
// so the two can be matched by picture but not by number.
struct World {
    Board model;
    ModelMemory memory;
    Screen screen;
    TileBytes blank = pictureOf(0);

    // The model and the screen hold pairs of kinds 1.. on the first cells.
    void deal(std::int32_t pairs, std::int32_t firstCell = 1, std::int32_t step = 1) {
        // Neighbouring values of k share a kind, and kinds start over after 17. For 30 pairs,
        // kinds 1 to 13 get four tiles each and 14 to 17 get two. With step 3 the 60 tiles lie on
        // cells 1, 4, 7 and so on to 178.
        for (std::int32_t k = 0; k < 2 * pairs; ++k) {
            const std::int32_t cell = firstCell + k * step;
            const std::int32_t kind = 1 + k / 2 % 17;
            model.cell(cell).typeId = kind;
            model.cell(cell).image = pictureOf(kind);
            screen.kinds[cell] = kind;
        }
        // Keeps the largest count so far, so a later, smaller deal does not lower it.
        memory.fullestTiles = std::max(memory.fullestTiles, tileCount(model));
    }
    // Empties the model and the screen but leaves memory.fullestTiles alone. A case can so have an
    // empty model that still remembers a board of 60 tiles.
    void clearModel() {
        for (std::int32_t i = 1; i <= kCellCount; ++i) model.cell(i) = Cell{};
        screen.kinds.clear();
    }
    std::int32_t tiles() const { return tileCount(model); }
};

// One row of the table: arrange sets up the World, and the other fields are what the two calls
// must give for it.
struct Case {
    const char* name;
    std::function<void(World&)> arrange;
    Prop prop;
    bool readThrough;
    std::optional<LookVerdict> verdict;  // none: nothing taken in
    std::int32_t tilesAfter;             // the model's tiles after the look
};

class DealOrProp : public ::testing::TestWithParam<Case> {};

TEST_P(DealOrProp, TellsTheSameBoardFromANewDeal) {
    World w;
    GetParam().arrange(w);
    Board seen = w.screen.typed();
    // The same look goes through seeThroughProps first and then, as that call leaves it, to
    // updateModelFromLook. Swapping them would compare backs or darkened pictures with the model's
    // plain ones.
    const PropSeen prop = seeThroughProps(w.model, w.memory, w.blank, isFlat, 0, seen);
    EXPECT_EQ(prop.prop, GetParam().prop);
    EXPECT_EQ(prop.readThrough, GetParam().readThrough);
    // A prop that cannot be read through tells nothing reliable about the board, so such a case
    // ends here and the model is not updated.
    if (!GetParam().verdict) return;
    LookContext context{1'000'000, 0, isFlat};
    context.blankTile = &w.blank;
    const LookOutcome outcome = updateModelFromLook(w.model, w.memory, seen, context);
    EXPECT_EQ(outcome.verdict, *GetParam().verdict);
    EXPECT_EQ(w.tiles(), GetParam().tilesAfter);
}

INSTANTIATE_TEST_SUITE_P(Looks, DealOrProp,
                         ::testing::Values(Case{"nothing changed", [](World& w) { w.deal(30); }, Prop::None, false,
                                                LookVerdict::Same, 60},
                                           Case{"face down: the model's board from memory",
                                                [](World& w) {
                                                    w.deal(30);
                                                    w.screen.faceDown = true;
                                                },
                                                Prop::FaceDown, true, LookVerdict::Same, 60},
                                           Case{"face down with the player's pair gone",
                                                [](World& w) {
                                                    w.deal(30);
                                                    w.screen.faceDown = true;
                                                    // Cells 1 and 2 hold the first pair dealt. The backs
                                                    // show no kinds, but the two bare cells are enough
                                                    // to tell that the pair went: 60 - 2 = 58.
                                                    w.screen.kinds.erase(1);
                                                    w.screen.kinds.erase(2);
                                                },
                                                Prop::FaceDown, true, LookVerdict::Updated, 58},
                                           Case{"face down, a few tiles left",
                                                [](World& w) {
                                                    w.deal(2);
                                                    w.screen.faceDown = true;
                                                },
                                                Prop::FaceDown, true, LookVerdict::Same, 4},
                                           Case{"backs where the model holds no tile (dropped while down): wait",
                                                [](World& w) {
                                                    w.deal(30);
                                                    // The model ends at cell 60, so memory has no tile
                                                    // for these two cells and their backs do not say
                                                    // what they are.
                                                    w.screen.kinds[150] = 3;
                                                    w.screen.kinds[160] = 3;
                                                    w.screen.faceDown = true;
                                                },
                                                Prop::FaceDown, false, std::nullopt, 60},
                                           Case{"a deal dealt face down over a cleared board: wait",
                                                [](World& w) {
                                                    w.deal(30);
                                                    w.clearModel();
                                                    for (std::int32_t cell = 1; cell <= 60; ++cell)
                                                        w.screen.kinds[cell] = 1 + cell % 7;
                                                    w.screen.faceDown = true;
                                                },
                                                Prop::FaceDown, false, std::nullopt, 0},
                                           Case{"dimmed to 60 %: read through",
                                                [](World& w) {
                                                    // Step 3 leaves two empty cells between neighbouring
                                                    // tiles, so darkened blanks and darkened tiles are
                                                    // mixed across the board.
                                                    w.deal(30, 1, 3);
                                                    w.screen.percent = 60;
                                                },
                                                Prop::Dimmed, true, LookVerdict::Same, 60},
                                           Case{"dimmed to 35 % with a pair gone",
                                                [](World& w) {
                                                    w.deal(30, 1, 3);
                                                    // With step 3 the first pair lies on cells 1 and 4,
                                                    // not 1 and 2.
                                                    w.screen.kinds.erase(1);
                                                    w.screen.kinds.erase(4);
                                                    // Darker also means coarser: channels of 100, 101
                                                    // and 102 all become 35, so some detail of the
                                                    // pictures is lost for good.
                                                    w.screen.percent = 35;
                                                },
                                                Prop::Dimmed, true, LookVerdict::Updated, 58},
                                           Case{"new tiles dropped on empty cells, however many: the same board",
                                                [](World& w) {
                                                    w.deal(3);
                                                    // Without this the fullest board known would be the
                                                    // 6 tiles just dealt, and the 22 on the screen would
                                                    // be more than a full one. The 16 dropped tiles
                                                    // outnumber the old ones, yet the old ones are all
                                                    // still in place.
                                                    w.memory.fullestTiles = 60;
                                                    for (std::int32_t k = 0; k < 16; ++k)
                                                        w.screen.kinds[100 + 2 * k] = 1 + k / 2;
                                                },
                                                Prop::None, false, LookVerdict::Updated, 22},
                                           Case{"a reshuffle: the same cells, other pictures",
                                                [](World& w) {
                                                    w.deal(30);
                                                    // Moves every kind on by five, wrapping at 17: 1
                                                    // becomes 6, 13 becomes 1. No two kinds fall
                                                    // together, so pairs stay pairs while every cell
                                                    // changes its picture.
                                                    for (auto& [cell, kind] : w.screen.kinds)
                                                        kind = 1 + (kind + 4) % 17;
                                                },
                                                Prop::None, false, LookVerdict::Updated, 60},
                                           Case{"a new deal right after a clear",
                                                [](World& w) {
                                                    w.deal(30);
                                                    w.clearModel();
                                                    // The first 11 pairs show the very pictures the old
                                                    // deal had on those cells. It is still a new board,
                                                    // since the model is empty and 60 tiles are back at
                                                    // once.
                                                    for (std::int32_t cell = 1; cell <= 60; ++cell)
                                                        w.screen.kinds[cell] = 1 + (cell - 1) / 2 % 11;
                                                },
                                                Prop::None, false, LookVerdict::NewBoard, 60},
                                           Case{"a new deal over tiles left",
                                                [](World& w) {
                                                    w.deal(30);
                                                    w.clearModel();
                                                    w.deal(5, 61);
                                                    w.memory.fullestTiles = 60;
                                                    // deal also put the ten leftover tiles on the
                                                    // screen; they must go before the new deal is laid
                                                    // over them.
                                                    w.screen.kinds.clear();
                                                    // The new tiles cover cells 61 to 70, where the
                                                    // model still holds its ten, and kinds 20 to 30
                                                    // share no picture with the model's kinds 1 to 5.
                                                    for (std::int32_t cell = 41; cell <= 100; ++cell)
                                                        w.screen.kinds[cell] = 20 + (cell - 41) / 2 % 11;
                                                },
                                                Prop::None, false, LookVerdict::NewBoard, 60},
                                           Case{"a mix: a reshuffle and new tiles at once, short of a full board",
                                                [](World& w) {
                                                    w.deal(20);
                                                    w.memory.fullestTiles = 60;
                                                    for (auto& [cell, kind] : w.screen.kinds)
                                                        kind = 1 + (kind + 4) % 17;
                                                    // Eight new tiles join the 40 reshuffled ones. The
                                                    // 48 stay below the remembered 60, so this is an
                                                    // update although no old picture stayed in its
                                                    // place.
                                                    for (std::int32_t cell = 120; cell < 128; ++cell)
                                                        w.screen.kinds[cell] = 30 + (cell - 120) / 2;
                                                },
                                                Prop::None, false, LookVerdict::Updated, 48},
                                           Case{"a mix: new tiles dropped on a darkened board",
                                                [](World& w) {
                                                    w.deal(30, 1, 3);
                                                    // Both cells lie past 178, the last one dealt.
                                                    // Unlike a back, a darkened picture still tells its
                                                    // kind, and kind 5 is in the model, so the pair can
                                                    // be added: 60 + 2 = 62.
                                                    w.screen.kinds[190] = 5;
                                                    w.screen.kinds[200] = 5;
                                                    w.screen.percent = 60;
                                                },
                                                Prop::Dimmed, true, LookVerdict::Updated, 62}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so anything else becomes an underscore. Case names must
                             // still differ after that. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

}  // namespace
}  // namespace pelmora
