#include "game/table.h"

#include <algorithm>

#include "game/log_line.h"

namespace practice {

namespace {

void addPairAreas(const FadingPair& pair, std::vector<Rect>& changed) {
    changed.push_back(cellArea(pair.a));
    changed.push_back(cellArea(pair.b));
    const auto path = pathAreas(pair.path);
    changed.insert(changed.end(), path.begin(), path.end());
}

}  // namespace

std::vector<Rect> Table::click(Point windowPoint) {
    const double ms = clock_.elapsedMs();
    if (++clicks_ == disturbances_.dropClick) {
        log_.write(dropLine(ms, windowPoint));
        return {};
    }
    const auto selectedBefore = game_.selected();
    const ClickResult result = game_.click(windowPoint);
    log_.write(clickLine(ms, windowPoint, result));
    std::vector<Rect> changed;
    if (game_.selected() != selectedBefore) {
        if (selectedBefore) changed.push_back(cellArea(*selectedBefore));
        if (game_.selected()) changed.push_back(cellArea(*game_.selected()));
    }
    if (result.outcome == Outcome::Remove) afterRemove(ms, result, changed);
    return changed;
}

void Table::afterRemove(double ms, const ClickResult& result, std::vector<Rect>& changed) {
    ++removedPairs_;
    const FadingPair pair{result.path.front(), result.path.back(), result.removedType, result.path, ms + disturbances_.removeDelayMs};
    if (disturbances_.removeDelayMs > 0) {
        fading_.push_back(pair);
        addPairAreas(pair, changed);  // the path appears
    } else {
        changed.push_back(cellArea(pair.a));
        changed.push_back(cellArea(pair.b));
    }
    if (result.cleared) {
        log_.write(clearedLine(clock_.elapsedMs()));
    } else if (removedPairs_ == disturbances_.shuffleAfter) {
        shuffle(changed);
    }
}

void Table::shuffle(std::vector<Rect>& changed) {
    const Grid before = game_.grid();
    game_.rearrange(disturbances_.shuffleSeed);
    log_.write(shuffleLine(clock_.elapsedMs()));
    forEachCell([&](Cell c) {
        if (game_.grid().at(c) != before.at(c)) changed.push_back(cellArea(c));
    });
}

std::vector<Rect> Table::vanishDue() {
    const double now = clock_.elapsedMs();
    std::vector<Rect> changed;
    std::erase_if(fading_, [&](const FadingPair& pair) {
        if (pair.vanishAtMs > now) return false;
        addPairAreas(pair, changed);
        return true;
    });
    return changed;
}

std::optional<double> Table::nextVanishMs() const {
    if (fading_.empty()) return std::nullopt;
    return std::min_element(fading_.begin(), fading_.end(), [](const auto& a, const auto& b) { return a.vanishAtMs < b.vanishAtMs; })
        ->vanishAtMs;
}

}  // namespace practice
