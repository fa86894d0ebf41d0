#include "game/lies.h"

#include <algorithm>
#include <string>

#include "game/log_line.h"
#include "game/random.h"

namespace practice {

namespace {

// Beyond the window whichever way the board is moved: a blank or stale
// picture may differ from the board's anywhere, paths round the board too.
constexpr Rect kWholeWindow{-kWindowWidth, -kWindowHeight, 3 * kWindowWidth, 3 * kWindowHeight};

constexpr std::array<Lie, 4> kLies{Lie::Blank, Lie::Hide, Lie::Ghost, Lie::Stale};
constexpr std::array<const char*, 4> kStartWords{"blank", "hide", "ghost", "stale"};
constexpr std::array<const char*, 4> kEndWords{"unblank", "unhide", "unghost", "unstale"};

// Each lie's cells come from a generator of their own, started at the
// board's seed and the pair the lie comes after.
std::uint64_t lieSeed(std::uint64_t boardSeed, Lie lie, int pairs) {
    return boardSeed ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(pairs + 1)) ^
           (0x8CB92BA72F3D8DD7ull * (static_cast<std::uint64_t>(lie) + 1));
}

// count of the cells, picked at random, in the order picked (all of them
// when there are fewer).
std::vector<Cell> pick(std::vector<Cell> cells, int count, Random& random) {
    const auto size = static_cast<int>(cells.size());
    const int picked = std::min(count, size);
    for (int i = 0; i < picked; ++i)
        std::swap(cells[static_cast<std::size_t>(i)], cells[static_cast<std::size_t>(i + random.below(size - i))]);
    cells.resize(static_cast<std::size_t>(picked));
    return cells;
}

std::vector<Cell> tilesOf(const Grid& grid) {
    std::vector<Cell> tiles;
    forEachCell([&](Cell c) {
        if (!grid.isEmpty(c)) tiles.push_back(c);
    });
    return tiles;
}

// Cells the picture shows empty: no tile, and no removed pair still drawn.
std::vector<Cell> emptyCellsOf(const Scene& scene) {
    std::vector<Cell> cells;
    forEachCell([&](Cell c) {
        const bool lingering = std::any_of(scene.fading.begin(), scene.fading.end(),
                                           [&](const FadingPair& pair) { return pair.a == c || pair.b == c; });
        if (scene.grid.isEmpty(c) && !lingering) cells.push_back(c);
    });
    return cells;
}

// Appended piece by piece: GCC 12 warns falsely about " " + std::to_string.
void addNumber(std::string& words, int number) {
    words += ' ';
    words += std::to_string(number);
}

bool named(const std::vector<int>& after, int pairs) {
    return std::find(after.begin(), after.end(), pairs) != after.end();
}

}  // namespace

Lies::Lies(const LieOptions& options, LogSink& log, const Clock& clock) : options_(options), log_(log), clock_(clock) {}

const std::vector<int>& Lies::namedAfter(Lie lie) const {
    switch (lie) {
        case Lie::Blank: return options_.blankAfter;
        case Lie::Hide: return options_.hideAfter;
        case Lie::Ghost: return options_.ghostAfter;
        case Lie::Stale: break;
    }
    return options_.staleAfter;
}

int Lies::lastingMs(Lie lie) const {
    switch (lie) {
        case Lie::Blank: return options_.blankMs;
        case Lie::Hide: return options_.hideMs;
        case Lie::Ghost: return options_.ghostMs;
        case Lie::Stale: break;
    }
    return options_.staleMs;
}

void Lies::open(const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed) {
    for (Lie lie : kLies)
        if (named(namedAfter(lie), 0)) start(lie, 0, shown, boardSeed, changed);
}

void Lies::clicked(double now) {
    if (clickedOnce_) return;
    clickedOnce_ = true;
    for (Lie lie : kLies) {
        auto& running = running_[index(lie)];
        if (running && !running->endsAtMs) running->endsAtMs = now + lastingMs(lie);
    }
}

// A selection starts at a select or a refused pair; only a pair that may
// be the one a stale picture comes after costs a picture.
void Lies::beforeClick(const Game& game, Point boardPoint, int removedPairs, const std::function<Scene()>& shown) {
    if (!named(options_.staleAfter, removedPairs + 1)) return;
    Game probe = game;
    const Outcome outcome = probe.click(boardPoint).outcome;
    if (outcome == Outcome::Select || outcome == Outcome::Reject) beforePair_ = renderWindow(shown());
}

void Lies::afterPair(int removedPairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed) {
    for (Lie lie : kLies)
        if (named(namedAfter(lie), removedPairs)) start(lie, removedPairs, shown, boardSeed, changed);
    beforePair_.reset();
}

// A lie told again while it lasts starts its time again; hidden tiles and
// ghosts are picked afresh, a stale picture stays the one it was.
void Lies::start(Lie lie, int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed) {
    const double now = clock_.elapsedMs();
    auto& running = running_[index(lie)];
    running = Running{};
    if (pairs > 0 || clickedOnce_) running->endsAtMs = now + lastingMs(lie);
    switch (lie) {
        case Lie::Blank:
            look_.blank = true;
            changed.push_back(kWholeWindow);
            log_.write(eventLine(now, kStartWords[index(lie)]));
            break;
        case Lie::Hide: hide(pairs, shown, boardSeed, changed); break;
        case Lie::Ghost: ghost(pairs, shown, boardSeed, changed); break;
        case Lie::Stale:
            if (!look_.stale) {
                *stale_ = beforePair_ ? *beforePair_ : renderWindow(shown);
                look_.stale = stale_.get();
                changed.push_back(kWholeWindow);
            }
            log_.write(eventLine(now, kStartWords[index(lie)]));
            break;
    }
}

void Lies::hide(int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed) {
    forEachCell([&](Cell c) {
        if (look_.hidden.contains(c)) changed.push_back(cellArea(c));
    });
    look_.hidden = {};
    Random random(lieSeed(boardSeed, Lie::Hide, pairs));
    std::string words = kStartWords[index(Lie::Hide)];
    for (Cell c : pick(tilesOf(shown.grid), options_.hideTiles, random)) {
        look_.hidden.insert(c);
        changed.push_back(cellArea(c));
        addNumber(words, c.x);
        addNumber(words, c.y);
    }
    log_.write(eventLine(clock_.elapsedMs(), words));
}

// Each ghost's type is that of a tile in play, picked by picking a tile, so
// the types the board holds most show most.
void Lies::ghost(int pairs, const Scene& shown, std::uint64_t boardSeed, std::vector<Rect>& changed) {
    forEachCell([&](Cell c) {
        if (look_.ghosts.at(c) != 0) changed.push_back(cellArea(c));
    });
    look_.ghosts = {};
    Random random(lieSeed(boardSeed, Lie::Ghost, pairs));
    std::string words = kStartWords[index(Lie::Ghost)];
    const std::vector<Cell> tiles = tilesOf(shown.grid);
    if (!tiles.empty()) {
        for (Cell c : pick(emptyCellsOf(shown), options_.ghostTiles, random)) {
            const int type =
                shown.grid.at(tiles[static_cast<std::size_t>(random.below(static_cast<int>(tiles.size())))]);
            look_.ghosts.set(c, type);
            changed.push_back(cellArea(c));
            addNumber(words, c.x);
            addNumber(words, c.y);
            addNumber(words, type);
        }
    }
    log_.write(eventLine(clock_.elapsedMs(), words));
}

void Lies::end(double now, bool all, std::vector<Rect>& changed) {
    for (Lie lie : kLies) {
        const auto& running = running_[index(lie)];
        if (running && (all || (running->endsAtMs && now >= *running->endsAtMs))) stop(lie, now, changed);
    }
}

void Lies::stop(Lie lie, double now, std::vector<Rect>& changed) {
    running_[index(lie)].reset();
    switch (lie) {
        case Lie::Blank: look_.blank = false; break;
        case Lie::Hide:
            forEachCell([&](Cell c) {
                if (look_.hidden.contains(c)) changed.push_back(cellArea(c));
            });
            look_.hidden = {};
            break;
        case Lie::Ghost:
            forEachCell([&](Cell c) {
                if (look_.ghosts.at(c) != 0) changed.push_back(cellArea(c));
            });
            look_.ghosts = {};
            break;
        case Lie::Stale: look_.stale = nullptr; break;
    }
    if (lie == Lie::Blank || lie == Lie::Stale) changed.push_back(kWholeWindow);
    log_.write(eventLine(now, kEndWords[index(lie)]));
}

std::optional<double> Lies::nextDueMs() const {
    std::optional<double> due;
    for (const auto& running : running_)
        if (running && running->endsAtMs) due = std::min(due.value_or(*running->endsAtMs), *running->endsAtMs);
    return due;
}

}  // namespace practice
