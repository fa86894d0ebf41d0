// What the window draws while it lies, against the game's own board: the
// same run played by an honest window and a lying one, click for click.
// Blank, the board is drawn empty; hidden, exactly the tiles the log names
// are drawn as empty cells; ghosts, exactly the empty cells the log names
// show the tile pictures it names, of types in play; stale, the picture from
// before the pair's first click stays, whatever the clicks do meanwhile.
// When the lie's time is up the picture is the honest one again, pixel for
// pixel, and no click was answered otherwise than by the honest game.
#include <gtest/gtest.h>

#include <set>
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

constexpr std::uint64_t kSeed = 47;
constexpr int kLieMs = 500;

std::optional<std::pair<Cell, Cell>> removablePair(const Grid& grid) {
    std::optional<std::pair<Cell, Cell>> found;
    forEachCell([&](Cell a) {
        forEachCell([&](Cell b) {
            if (!found && !(a == b) && !grid.isEmpty(a) && grid.at(a) == grid.at(b) &&
                canJoin(grid, a, b, Edge::Inside))
                found = std::pair{a, b};
        });
    });
    return found;
}

// The type each cell is drawn with: t when its tile area is exactly tile t's
// picture, 0 when it is the empty cell all over, -1 for anything else.
Grid drawnBoard(const Picture& picture) {
    Grid drawn;
    forEachCell([&](Cell c) {
        const Point corner = tileCorner(c);
        auto is = [&](auto pixelOf) {
            for (int y = 0; y < kTileHeight; ++y)
                for (int x = 0; x < kTileWidth; ++x)
                    if (picture.at(corner.x + x, corner.y + y) != pixelOf(x, y)) return false;
            return true;
        };
        int type = is([](int, int) { return kEmptyCell; }) ? 0 : -1;
        for (int t = 1; t <= 40 && type == -1; ++t)
            if (is([&](int x, int y) { return tilePicture(t)[static_cast<std::size_t>(y * kTileWidth + x)]; }))
                type = t;
        drawn.set(c, type);
    });
    return drawn;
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

struct PictureCase {
    std::string name;
    Lie lie;
    int after = 3;  // removed pairs; 0: from the opening
    int tiles = 4;  // for hide and ghost
    int pairs = 30;
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

class LyingPicture : public ::testing::TestWithParam<PictureCase> {
protected:
    LyingPicture()
        : board_(seededBoard(kSeed, GetParam().pairs, 12)),
          honest_(Game(board_.grid, Edge::Inside), disturbances(false), honestLog_, clock_),
          liar_(Game(board_.grid, Edge::Inside), disturbances(true), liarLog_, clock_) {}

    Disturbances disturbances(bool lies) const {
        Disturbances d;
        d.boardSeed = kSeed;
        if (!lies) return d;
        const PictureCase& c = GetParam();
        const std::vector<int> after{c.after};
        switch (c.lie) {
            case Lie::Blank: d.lies.blankAfter = after; break;
            case Lie::Hide: d.lies.hideAfter = after; break;
            case Lie::Ghost: d.lies.ghostAfter = after; break;
            case Lie::Stale: d.lies.staleAfter = after; break;
        }
        d.lies.hideTiles = d.lies.ghostTiles = c.tiles;
        d.lies.blankMs = d.lies.hideMs = d.lies.ghostMs = d.lies.staleMs = kLieMs;
        return d;
    }

    void click(Cell c) {
        honest_.click(clickPoint(c));
        liar_.click(clickPoint(c));
    }
    void removeAPair() {
        const auto pair = removablePair(honest_.game().grid());
        ASSERT_TRUE(pair);
        click(pair->first);
        click(pair->second);
    }
    // The picture the lying window shows must be this, as the scene draws it.
    Picture honestWith(const Grid& grid) const { return renderWindow(Scene{grid, honest_.game().selected()}); }

    // What the lie draws, from the honest picture and the log's cells.
    void expectTheLie(const Picture& beforeThePair) {
        const PictureCase& c = GetParam();
        const Picture lying = renderWindow(liar_.scene());
        const Grid& board = honest_.game().grid();
        Grid expected = board;
        switch (c.lie) {
            case Lie::Blank:
                EXPECT_TRUE(lying.pixels == renderWindow(Grid{}, std::nullopt).pixels) << "drawn as an empty board";
                return;
            case Lie::Stale:
                EXPECT_TRUE(lying.pixels == beforeThePair.pixels) << "the picture from before the pair's clicks";
                return;
            case Lie::Hide: {
                const std::vector<int> cells = lastLineNumbers(liarLog_.lines, "hide");
                EXPECT_EQ(cells.size(), 2u * static_cast<std::size_t>(std::min(c.tiles, hiddenFrom_)));
                for (std::size_t i = 0; i + 1 < cells.size(); i += 2) expected.set({cells[i], cells[i + 1]}, 0);
                break;
            }
            case Lie::Ghost: {
                const std::vector<int> ghosts = lastLineNumbers(liarLog_.lines, "ghost");
                EXPECT_EQ(ghosts.size(), 3u * static_cast<std::size_t>(std::min(c.tiles, ghostFrom_)));
                std::set<int> inPlay;
                forEachCell([&](Cell cell) { inPlay.insert(board.at(cell)); });
                for (std::size_t i = 0; i + 2 < ghosts.size(); i += 3) {
                    const Cell cell{ghosts[i], ghosts[i + 1]};
                    EXPECT_TRUE(board.isEmpty(cell) || ghostCellsFilled_) << "a ghost on an empty cell";
                    EXPECT_TRUE(inPlay.contains(ghosts[i + 2])) << "a ghost of a type in play";
                    if (board.isEmpty(cell)) expected.set(cell, ghosts[i + 2]);
                }
                break;
            }
        }
        EXPECT_EQ(drawnBoard(lying), expected);
        EXPECT_TRUE(lying.pixels == honestWith(expected).pixels) << "nothing else drawn otherwise";
    }

    Board board_;
    FakeClock clock_;
    LinesLog honestLog_, liarLog_;
    Table honest_, liar_;
    int hiddenFrom_ = 0;  // tiles and empty cells when the lie started
    int ghostFrom_ = 0;
    bool ghostCellsFilled_ = false;
};

TEST_P(LyingPicture, DrawsTheLieAndOnlyTheLieForItsTime) {
    const PictureCase& c = GetParam();
    for (int pair = 1; pair < c.after; ++pair) removeAPair();
    Picture beforeThePair = renderWindow(honest_.scene());
    hiddenFrom_ = honest_.game().grid().tileCount();
    ghostFrom_ = kColumns * kRows - hiddenFrom_;
    double liesFrom = 0;
    if (c.after > 0) {
        clock_.now = 1000;
        removeAPair();  // the lie comes right after it
        liesFrom = clock_.now;
        hiddenFrom_ -= 2;
        ghostFrom_ += 2;
        expectTheLie(beforeThePair);
    } else {
        expectTheLie(beforeThePair);  // the window's first picture
        clock_.now = 1000;
        removeAPair();  // its first click starts the lie's time
        liesFrom = 1000;
    }
    // The game goes on as ever meanwhile: a pair removed, a tile selected.
    clock_.now = liesFrom + kLieMs - 1;
    liar_.handleDue();
    honest_.handleDue();
    removeAPair();
    const auto next = removablePair(honest_.game().grid());
    ASSERT_TRUE(next);
    click(next->first);
    expectTheLie(beforeThePair);
    EXPECT_EQ(liarLog_.lines.back().substr(liarLog_.lines.back().rfind(' ')), " select");
    clock_.now = liesFrom + kLieMs;
    liar_.handleDue();
    EXPECT_TRUE(renderWindow(liar_.scene()).pixels == renderWindow(honest_.scene()).pixels) << "honest again";
    EXPECT_EQ(honest_.game().grid(), liar_.game().grid());
}

INSTANTIATE_TEST_SUITE_P(
    Lies, LyingPicture,
    ::testing::Values(PictureCase{"Blank", Lie::Blank}, PictureCase{"BlankAtTheOpening", Lie::Blank, 0},
                      PictureCase{"Hide", Lie::Hide}, PictureCase{"HideAtTheOpening", Lie::Hide, 0},
                      // More than the board holds: every tile in play, and no more.
                      PictureCase{"HideMoreThanAreLeft", Lie::Hide, 27, 209}, PictureCase{"Ghost", Lie::Ghost, 3, 3},
                      PictureCase{"GhostAtTheOpening", Lie::Ghost, 0, 3},
                      // A full board has one empty cell.
                      PictureCase{"GhostOnAFullBoard", Lie::Ghost, 0, 3, 104}, PictureCase{"Stale", Lie::Stale},
                      PictureCase{"StaleAtTheOpening", Lie::Stale, 0}),
    [](const auto& info) { return info.param.name; });

class LyingClicks : public ::testing::Test {
protected:
    FakeClock clock;
    LinesLog log;
};

// A click on a hidden tile selects it; a click on a ghost hits an empty cell.
TEST_F(LyingClicks, AreAnsweredByTheBoardNotThePicture) {
    Disturbances d;
    d.boardSeed = kSeed;
    d.lies.hideAfter = {0};
    d.lies.hideTiles = 1;
    d.lies.ghostAfter = {0};
    d.lies.ghostTiles = 1;
    Table table(Game(test_support::smallBoard(), Edge::Inside), d, log, clock);
    const std::vector<int> hidden = lastLineNumbers(log.lines, "hide");
    const std::vector<int> ghost = lastLineNumbers(log.lines, "ghost");
    ASSERT_EQ(hidden.size(), 2u);
    ASSERT_EQ(ghost.size(), 3u);
    table.click(clickPoint({ghost[0], ghost[1]}));
    EXPECT_TRUE(log.lines.back().ends_with(" miss")) << log.lines.back();
    table.click(clickPoint({hidden[0], hidden[1]}));
    EXPECT_TRUE(log.lines.back().ends_with(" select")) << log.lines.back();
    EXPECT_EQ(table.game().selected(), (Cell{hidden[0], hidden[1]}));
}

// The same board seed gives the same cells; another seed, others.
TEST_F(LyingClicks, PickTheirCellsFromTheBoardsSeed) {
    auto lines = [&](std::uint64_t seed) {
        log.lines.clear();
        Disturbances d;
        d.boardSeed = seed;
        d.lies.hideAfter = {0};
        d.lies.hideTiles = 6;
        d.lies.ghostAfter = {0};
        d.lies.ghostTiles = 6;
        Table table(Game(seededBoard(1, 80, 35).grid, Edge::Inside), d, log, clock);
        return log.lines;
    };
    const auto first = lines(5);
    EXPECT_EQ(lines(5), first);
    EXPECT_NE(lines(6), first);
    EXPECT_EQ(lastLineNumbers(first, "hide").size(), 12u);
    EXPECT_EQ(lastLineNumbers(first, "ghost").size(), 18u);
}

}  // namespace
}  // namespace practice
