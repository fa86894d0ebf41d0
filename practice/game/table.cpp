#include "game/table.h"

#include <algorithm>
#include <cmath>

#include "game/log_line.h"
#include "game/marks.h"
#include "game/mirror.h"
#include "game/new_pairs.h"

namespace practice {

namespace {

void addPairAreas(const FadingPair& pair, std::vector<Rect>& changed) {
    changed.push_back(cellArea(pair.a));
    changed.push_back(cellArea(pair.b));
    const auto path = pathAreas(pair.path);
    changed.insert(changed.end(), path.begin(), path.end());
}

// A lingering pair's frames are spread evenly over the delay: frame k shows
// from (k - 1) / frames of it on.
double frameStartMs(const FadingPair& pair, int delayMs, int frame) {
    // With startMs 1000, a delay of 300 and 3 frames, frame 2 starts at 1100 and frame 3 at 1200.
    return pair.startMs + (frame - 1) * static_cast<double>(delayMs) / pair.frames;
}

// Counts up from frame 1, so a late call lands on the right frame at once, and the result stops at
// frames however late now is.
int frameAt(const FadingPair& pair, int delayMs, double now) {
    int frame = 1;
    while (frame < pair.frames && now >= frameStartMs(pair, delayMs, frame + 1)) ++frame;
    return frame;
}

}  // namespace

Table::Table(Game game, const Disturbances& disturbances, RoundPlan plan, LogSink& log, const Clock& clock)
    : game_(game),
      disturbances_(disturbances),
      plan_(std::move(plan)),
      log_(log),
      clock_(clock),
      pairsThisRound_(game_.grid().tileCount() / 2),
      timedLooks_(disturbances_.more),
      lies_(disturbances_.lies, log, clock) {
    for (auto* numbers : {&disturbances_.freezeAfter, &disturbances_.faceDownAfter, &disturbances_.dimAfter,
                          &disturbances_.addAfter, &disturbances_.more.bombAfter})
        std::sort(numbers->begin(), numbers->end());
    markTiles(disturbances_.boardSeed);
    std::vector<Rect> shownWhole;  // the window draws its first picture whole
    lies_.open(scene(), disturbances_.boardSeed, shownWhole);
}

void Table::markTiles(std::uint64_t seed) {
    if (disturbances_.marks > 0) game_.setMarks(chooseMarks(game_.grid(), seed, disturbances_.marks));
}

std::vector<Rect> Table::click(Point windowPoint) {
    const double ms = clock_.elapsedMs();
    ++clicks_;
    lies_.clicked(ms);
    freezeDue_ = std::binary_search(disturbances_.freezeAfter.begin(), disturbances_.freezeAfter.end(), clicks_);
    if (clicks_ == disturbances_.dropClick) {
        log_.write(dropLine(ms, windowPoint));
        return {};
    }
    if (panel_) {
        log_.write(clickLine(ms, windowPoint, {std::nullopt, Outcome::Interlude}));
        return {};
    }
    lies_.beforeClick(game_, onBoard(windowPoint), removedPairs_, [this] { return scene(); });
    const auto selectedBefore = game_.selected();
    const ClickResult result = game_.click(onBoard(windowPoint));
    log_.write(clickLine(ms, windowPoint, result));
    std::vector<Rect> changed;
    if (game_.selected() != selectedBefore) {
        if (selectedBefore) changed.push_back(cellArea(*selectedBefore));
        if (game_.selected()) changed.push_back(cellArea(*game_.selected()));
    }
    if (result.outcome == Outcome::Remove) afterRemove(ms, result, changed);
    else if (bombWaits_ && game_.selected()) bomb(changed);
    return inWindow(std::move(changed));
}

Point Table::onBoard(Point windowPoint) const {
    const Point p = windowPoint - disturbances_.boardOffset;
    return timedLooks_.mirrored() ? mirroredPoint(p) : p;
}

// While mirrored an area of the board shows on the other side; both are
// redrawn, for what lies outside the mirror's band stays where it is.
std::vector<Rect> Table::inWindow(std::vector<Rect> changed) const {
    if (timedLooks_.mirrored())
        for (std::size_t i = 0, n = changed.size(); i < n; ++i) changed.push_back(mirroredRect(changed[i]));
    for (Rect& area : changed) area = moved(area, disturbances_.boardOffset);
    return changed;
}

bool Table::hoverShows(std::optional<Cell> cell) const { return cell && !panel_ && !game_.grid().isEmpty(*cell); }

std::vector<Rect> Table::hover(std::optional<Point> windowPoint) {
    if (!disturbances_.hover) return {};
    pointer_ = windowPoint;
    const auto cell = windowPoint ? cellAt(onBoard(*windowPoint)) : std::nullopt;
    if (cell == hovered_) return {};
    std::vector<Rect> changed;
    if (hoverShows(hovered_)) changed.push_back(cellArea(*hovered_));
    if (hoverShows(cell)) changed.push_back(cellArea(*cell));
    hovered_ = cell;
    return inWindow(std::move(changed));
}

bool Table::freezeIfDue(const std::function<void(int ms)>& sleep) {
    if (!freezeDue_) return false;
    // Cleared before sleeping, so a nested call made from sleep does not freeze again.
    freezeDue_ = false;
    log_.write(freezeLine(clock_.elapsedMs(), disturbances_.freezeMs));
    sleep(disturbances_.freezeMs);
    log_.write(thawLine(clock_.elapsedMs()));
    return true;
}

void Table::hoverAgain() {
    if (disturbances_.hover) hovered_ = pointer_ ? cellAt(onBoard(*pointer_)) : std::nullopt;
}

void Table::afterRemove(double ms, const ClickResult& result, std::vector<Rect>& changed) {
    ++removedPairs_;
    showGoing(ms, result, changed);
    if (result.cleared) {
        log_.write(clearedLine(clock_.elapsedMs()));
        if (boardDone()) endBoard(clock_.elapsedMs(), changed);
    } else {
        startDueProps(changed);
    }
}

void Table::showGoing(double ms, const ClickResult& result, std::vector<Rect>& changed) {
    FadingPair pair{result.path.front(), result.path.back(), result.removedType, result.path,
                    ms + disturbances_.removeDelayMs};
    pair.markedA = result.firstMarked;
    pair.markedB = result.secondMarked;
    pair.frames = disturbances_.vanishFrames;
    pair.startMs = ms;
    if (disturbances_.removeDelayMs > 0 && !faceUpAtMs_) {  // a face-down tile goes at once
        fading_.push_back(pair);
        addPairAreas(pair, changed);  // the path appears
    } else {
        changed.push_back(cellArea(pair.a));
        changed.push_back(cellArea(pair.b));
    }
}

// Drawn from the board's seed and the pairs removed so far, as the new
// pairs are. A pick of the selected tile's pair waits for the selection.
bool Table::bomb(std::vector<Rect>& changed) {
    bombWaits_ = false;
    const std::uint64_t seed =
        disturbances_.boardSeed ^ (0xD1B54A32D192ED03ull * static_cast<std::uint64_t>(removedPairs_));
    const auto selected = disturbances_.more.bombPick == BombPick::Selected ? game_.selected() : std::nullopt;
    auto path = chooseBombPair(game_.grid(), game_.edge(), selected, seed);
    if (!path) return false;
    const double now = clock_.elapsedMs();
    const auto selectedBefore = game_.selected();
    const ClickResult result = game_.removeByItself(std::move(*path));
    log_.write(bombLine(now, result.path.front(), result.path.back(), result.removedType));
    if (selectedBefore && !game_.selected()) changed.push_back(cellArea(*selectedBefore));
    showGoing(now, result, changed);
    if (!result.cleared) return false;
    log_.write(clearedLine(clock_.elapsedMs()));
    if (boardDone()) endBoard(clock_.elapsedMs(), changed);
    return true;
}

// After a shuffle, so that the new pairs stay removable.
void Table::startDueProps(std::vector<Rect>& changed) {
    const auto due = [&](const std::vector<int>& after) {
        return std::binary_search(after.begin(), after.end(), removedPairs_);
    };
    if (removedPairs_ == disturbances_.shuffleAfter) shuffle(changed);
    if (due(disturbances_.addAfter)) addPairs(changed);
    if (due(disturbances_.more.bombAfter)) {
        if (disturbances_.more.bombPick == BombPick::Selected) bombWaits_ = true;
        else if (bomb(changed)) return;  // nothing is left for the other props
    }
    if (due(disturbances_.faceDownAfter)) turnFaceDown(changed);
    if (due(disturbances_.dimAfter)) dim(changed);
    const auto looks = timedLooks_.startDue(removedPairs_, clock_.elapsedMs(), log_);
    changed.insert(changed.end(), looks.begin(), looks.end());
    hoverAgain();
    // Last: a lie is over the picture the props make.
    lies_.afterPair(removedPairs_, scene(), disturbances_.boardSeed, changed);
}

void Table::addPairs(std::vector<Rect>& changed) {
    // Drawn from the board's seed and the pairs removed so far: the same run
    // of clicks gets the same new pairs.
    const std::uint64_t seed =
        disturbances_.boardSeed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(removedPairs_));
    // The multiplier in the seed is odd, so two different removal counts on one board never give
    // the same seed.
    const auto pairs = chooseNewPairs(game_.grid(), disturbances_.addPairs, game_.edge(), seed);
    for (const NewPair& pair : pairs) {
        game_.addPair(pair.a, pair.b, pair.type);
        log_.write(addLine(clock_.elapsedMs(), pair.a, pair.b, pair.type));
        changed.push_back(cellArea(pair.a));
        changed.push_back(cellArea(pair.b));
    }
    // Adds the number of pairs really placed, so the panel's total matches the board.
    pairsThisRound_ += static_cast<int>(pairs.size());
}

// A removed pair still drawn is drawn empty at once: it would show a face.
void Table::turnFaceDown(std::vector<Rect>& changed) {
    const double now = clock_.elapsedMs();
    log_.write(faceDownLine(now));
    // Turning again while still face-down replaces the deadline: with 2000 ms, turns at 5000 and
    // 6500 show the faces at 8500, not 7000.
    faceUpAtMs_ = now + disturbances_.faceDownMs;
    // Has to come before the clear, which discards the paths these areas are worked out from.
    for (const FadingPair& pair : fading_) addPairAreas(pair, changed);
    fading_.clear();
    changed.push_back(kBoardArea);
}

void Table::dim(std::vector<Rect>& changed) {
    const double now = clock_.elapsedMs();
    log_.write(dimLine(now));
    undimAtMs_ = now + disturbances_.dimMs;
    changed.push_back(kBoardArea);
}

void Table::endProps(double now, bool all, std::vector<Rect>& changed) {
    lies_.end(now, all, changed);
    if (faceUpAtMs_ && (all || now >= *faceUpAtMs_)) {
        faceUpAtMs_.reset();
        log_.write(faceUpLine(now));
        changed.push_back(kBoardArea);
    }
    if (undimAtMs_ && (all || now >= *undimAtMs_)) {
        undimAtMs_.reset();
        log_.write(undimLine(now));
        changed.push_back(kBoardArea);
    }
    const auto looks = timedLooks_.end(now, all, log_);
    changed.insert(changed.end(), looks.begin(), looks.end());
    hoverAgain();
}

void Table::shuffle(std::vector<Rect>& changed) {
    const Grid before = game_.grid();
    const CellSet markedBefore = game_.marks();
    game_.rearrange(disturbances_.boardSeed);
    log_.write(shuffleLine(clock_.elapsedMs()));
    // A tile of the same type may have taken or left a mark.
    forEachCell([&](Cell c) {
        if (game_.grid().at(c) != before.at(c) || game_.marks().contains(c) != markedBefore.contains(c))
            changed.push_back(cellArea(c));
    });
}

std::vector<Rect> Table::handleDue() {
    const double now = clock_.elapsedMs();
    std::vector<Rect> changed;
    // Taken before the erase, so the board ends only in the call that drops its last pair.
    // boardDone stays true while the panel is up, and without this every later call would end the
    // board again and push the deal back.
    const bool wasFading = !fading_.empty();
    std::erase_if(fading_, [&](FadingPair& pair) {
        if (pair.vanishAtMs > now) {
            const int frame = frameAt(pair, disturbances_.removeDelayMs, now);
            if (frame != pair.frame) {
                pair.frame = frame;
                changed.push_back(cellArea(pair.a));  // the path over them is drawn again with them
                changed.push_back(cellArea(pair.b));
            }
            return false;
        }
        addPairAreas(pair, changed);
        return true;
    });
    endProps(now, false, changed);
    if (wasFading && boardDone()) {
        endBoard(now, changed);  // the panel comes once the last pair has gone
    } else if (panel_) {
        countDown(now, changed);
    }
    return inWindow(std::move(changed));
}

std::optional<double> Table::nextDueMs() const {
    std::optional<double> due;
    for (const FadingPair& pair : fading_) {
        // The next frame's start, or the end.
        const double next = pair.frame < pair.frames ? frameStartMs(pair, disturbances_.removeDelayMs, pair.frame + 1)
                                                     : pair.vanishAtMs;
        due = std::min(due.value_or(next), next);
    }
    if (panel_) {
        // When the countdown shows one second less; at the last, the deal.
        const double tick = dealAtMs_ - (panel_->secondsLeft - 1) * 1000.0;
        due = std::min(due.value_or(tick), tick);
    }
    for (const auto& end : {faceUpAtMs_, undimAtMs_, timedLooks_.nextDueMs(), lies_.nextDueMs()})
        if (end) due = std::min(due.value_or(*end), *end);
    return due;
}

// A prop belongs to its board: it ends with it, before the panel or the
// next board shows.
void Table::endBoard(double now, std::vector<Rect>& changed) {
    endProps(now, true, changed);
    bombWaits_ = false;
    if (round_ >= plan_.rounds) return;  // the last round: the run is over
    if (plan_.interludeMs == 0) {
        dealNext(changed);
        return;
    }
    dealAtMs_ = now + plan_.interludeMs;
    panel_ = Panel{round_, plan_.rounds, pairsThisRound_, secondsUntilDeal(now)};
    changed.push_back(kPanelArea);
}

void Table::countDown(double now, std::vector<Rect>& changed) {
    if (now >= dealAtMs_) {
        dealNext(changed);
        return;
    }
    const int seconds = secondsUntilDeal(now);
    if (seconds == panel_->secondsLeft) return;
    panel_->secondsLeft = seconds;
    changed.push_back(kPanelArea);
}

// Rounds up, so 2500 ms left shows 3 and 2000 shows 2; a running countdown never shows 0, because
// countDown deals first.
int Table::secondsUntilDeal(double now) const { return static_cast<int>(std::ceil((dealAtMs_ - now) / 1000.0)); }

void Table::dealNext(std::vector<Rect>& changed) {
    // The round number goes up first, so the first call asks for round 2. A plan of several rounds
    // must supply deal, as calling an empty std::function throws.
    const Board board = plan_.deal(++round_);
    game_.startOver(board.grid);
    // Later shuffles and added pairs on this board draw from its own seed.
    disturbances_.boardSeed = board.seed;
    // Has to follow startOver, because the marks are chosen from the game's current grid.
    markTiles(board.seed);
    pairsThisRound_ = board.pairs;
    panel_.reset();
    log_.write(dealLine(clock_.elapsedMs(), board.pairs, board.types, board.source));
    changed.push_back(kPanelArea);  // it covers every cell: the new board shows whole
}

}  // namespace practice
