// What the real game draws over its tiles, as the practice game draws it on
// request: the selection over the tile itself, the tile under the pointer,
// a removed pair's vanishing frames and a marked tile's badge. Each changes
// the pixels it should, in the part of the tile it should, and nothing else.
#include <gtest/gtest.h>

#include <set>

#include "game/render.h"

namespace practice {
namespace {

// What Pelmora samples of a cell: the tile's top-left 26 x 30 pixels.
constexpr Rect kSampledInTile{0, 0, 26, 30};

// All 40 types in the first two rows, the rest of the board empty.
Grid everyType() {
    // With 19 columns, types 1 to 19 fill row 1, 20 to 38 row 2, and 39 and 40 start row 3.
    Grid grid;
    for (int type = 1; type <= 40; ++type) grid.set({(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}, type);
    return grid;
}

// Must place types as everyType() does, or the tests look at the wrong tile. Type 40 gives 39 % 19
// + 1 = 2 and 39 / 19 + 1 = 3, so cell (2, 3).
Cell cellOfType(int type) { return {(type - 1) % kColumns + 1, (type - 1) / kColumns + 1}; }

// The pixels of area (relative to c's tile corner) that differ between a and b.
int changedIn(const Picture& a, const Picture& b, Cell c, Rect area) {
    // right() and bottom() are exclusive, and each comparison adds 0 or 1 to the count.
    const Point corner = tileCorner(c);
    int changed = 0;
    for (int y = area.top; y < area.bottom(); ++y)
        for (int x = area.left; x < area.right(); ++x)
            changed += a.at(corner.x + x, corner.y + y) != b.at(corner.x + x, corner.y + y);
    return changed;
}

// The pixels of the whole picture that differ outside the given tiles.
int changedOutside(const Picture& a, const Picture& b, std::initializer_list<Cell> tiles) {
    // Only the tiles themselves are exempt, so a change in the gap beside a listed tile still
    // counts. Both pictures must have the same size, as the loops follow a's.
    int changed = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool inside = false;
            for (Cell c : tiles) {
                const Point corner = tileCorner(c);
                inside = inside ||
                         (x >= corner.x && x < corner.x + kTileWidth && y >= corner.y && y < corner.y + kTileHeight);
            }
            changed += !inside && a.at(x, y) != b.at(x, y);
        }
    return changed;
}

// Row by row, so pixel (x, y) of the tile is at index y * kTileWidth + x. The hover test relies on
// that order.
std::vector<Colour> tileArea(const Picture& picture, Cell c) {
    const Point corner = tileCorner(c);
    std::vector<Colour> pixels;
    for (int y = corner.y; y < corner.y + kTileHeight; ++y)
        for (int x = corner.x; x < corner.x + kTileWidth; ++x) pixels.push_back(picture.at(x, y));
    return pixels;
}

int channel(Colour c, int shift) { return static_cast<int>(c >> shift & 0xFF); }

// All three channels must be at least as high; one that drops is enough to fail.
bool noDarker(Colour lighter, Colour base) {
    return channel(lighter, 16) >= channel(base, 16) && channel(lighter, 8) >= channel(base, 8) &&
           channel(lighter, 0) >= channel(base, 0);
}

// 780 pixels, so the 35 to 50 percent asked for below means 273 to 390 changed pixels.
constexpr int kSampled = 26 * 30;

TEST(TileSelectLook, ChangesFrom35To50PercentOfTheSampledTileAndNoGap) {
    const Grid grid = everyType();
    const Picture plain = renderWindow(grid, std::nullopt);
    for (int type = 1; type <= 40; ++type) {
        const Cell c = cellOfType(type);
        // Scene is filled by position: grid, selection, fading pairs, panel, selection look, then
        // the hovered cell and the marks where a test needs them.
        const Picture selected = renderWindow(Scene{grid, c, {}, {}, SelectLook::Tile});
        const int changed = changedIn(plain, selected, c, kSampledInTile);
        // Multiplied out to stay in whole numbers: 273 changed pixels give 27300, exactly the
        // lower bound.
        EXPECT_GE(changed * 100, 35 * kSampled) << "type " << type << ": " << changed << " of " << kSampled;
        EXPECT_LE(changed * 100, 50 * kSampled) << "type " << type << ": " << changed << " of " << kSampled;
        EXPECT_EQ(changedOutside(plain, selected, {c}), 0) << "type " << type << ": the gaps and the other tiles stay";
        // The frame's sides and the band: the rest of the tile as it was.
        const Point corner = tileCorner(c);
        // Both pixels of the two-pixel frame on each side, taken halfway along that side.
        for (Point inTile : {Point{0, 15}, Point{1, 15}, Point{25, 15}, Point{26, 15}, Point{13, 0}, Point{13, 1},
                             Point{13, 29}, Point{13, 30}})
            EXPECT_EQ(selected.at(corner.x + inTile.x, corner.y + inTile.y), kSelectionFrame)
                << inTile.x << "," << inTile.y;
        // The band is see-through: each pixel is the plain tile's own colour blended with the
        // tint, so the expected value is computed from the plain picture.
        for (int y = 2; y < 8; ++y)
            EXPECT_EQ(selected.at(corner.x + 13, corner.y + y),
                      blend(plain.at(corner.x + 13, corner.y + y), kSelectionTint, 2, 5))
                << y;
        EXPECT_EQ(changedIn(plain, selected, c, {2, 8, 23, 21}), 0)
            << "type " << type << ": below the band the tile is untouched";
    }
}

// Hovering lightens the whole tile under the pointer and nothing else; over
// an empty cell, or under the panel, it shows nothing.
struct HoverCase {
    // The defaults describe a tile hovered with no selection and no panel, so a case spells out
    // only what departs from that.
    std::string name;
    Cell hovered;
    std::optional<Cell> selected{};
    SelectLook look = SelectLook::Gap;
    bool panel = false;
    bool lightens = true;
};

void PrintTo(const HoverCase& c, std::ostream* out) { *out << c.name; }

class HoverLook : public ::testing::TestWithParam<HoverCase> {};

// The two pictures differ in the hovered cell alone, so whatever differs between them comes from
// hovering.
TEST_P(HoverLook, LightensOnlyTheHoveredTile) {
    const HoverCase& hover = GetParam();
    const Grid grid = everyType();
    std::optional<Panel> panel;
    // Both pictures carry the same panel, so its numbers do not affect the comparison.
    if (hover.panel) panel = Panel{1, 2, 104, 1};
    const Picture without = renderWindow(Scene{grid, hover.selected, {}, panel, hover.look});
    const Picture with = renderWindow(Scene{grid, hover.selected, {}, panel, hover.look, hover.hovered});
    if (!hover.lightens) {
        // Compared inside EXPECT_TRUE, so a failure does not print two whole pictures.
        EXPECT_TRUE(with.pixels == without.pixels);
        return;
    }
    EXPECT_EQ(changedOutside(without, with, {hover.hovered}), 0);
    // The exact colours are measured without a selection, whose own drawing would change pixels of
    // the same tile.
    const Picture plainTile = renderWindow(Scene{grid, std::nullopt});
    const Picture hoveredAlone = renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, hover.hovered});
    const auto before = tileArea(plainTile, hover.hovered), after = tileArea(hoveredAlone, hover.hovered);
    int lighter = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(noDarker(after[i], before[i])) << "pixel " << i;
        EXPECT_EQ(after[i], blend(before[i], 0x00FFFFFF, 3, 10)) << "pixel " << i;
        lighter += after[i] != before[i];
    }
    // Nine tenths and not all, because a pixel that is already white cannot get lighter.
    EXPECT_GE(lighter * 10, static_cast<int>(before.size()) * 9) << "the whole tile is lighter";
    // An empty selection never equals a cell, so this is skipped when nothing is selected.
    if (hover.selected == hover.hovered && hover.look == SelectLook::Tile) {
        // Both: the selection's frame over the lightened tile.
        EXPECT_FALSE(tileArea(with, hover.hovered) == tileArea(hoveredAlone, hover.hovered));
        EXPECT_FALSE(tileArea(with, hover.hovered) == tileArea(without, hover.hovered));
        const Point corner = tileCorner(hover.hovered);
        EXPECT_EQ(with.at(corner.x, corner.y + 15), kSelectionFrame);
        // (13, 15) lies inside the frame and below the band, so there the lightened tile must show
        // through unchanged.
        EXPECT_EQ(with.at(corner.x + 13, corner.y + 15), after[static_cast<std::size_t>(15 * kTileWidth + 13)]);
    }
}

// (2, 3) holds type 40, the last tile of everyType(); (10, 10) is one of its empty cells.
INSTANTIATE_TEST_SUITE_P(
    Cells, HoverLook,
    ::testing::Values(HoverCase{"ATile", {3, 1}}, HoverCase{"TheLastTile", {2, 3}},
                      HoverCase{"AnEmptyCell", {10, 10}, std::nullopt, SelectLook::Gap, false, false},
                      HoverCase{"UnderThePanel", {3, 1}, std::nullopt, SelectLook::Gap, true, false},
                      HoverCase{"AnotherTileSelected", {3, 1}, Cell{4, 1}, SelectLook::Tile},
                      HoverCase{"TheSelectedTileInTheGaps", {3, 1}, Cell{3, 1}, SelectLook::Gap},
                      HoverCase{"TheSelectedTileOverIt", {3, 1}, Cell{3, 1}, SelectLook::Tile}),
    [](const auto& info) { return info.param.name; });

// A removed pair through N frames: N distinct pictures, each unlike the
// tile in most of its pixels, the path drawn over every one.
class VanishFrames : public ::testing::TestWithParam<int> {};

// The grid is empty because the pair has already left the board: the tiles in these pictures come
// from the FadingPair alone.
TEST_P(VanishFrames, AreDistinctPicturesEachUnlikeTheTile) {
    const int frames = GetParam();
    const Grid empty;
    // Down from (5, 4), along row 5 and up to (8, 4). The removed tiles are the path's two ends.
    const std::vector<Cell> path{{5, 4}, {5, 5}, {8, 5}, {8, 4}};
    for (int type : {1, 7, 18, 33, 40}) {
        for (bool marked : {false, true}) {
            FadingPair pair{path.front(), path.back(), type, path, 0, marked, marked};
            // The reference picture, with frames and frame still at their defaults, shows the
            // tiles whole. The span points at pair itself, so the changes made in the loop reach
            // the later renderings.
            const Picture whole = renderWindow(Scene{empty, std::nullopt, std::span(&pair, 1)});
            // Holds the tile's pixels for each frame. Two equal frames would collapse into one
            // entry and leave the set smaller than the frame count.
            std::set<std::vector<Colour>> seen;
            for (int k = 1; k <= frames; ++k) {
                pair.frames = frames;
                // Frames are numbered from 1, and the last one equals the count.
                pair.frame = k;
                const Picture frame = renderWindow(Scene{empty, std::nullopt, std::span(&pair, 1)});
                for (Cell end : {pair.a, pair.b}) {
                    const int changed = changedIn(whole, frame, end, {0, 0, kTileWidth, kTileHeight});
                    // More than half of the tile's pixels must differ, already in the first frame.
                    EXPECT_GT(changed * 2, kTileWidth * kTileHeight)
                        << "type " << type << " frame " << k << ": " << changed;
                    EXPECT_EQ(frame.at(tileCentre(end).x, tileCentre(end).y), kPathLine) << "the path stays drawn";
                }
                // Fading stays within the two tiles; the path between them is the same in both
                // pictures.
                EXPECT_EQ(changedOutside(whole, frame, {pair.a, pair.b}), 0);
                seen.insert(tileArea(frame, pair.a));
            }
            EXPECT_EQ(static_cast<int>(seen.size()), frames) << "type " << type << ": the frames are distinct pictures";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, VanishFrames, ::testing::Values(2, 3, 5, 12, 29, 30));

// With the frame fields left at their defaults the pair must look like an ordinary tile on the
// board.
TEST(VanishFrames, OneFrameIsTheTileWhole) {
    const Grid empty;
    FadingPair pair{{1, 1}, {2, 1}, 9, {{1, 1}, {2, 1}}, 0};
    Grid whole;
    whole.set({1, 1}, 9);
    const Picture picture = renderWindow(Scene{empty, std::nullopt, std::span(&pair, 1)});
    // Only the top 12 rows are compared, because the path crosses the tile at the height of its
    // centre.
    EXPECT_EQ(changedIn(picture, renderWindow(whole, std::nullopt), {1, 1}, {0, 0, kTileWidth, 12}), 0)
        << "above the path";
}

TEST(VanishFrames, TheLastFrameIsTheEmptyCellUnderThePath) {
    const Grid empty;
    FadingPair pair{{1, 1}, {1, 2}, 9, {{1, 1}, {1, 2}}, 0};
    // Frame 6 of 6, the end of the fading.
    pair.frames = pair.frame = 6;
    const Picture picture = renderWindow(Scene{empty, std::nullopt, std::span(&pair, 1)});
    const Point corner = tileCorner({1, 1});
    // This corner and the point (20, 25) lie clear of the path, which runs straight down from the
    // centre of (1, 1) to that of (1, 2). The point 5 pixels below the centre is on it.
    EXPECT_EQ(picture.at(corner.x, corner.y), kEmptyCell);
    EXPECT_EQ(picture.at(corner.x + 20, corner.y + 25), kEmptyCell);
    EXPECT_EQ(picture.at(tileCentre({1, 1}).x, tileCentre({1, 1}).y + 5), kPathLine);
}

TEST(MarkBadge, IsASmallGoldSquareInTheTopRightCornerOfTheSampledArea) {
    const Grid grid = everyType();
    const Picture plain = renderWindow(grid, std::nullopt);
    CellSet marks;
    // Marks every tile, so the badge is tried over all 40 pictures in one rendering.
    for (int type = 1; type <= 40; ++type) marks.insert(cellOfType(type));
    const Picture marked = renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, std::nullopt, marks});
    for (int type = 1; type <= 40; ++type) {
        const Cell c = cellOfType(type);
        const Point corner = tileCorner(c);
        EXPECT_LE(changedIn(plain, marked, c, kBadgeInTile), 36);
        // A tile pixel that happens to have the badge's colour already does not count as changed,
        // so a few may be missing from the 36.
        EXPECT_GE(changedIn(plain, marked, c, kBadgeInTile), 30) << "type " << type;
        // Taken with the next check: the sampled area, the whole tile and the badge all give the
        // same count, so no pixel changes outside the badge and the badge lies wholly where
        // Pelmora samples.
        EXPECT_EQ(changedIn(plain, marked, c, kSampledInTile),
                  changedIn(plain, marked, c, {0, 0, kTileWidth, kTileHeight}))
            << "inside the sampled area";
        EXPECT_EQ(changedIn(plain, marked, c, {0, 0, kTileWidth, kTileHeight}),
                  changedIn(plain, marked, c, kBadgeInTile))
            << "only the badge";
        for (int y = kBadgeInTile.top; y < kBadgeInTile.bottom(); ++y)
            for (int x = kBadgeInTile.left; x < kBadgeInTile.right(); ++x) {
                // The outermost ring of the badge is its edge colour, everything within it the
                // fill.
                const bool edge = x == kBadgeInTile.left || y == kBadgeInTile.top || x == kBadgeInTile.right() - 1 ||
                                  y == kBadgeInTile.bottom() - 1;
                EXPECT_EQ(marked.at(corner.x + x, corner.y + y), edge ? kBadgeEdge : kBadgeFill);
            }
    }
    // Sums the changes within all 40 tiles. If the whole picture has the same total, the gaps, the
    // empty cells and the surroundings are untouched.
    int outsideTiles = 0;
    for (int type = 1; type <= 40; ++type)
        outsideTiles += changedIn(plain, marked, cellOfType(type), {0, 0, kTileWidth, kTileHeight});
    int total = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) total += plain.pixels[i] != marked.pixels[i];
    EXPECT_EQ(total, outsideTiles) << "nothing outside the tiles changes";
    // On an empty cell a mark shows nothing.
    CellSet onEmpty;
    onEmpty.insert({10, 10});
    EXPECT_TRUE(renderWindow(Scene{grid, std::nullopt, {}, {}, SelectLook::Gap, std::nullopt, onEmpty}).pixels ==
                plain.pixels);
}

}  // namespace
}  // namespace practice
