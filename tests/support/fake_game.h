#pragma once

// A game behind the fake desktop: it shows a layout of tile pictures, answers
// clicks at the click points as the real game does (select, deselect,
// remove, reject, miss) and can be disturbed the ways the real one is: a
// click it does not take, a reshuffle, a removed pair that stays drawn, a
// new deal, a panel over the board.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "board/board.h"
#include "fakes.h"
#include "solver/connect.h"
#include "synthetic_capture.h"

namespace pelmora::testing {

class FakeGame {
public:
    FakeGame(FakeDesktop& desktop, WindowHandle window, WindowRect rect, const CellLayout& layout)
        : desktop_(desktop), window_(window), rect_(rect), layout_(layout) {
        desktop_.showWindow("QQ游戏 - 连连看角色版", window, rect, makeCapture(layout));
        desktop_.onClick = [this](std::int32_t x, std::int32_t y) {
            if (frozen()) ++clicksWhileFrozen;
            queued_.push_back(Queued{x, y, desktop_.clock + answerDelayUs});
            answerDueClicks();
        };
        desktop_.beforeCapture = [this] {
            if (frozen()) return;  // nothing is drawn: the screen shows what it showed
            answerDueClicks();
            shuffleIfDue();
            drawDueChanges();
        };
        desktop_.gameAnswers = [this] { return !frozen(); };
    }

    // Disturbances.
    std::vector<std::int32_t> dropClicks;      // these clicks (from 1) are not taken
    std::int64_t removeDelayUs = 0;            // a removed pair stays drawn, marked, this long
    std::optional<std::int32_t> shuffleAfter;  // rearrange the tiles right after this many pairs
    std::uint32_t shuffleSeed = 1;
    // The shuffle moves the tiles among the cells they lie on, as the
    // game's rearranging does (else each picture turns into another in place).
    bool shuffleMoves = false;
    // A reshuffle at a moment of its own: this long after the game took its
    // click number shuffleAtClick (from 1), drawn before whatever comes next
    // once that time is reached (a click answered, a look).
    std::int32_t shuffleAtClick = 0;
    std::int64_t shuffleDelayUs = 0;
    // The rearranged tiles drawn this late (a busy machine paints late):
    // meanwhile the screen shows the old board, and what clicks change is
    // drawn with the rest.
    std::int64_t shuffleDrawnLateUs = 0;
    // The selected tile drawn tinted, as the game's selection drawn over the
    // tile itself is.
    bool drawSelection = false;
    std::int64_t answerDelayUs = 0;  // a busy game takes clicks this late
    // Frozen right after answering this click (from 1), for freezeForUs: it
    // answers nothing, draws nothing, then takes what queued in order.
    std::int32_t freezeAfterClick = 0;
    std::int64_t freezeForUs = 0;
    // The contest's props, each right after this many pairs removed: every
    // tile drawn as one back picture (clicks still taken on the tiles
    // beneath, a removal drawn empty at once); the board drawn darker
    // (each channel times dimPercent / 100); pairs of kinds on the board
    // dropped on empty cells.
    std::optional<std::int32_t> faceDownAfter;
    std::int64_t faceDownForUs = 2'000'000;
    std::optional<std::int32_t> dimAfter;
    std::int64_t dimForUs = 4'000'000;
    std::int32_t dimPercent = 60;
    std::optional<std::int32_t> addAfter;
    std::int32_t addPairs = 3;
    // New pairs land on the cells of the pair just removed first (a game
    // that drops them on any empty cell, the last pair's among them).
    bool addOnRemovedCells = false;
    // More props, each right after this many pairs removed: the board drawn
    // mirrored left to right (a click takes the tile drawn at its point);
    // a pair removed by the game itself, drawn going as any removal (with
    // bombSelected, the pair of the next tile selected, at its selection);
    // the left half of the board darkened; a colour wash over the board.
    std::vector<std::int32_t> mirrorAfter;
    std::int64_t mirrorForUs = 400'000;
    std::optional<std::int32_t> bombAfter;
    bool bombSelected = false;
    std::optional<std::int32_t> fogAfter;
    std::int64_t fogForUs = 4'000'000;
    std::int32_t fogPercent = 30;
    std::optional<std::int32_t> tintAfter;
    std::int64_t tintForUs = 3'000'000;
    std::int32_t tintPercent = 40;
    std::int32_t tintColour = 0xFF0000;
    static constexpr std::int32_t kBack = 990;  // the back's picture

    // What happened.
    std::int32_t clicks = 0;
    std::int32_t removed = 0;
    std::int32_t wrong = 0;   // rejects and misses: clicks the game could not use
    std::int32_t bombed = 0;  // pairs the game removed by itself
    std::int32_t clicksWhileFrozen = 0;
    std::int64_t lastRemovalUs = -1;  // when the last pair was removed, by the rules
    bool frozen() const { return desktop_.clock < frozenUntilUs_; }

    bool cleared() const {
        return std::all_of(layout_.begin(), layout_.end(), [](std::int32_t kind) { return kind == 0; });
    }
    std::int32_t tilesLeft() const {
        return static_cast<std::int32_t>(
            std::count_if(layout_.begin(), layout_.end(), [](std::int32_t k) { return k != 0; }));
    }
    const CellLayout& layout() const { return layout_; }

    // The player clicks these two tiles, between the run's clicks.
    void playerClicks(std::int32_t a, std::int32_t b) {
        for (std::int32_t cell : {a, b})
            desktop_.onClick(rect_.left + 31 * pointOf(cell).x - 4, rect_.top + 35 * pointOf(cell).y + 165);
    }
    // Two tiles the rules would remove now, or nothing.
    std::optional<std::pair<std::int32_t, std::int32_t>> removablePair() const {
        const Board board = rulesBoard();
        for (std::int32_t a = 1; a <= kCellCount; ++a) {
            for (std::int32_t b = a + 1; b <= kCellCount; ++b) {
                const std::int32_t kind = board.cell(a).typeId;
                if (kind != 0 && board.cell(b).typeId == kind && canConnect(board, pointOf(a), pointOf(b)))
                    return std::pair{a, b};
            }
        }
        return std::nullopt;
    }

    // A new board in the same window, as the next round deals it.
    void deal(const CellLayout& layout) {
        layout_ = layout;
        selected_.reset();
        fading_.clear();
        redrawAll();
    }
    // Something that is no board over the whole board area: flat patches and
    // pictures seen once, like a results panel.
    void showPanel() {
        Bitmap& picture = desktop_.images[window_];
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            const GridPoint p = pointOf(i);
            if (i % 3 == 0) {
                paintCell(picture, p.x, p.y, 900 + i);  // text: a picture of its own
            } else {
                for (std::int32_t py = 0; py < kAreaHeight; ++py) {
                    for (std::int32_t px = 0; px < kAreaWidth; ++px)
                        picture.setPixel(tileLeft(p.x) + px, tileTop(p.y) + py, 0x305080);
                }
            }
        }
    }

    // The board drawn again whole, as after a window that lay over it went.
    void showBoard() { redrawAll(); }

    bool faceDown() const { return desktop_.clock < faceDownUntilUs_; }
    bool dimmed() const { return desktop_.clock < dimUntilUs_; }
    bool mirrored() const { return desktop_.clock < mirrorUntilUs_; }
    bool fogged() const { return desktop_.clock < fogUntilUs_; }
    bool tinted() const { return desktop_.clock < tintUntilUs_; }
    // The pairs a player removed: the game's removals but its bombs.
    std::int32_t removedByClicks() const { return removed - bombed; }
    // Drops pairs of kinds on the board onto empty cells, spread over it.
    void addTiles(std::int32_t pairs, const std::vector<std::int32_t>& first = {}) {
        std::vector<std::int32_t> kinds;
        for (std::int32_t kind : layout_) {
            if (kind != 0 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        std::vector<std::int32_t> empties;
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            if (layout_[static_cast<std::size_t>(i - 1)] == 0) empties.push_back(i);
        }
        std::mt19937 random(shuffleSeed + 7);
        std::shuffle(empties.begin(), empties.end(), random);
        for (std::int32_t cell : first) {  // taken first: the back of the list
            std::erase(empties, cell);
            empties.push_back(cell);
        }
        for (std::int32_t k = 0; k < pairs && !kinds.empty() && empties.size() >= 2; ++k) {
            const std::int32_t kind = kinds[static_cast<std::size_t>(k) % kinds.size()];
            for (std::int32_t n = 0; n < 2; ++n) {
                const std::int32_t cell = empties.back();
                empties.pop_back();
                layout_[static_cast<std::size_t>(cell - 1)] = kind;
                paint(cell, kind);
            }
            ++added;
        }
    }
    std::int32_t added = 0;  // pairs dropped on the board

private:
    struct Queued {
        std::int32_t x;
        std::int32_t y;
        std::int64_t dueUs;
    };
    void answerDueClicks() {
        while (!frozen() && !queued_.empty() && queued_.front().dueUs <= desktop_.clock) {
            shuffleIfDue();
            const Queued click = queued_.front();
            queued_.erase(queued_.begin());
            answer(click.x, click.y);
            if (clicks == shuffleAtClick) shuffleDueUs_ = desktop_.clock + shuffleDelayUs;
            shuffleIfDue();
        }
    }
    void shuffleIfDue() {
        if (shuffleDueUs_ < 0 || desktop_.clock < shuffleDueUs_) return;
        shuffleDueUs_ = -1;
        if (shuffleDrawnLateUs > 0) redrawDueUs_ = desktop_.clock + shuffleDrawnLateUs;
        shuffle();
    }
    // The selection moves: both tiles drawn again when it is drawn.
    void select(std::optional<std::int32_t> cell) {
        const std::optional<std::int32_t> before = selected_;
        selected_ = cell;
        if (!drawSelection || before == cell) return;
        for (const std::optional<std::int32_t>& c : {before, cell}) {
            if (c) paint(*c, layout_[static_cast<std::size_t>(*c - 1)]);
        }
    }

    struct Fading {
        std::int32_t cells[2];
        std::int64_t vanishAtUs;
    };

    std::optional<std::int32_t> cellAt(std::int32_t x, std::int32_t y) const {
        // Clicks land at the middle of the tile, (31 * column - 4, 35 * row + 165) from the corner.
        const std::int32_t wx = x - rect_.left + 4;
        const std::int32_t wy = y - rect_.top - 165;
        if (wx % 31 != 0 || wy % 35 != 0) return std::nullopt;
        const std::int32_t column = wx / 31;
        const std::int32_t row = wy / 35;
        if (column < 1 || column > kBoardColumns || row < 1 || row > kBoardRows) return std::nullopt;
        return cellIndex(column, row);
    }

    Board rulesBoard() const {
        Board board;
        for (std::int32_t i = 1; i <= kCellCount; ++i) board.cell(i).typeId = layout_[static_cast<std::size_t>(i - 1)];
        return board;
    }

    void answer(std::int32_t x, std::int32_t y) {
        ++clicks;
        if (clicks == freezeAfterClick) frozenUntilUs_ = desktop_.clock + freezeForUs;
        if (std::find(dropClicks.begin(), dropClicks.end(), clicks) != dropClicks.end()) return;
        std::optional<std::int32_t> cell = cellAt(x, y);
        if (cell && mirrored()) cell = mirrorCell(*cell);  // the tile drawn at the point
        if (!cell || layout_[static_cast<std::size_t>(*cell - 1)] == 0) {
            ++wrong;  // a miss
            return;
        }
        if (!selected_) {
            select(cell);
            if (bombDue_ && bombSelected) bomb(*cell);
        } else if (*selected_ == *cell) {
            select(std::nullopt);
        } else if (layout_[static_cast<std::size_t>(*selected_ - 1)] == layout_[static_cast<std::size_t>(*cell - 1)] &&
                   canConnect(rulesBoard(), pointOf(*selected_), pointOf(*cell))) {
            remove(*selected_, *cell);
        } else {
            ++wrong;  // a reject: the clicked tile is selected instead
            select(cell);
        }
    }

    void remove(std::int32_t a, std::int32_t b) {
        const std::vector<std::int32_t> justRemoved{a, b};
        layout_[static_cast<std::size_t>(a - 1)] = layout_[static_cast<std::size_t>(b - 1)] = 0;
        selected_.reset();
        ++removed;
        lastRemovalUs = desktop_.clock;
        if (removeDelayUs > 0) {
            fading_.push_back(Fading{{a, b}, desktop_.clock + removeDelayUs});
            for (std::int32_t cell : {a, b}) paint(cell, 700 + cell);  // the tile with the path drawn over it
        } else {
            paint(a, 0);
            paint(b, 0);
        }
        if (shuffleAfter && removed == *shuffleAfter) shuffle();
        if (faceDownAfter && removed == *faceDownAfter) {
            faceDownUntilUs_ = desktop_.clock + faceDownForUs;
            redrawAll();
        }
        if (dimAfter && removed == *dimAfter) {
            dimUntilUs_ = desktop_.clock + dimForUs;
            redrawAll();
        }
        if (addAfter && removed == *addAfter) addTiles(addPairs, addOnRemovedCells ? justRemoved : noCells());
        startMoreProps();
    }

    static std::vector<std::int32_t> noCells() { return {}; }
    void startMoreProps() {
        const auto due = [this](std::optional<std::int32_t> after) { return after && removed == *after; };
        bool redraw = false;
        if (std::find(mirrorAfter.begin(), mirrorAfter.end(), removed) != mirrorAfter.end()) {
            mirrorUntilUs_ = desktop_.clock + mirrorForUs;
            redraw = true;
        }
        if (due(fogAfter)) {
            fogUntilUs_ = desktop_.clock + fogForUs;
            redraw = true;
        }
        if (due(tintAfter)) {
            tintUntilUs_ = desktop_.clock + tintForUs;
            redraw = true;
        }
        if (redraw) redrawAll();
        if (due(bombAfter)) {
            bombDue_ = true;
            if (!bombSelected) bomb(0);
        }
    }
    // Removes a removable pair as the game's own doing: the one of this
    // tile when given (and a twin joins it), else the first in cell order.
    void bomb(std::int32_t tile) {
        const Board board = rulesBoard();
        std::optional<std::pair<std::int32_t, std::int32_t>> pair;
        if (tile != 0) {
            for (std::int32_t b = 1; b <= kCellCount && !pair; ++b) {
                if (b != tile && board.cell(b).typeId == board.cell(tile).typeId &&
                    canConnect(board, pointOf(tile), pointOf(b)))
                    pair = std::pair{tile, b};
            }
        }
        if (!pair) pair = removablePair();
        if (!pair) return;
        bombDue_ = false;
        ++bombed;
        remove(pair->first, pair->second);
    }
    static std::int32_t mirrorCell(std::int32_t cell) {
        const GridPoint p = pointOf(cell);
        return cellIndex(kBoardColumns + 1 - p.x, p.y);
    }

    // Every tile takes another picture, the same for all tiles of one
    // picture: the board stays clearable, and no cell shows what it showed.
    void shuffle() {
        if (shuffleMoves) return moveTiles();
        std::vector<std::int32_t> kinds;
        for (std::int32_t kind : layout_) {
            if (kind != 0 && std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        std::vector<std::int32_t> renamed = kinds;
        std::mt19937 random(shuffleSeed);
        do {
            std::shuffle(renamed.begin(), renamed.end(), random);
        } while (
            kinds.size() > 1 && std::mismatch(kinds.begin(), kinds.end(), renamed.begin()).first != kinds.end() &&
            std::any_of(kinds.begin(), kinds.end(), [&](std::int32_t k) {
                return renamed[static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), k) - kinds.begin())] == k;
            }));
        for (std::int32_t& kind : layout_) {
            if (kind != 0)
                kind = renamed[static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin())];
        }
        selected_.reset();
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            if (layout_[static_cast<std::size_t>(i - 1)] != 0) paint(i, layout_[static_cast<std::size_t>(i - 1)]);
        }
    }

    // The tiles moved among their cells, placed pair by pair on cells the
    // rules join with the rest still to place, so that the board stays
    // clearable; the same kinds as before.
    void moveTiles() {
        std::vector<std::int32_t> cells;
        std::vector<std::int32_t> kinds;
        for (std::int32_t i = 1; i <= kCellCount; ++i) {
            if (layout_[static_cast<std::size_t>(i - 1)] == 0) continue;
            cells.push_back(i);
            kinds.push_back(layout_[static_cast<std::size_t>(i - 1)]);
        }
        std::sort(kinds.begin(), kinds.end());
        std::mt19937 random(shuffleSeed);
        Board board;
        for (std::size_t k = 0; k + 1 < kinds.size(); k += 2) {
            std::vector<std::int32_t> open;
            for (std::int32_t cell : cells) {
                if (board.cell(cell).typeId == 0) open.push_back(cell);
            }
            std::int32_t a = open[0];
            std::int32_t b = open[1];
            for (int attempt = 0; attempt < 400; ++attempt) {
                const std::int32_t x = open[random() % open.size()];
                const std::int32_t y = open[random() % open.size()];
                if (x == y) continue;
                a = x;
                b = y;
                board.cell(a).typeId = board.cell(b).typeId = kinds[k];
                if (canConnect(board, pointOf(a), pointOf(b))) break;
                board.cell(a).typeId = board.cell(b).typeId = 0;
            }
            board.cell(a).typeId = board.cell(b).typeId = kinds[k];
        }
        for (std::int32_t cell : cells) layout_[static_cast<std::size_t>(cell - 1)] = board.cell(cell).typeId;
        selected_.reset();
        for (std::int32_t cell : cells) paint(cell, layout_[static_cast<std::size_t>(cell - 1)]);
    }

    void drawDueChanges() {
        if (redrawDueUs_ >= 0 && desktop_.clock >= redrawDueUs_) {
            redrawDueUs_ = -1;
            redrawAll();
        }
        const bool propDrawn = faceDownDrawn_ || dimDrawn_ || mirrorDrawn_ || fogDrawn_ || tintDrawn_;
        if (propDrawn && (faceDownDrawn_ != faceDown() || dimDrawn_ != dimmed() || mirrorDrawn_ != mirrored() ||
                          fogDrawn_ != fogged() || tintDrawn_ != tinted()))
            redrawAll();
        std::erase_if(fading_, [this](const Fading& f) {
            if (f.vanishAtUs > desktop_.clock) return false;
            for (std::int32_t cell : f.cells) paint(cell, layout_[static_cast<std::size_t>(cell - 1)]);
            return true;
        });
    }

    void paint(std::int32_t index, std::int32_t kind) {
        if (redrawDueUs_ >= 0) return;  // drawn with the rearranged board
        // Mirrored, the tile is drawn at the mirror cell with its pixels reversed.
        const GridPoint p = pointOf(mirrored() ? mirrorCell(index) : index);
        Bitmap& picture = desktop_.images[window_];
        paintCell(picture, p.x, p.y, faceDown() && kind != 0 ? kBack : kind);
        if (mirrored()) {
            for (std::int32_t py = 0; py < kAreaHeight; ++py) {
                for (std::int32_t px = 0; px < kAreaWidth / 2; ++px) {
                    const std::int32_t left = picture.getPixel(tileLeft(p.x) + px, tileTop(p.y) + py);
                    const std::int32_t right = picture.getPixel(tileLeft(p.x) + kAreaWidth - 1 - px, tileTop(p.y) + py);
                    picture.setPixel(tileLeft(p.x) + px, tileTop(p.y) + py, right);
                    picture.setPixel(tileLeft(p.x) + kAreaWidth - 1 - px, tileTop(p.y) + py, left);
                }
            }
        }
        // The fog darkens the left half of the board, up to the middle of column 10.
        const std::int32_t fogRight = tileLeft(10) + kAreaWidth / 2;
        for (std::int32_t py = 0; py < kAreaHeight; ++py) {
            for (std::int32_t px = 0; px < kAreaWidth; ++px) {
                const std::int32_t x = tileLeft(p.x) + px;
                const std::int32_t y = tileTop(p.y) + py;
                std::int32_t c = picture.getPixel(x, y);
                if (dimmed()) c = scaled(c, dimPercent);
                if (fogged() && x < fogRight) c = scaled(c, fogPercent);
                if (tinted()) c = washed(c, tintColour, tintPercent);
                if (drawSelection && selected_ == index && kind != 0) c = washed(c, 0xFFE040, 30);
                picture.setPixel(x, y, c);
            }
        }
    }
    static std::int32_t scaled(std::int32_t c, std::int32_t percent) {
        const auto channel = [&](std::int32_t shift) { return ((c >> shift) & 0xFF) * percent / 100; };
        return (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    static std::int32_t washed(std::int32_t c, std::int32_t colour, std::int32_t percent) {
        const auto channel = [&](std::int32_t shift) {
            const std::int32_t from = (c >> shift) & 0xFF;
            const std::int32_t to = (colour >> shift) & 0xFF;
            return from + (to - from) * percent / 100;
        };
        return (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    void redrawAll() {
        faceDownDrawn_ = faceDown();
        dimDrawn_ = dimmed();
        mirrorDrawn_ = mirrored();
        fogDrawn_ = fogged();
        tintDrawn_ = tinted();
        for (std::int32_t i = 1; i <= kCellCount; ++i) paint(i, layout_[static_cast<std::size_t>(i - 1)]);
    }

    FakeDesktop& desktop_;
    WindowHandle window_;
    WindowRect rect_;
    CellLayout layout_;
    std::optional<std::int32_t> selected_;
    std::vector<Fading> fading_;
    std::vector<Queued> queued_;
    std::int64_t frozenUntilUs_ = 0;
    std::int64_t faceDownUntilUs_ = 0;
    std::int64_t dimUntilUs_ = 0;
    bool faceDownDrawn_ = false;
    bool dimDrawn_ = false;
    std::int64_t mirrorUntilUs_ = 0;
    std::int64_t fogUntilUs_ = 0;
    std::int64_t tintUntilUs_ = 0;
    bool mirrorDrawn_ = false;
    bool fogDrawn_ = false;
    bool tintDrawn_ = false;
    bool bombDue_ = false;
    std::int64_t shuffleDueUs_ = -1;
    std::int64_t redrawDueUs_ = -1;
};

}  // namespace pelmora::testing
