// The lies over the mirror, the fog, the wash and the dim: hidden tiles and
// ghosts are drawn exactly as the game draws a board that holds them under
// the props (a ghost of column c shows reversed in column 20 - c while
// mirrored), a blank board is the whole picture with no prop over it, and a
// stale picture is the one shown before the click on the tile as drawn,
// props and all. Clicks go where the mirror draws the tiles.
#include <gtest/gtest.h>

#include <sstream>

#include "game/deal.h"
#include "game/path.h"
#include "game/table.h"
#include "table_fakes.h"

namespace practice {
namespace {

using test_support::clickPoint;
using test_support::FakeClock;
using test_support::LinesLog;

constexpr std::uint64_t kSeed = 53;
constexpr int kLong = 60000;

Cell mirroredCell(Cell c) { return {kColumns + 1 - c.x, c.y}; }

// The removable pairs in row order, each way round.
std::vector<std::pair<Cell, Cell>> removablePairs(const Grid& grid) {
    std::vector<std::pair<Cell, Cell>> pairs;
    forEachCell([&](Cell a) {
        forEachCell([&](Cell b) {
            if (!(a == b) && !grid.isEmpty(a) && grid.at(a) == grid.at(b) && canJoin(grid, a, b, Edge::Inside))
                pairs.emplace_back(a, b);
        });
    });
    return pairs;
}

// The numbers after the event's name on its last line in the log.
std::vector<int> lastLineNumbers(const std::vector<std::string>& lines, const std::string& event) {
    std::vector<int> numbers;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string ms, name;
        in >> ms >> name;
        if (name != event) continue;
        numbers.clear();
        for (int n = 0; in >> n;) numbers.push_back(n);
    }
    return numbers;
}

struct PropsCase {
    std::string name;
    MoreProps more;  // each from the first pair on, for long
    bool dim = false;
    Point boardOffset{};
};

void PrintTo(const PropsCase& c, std::ostream* out) { *out << c.name; }

class LiesUnderProps : public ::testing::TestWithParam<PropsCase> {
protected:
    LiesUnderProps() : board_(seededBoard(kSeed, 30, 12)) {}

    // The props of the case and the lies set, every one right after pair `after`.
    Table table(const std::function<void(LieOptions&)>& setLies) {
        const PropsCase& c = GetParam();
        Disturbances d;
        d.boardSeed = kSeed;
        d.boardOffset = c.boardOffset;
        d.more = c.more;
        if (c.dim) {
            d.dimAfter = {1};
            d.dimMs = kLong;
        }
        setLies(d.lies);
        return Table(Game(board_.grid, Edge::Inside), d, log_, clock_);
    }

    // The window point of a cell's tile as the window draws it.
    static Point drawn(const Table& t, Cell c) {
        const Point p = clickPoint(t.scene().looks.mirrored ? mirroredCell(c) : c);
        return {p.x + GetParam().boardOffset.x, p.y + GetParam().boardOffset.y};
    }
    static void remove(Table& t, std::pair<Cell, Cell> pair) {
        t.click(drawn(t, pair.first));
        t.click(drawn(t, pair.second));
    }
    static void removeAPair(Table& t) {
        const auto pairs = removablePairs(t.game().grid());
        ASSERT_FALSE(pairs.empty());
        remove(t, pairs.front());
    }

    // The picture of the table's scene with grid for its board, and no lie.
    static Picture honestPicture(const Table& t, const Grid& grid) {
        const Scene s = t.scene();
        return renderWindow(Scene{grid, s.selected, s.fading, s.panel, s.selectLook, s.hovered, s.marks, s.boardOffset,
                                  s.faceDown, s.brightness, s.looks});
    }

    Board board_;
    FakeClock clock_;
    LinesLog log_;
};

MoreProps props(bool mirror, int fogPercent, int tintPercent) {
    MoreProps p;
    if (mirror) p.mirrorAfter = {1};
    if (fogPercent < 100) p.fogAfter = {1};
    if (tintPercent > 0) p.tintAfter = {1};
    p.mirrorMs = p.fogMs = p.tintMs = kLong;
    p.fogPercent = fogPercent;
    p.fogPart = FogPart::Right;
    p.tintPercent = tintPercent;
    p.tintColour = 0x0000A0FF;
    return p;
}

TEST_P(LiesUnderProps, HiddenTilesAndGhostsAreDrawnAsCellsAreUnderTheProps) {
    Table t = table([](LieOptions& l) {
        l.hideAfter = l.ghostAfter = {1};
        l.hideTiles = l.ghostTiles = 6;
        l.hideMs = l.ghostMs = kLong;
    });
    removeAPair(t);
    Grid expected = t.game().grid();
    const std::vector<int> hidden = lastLineNumbers(log_.lines, "hide");
    const std::vector<int> ghosts = lastLineNumbers(log_.lines, "ghost");
    ASSERT_EQ(hidden.size(), 12u);
    ASSERT_EQ(ghosts.size(), 18u);
    for (std::size_t i = 0; i + 1 < hidden.size(); i += 2) expected.set({hidden[i], hidden[i + 1]}, 0);
    for (std::size_t i = 0; i + 2 < ghosts.size(); i += 3) expected.set({ghosts[i], ghosts[i + 1]}, ghosts[i + 2]);
    EXPECT_TRUE(renderWindow(t.scene()).pixels == honestPicture(t, expected).pixels);

    // Clicked where they are drawn, a ghost is an empty cell and a hidden tile is there.
    t.click(drawn(t, {ghosts[0], ghosts[1]}));
    EXPECT_TRUE(log_.lines.back().ends_with(" miss")) << log_.lines.back();
    t.click(drawn(t, {hidden[0], hidden[1]}));
    EXPECT_TRUE(log_.lines.back().ends_with(" select")) << log_.lines.back();
    EXPECT_EQ(t.game().selected(), (Cell{hidden[0], hidden[1]}));
    EXPECT_TRUE(renderWindow(t.scene()).pixels == honestPicture(t, expected).pixels) << "with its selection";
}

TEST_P(LiesUnderProps, ABlankBoardIsTheWholePicture) {
    Table t = table([](LieOptions& l) {
        l.blankAfter = {1};
        l.blankMs = kLong;
    });
    removeAPair(t);
    const Grid empty;
    Scene blank{empty, std::nullopt};
    blank.boardOffset = GetParam().boardOffset;
    EXPECT_TRUE(renderWindow(t.scene()).pixels == renderWindow(blank).pixels) << "no prop over it";
}

// The first tile is one whose mirror cell is empty: were the click taken
// through no mirror, no selection would start there and the picture kept
// would be the one after the pair.
TEST_P(LiesUnderProps, AStalePictureIsTheOneBeforeThePairsFirstClickAsDrawn) {
    Table t = table([](LieOptions& l) {
        l.staleAfter = {2};
        l.staleMs = kLong;
    });
    removeAPair(t);
    const Grid& grid = t.game().grid();
    std::optional<std::pair<Cell, Cell>> pair;
    for (const auto& p : removablePairs(grid))
        if (!pair && grid.isEmpty(mirroredCell(p.first))) pair = p;
    ASSERT_TRUE(pair);
    const Picture before = renderWindow(t.scene());
    remove(t, *pair);
    EXPECT_TRUE(log_.lines.back().ends_with(" stale")) << log_.lines.back();
    EXPECT_TRUE(grid.isEmpty(pair->first) && grid.isEmpty(pair->second)) << "the pair went";
    EXPECT_TRUE(renderWindow(t.scene()).pixels == before.pixels);
}

INSTANTIATE_TEST_SUITE_P(Props, LiesUnderProps,
                         ::testing::Values(PropsCase{"Mirrored", props(true, 100, 0)},
                                           PropsCase{"MirroredMovedBoard", props(true, 100, 0), false, {-15, 17}},
                                           PropsCase{"FogAndWashOverADim", props(false, 30, 40), true},
                                           PropsCase{"AllOfThem", props(true, 30, 40), true, {4, 4}}),
                         [](const auto& info) { return info.param.name; });

// A ghost on a mirrored board, pixel for pixel: its tile reversed in the
// mirrored column, and its own column showing what the mirror brings there.
TEST(AGhostOnAMirroredBoard, ShowsReversedInTheMirroredColumn) {
    FakeClock clock;
    LinesLog log;
    Disturbances d;
    d.boardSeed = kSeed;
    d.more = props(true, 100, 0);
    d.lies.ghostAfter = {1};
    d.lies.ghostTiles = 12;
    d.lies.ghostMs = kLong;
    Table t(Game(seededBoard(kSeed, 30, 12).grid, Edge::Inside), d, log, clock);
    const auto pairs = removablePairs(t.game().grid());
    ASSERT_FALSE(pairs.empty());
    t.click(clickPoint(pairs.front().first));
    t.click(clickPoint(pairs.front().second));
    ASSERT_TRUE(t.scene().looks.mirrored);
    const Picture shown = renderWindow(t.scene());
    const std::vector<int> ghosts = lastLineNumbers(log.lines, "ghost");
    ASSERT_EQ(ghosts.size(), 36u);
    int checked = 0;
    for (std::size_t i = 0; i + 2 < ghosts.size(); i += 3) {
        const Cell ghost{ghosts[i], ghosts[i + 1]};
        const Point corner = tileCorner(mirroredCell(ghost));
        const TilePicture& face = tilePicture(ghosts[i + 2]);
        for (int y = 0; y < kTileHeight; ++y)
            for (int x = 0; x < kTileWidth; ++x)
                ASSERT_EQ(shown.at(corner.x + x, corner.y + y),
                          face[static_cast<std::size_t>(y * kTileWidth + (kTileWidth - 1 - x))])
                    << "ghost at " << ghost.x << "," << ghost.y;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}

}  // namespace
}  // namespace practice
