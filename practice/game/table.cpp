#include "game/table.h"

#include <algorithm>

#include "game/log_line.h"

namespace practice {

bool Table::click(Point windowPoint) {
    const double ms = clock_.elapsedMs();
    if (++clicks_ == disturbances_.dropClick) {
        log_.write(dropLine(ms, windowPoint));
        return false;
    }
    const auto selectedBefore = game_.selected();
    const ClickResult result = game_.click(windowPoint);
    log_.write(clickLine(ms, windowPoint, result));
    if (result.outcome == Outcome::Remove) afterRemove(ms, result);
    return result.outcome == Outcome::Remove || game_.selected() != selectedBefore;
}

void Table::afterRemove(double ms, const ClickResult& result) {
    ++removedPairs_;
    if (disturbances_.removeDelayMs > 0)
        fading_.push_back({result.path.front(), result.path.back(), result.removedType, result.path, ms + disturbances_.removeDelayMs});
    if (result.cleared) {
        log_.write(clearedLine(clock_.elapsedMs()));
    } else if (removedPairs_ == disturbances_.shuffleAfter) {
        game_.rearrange(disturbances_.shuffleSeed);
        log_.write(shuffleLine(clock_.elapsedMs()));
    }
}

bool Table::vanishDue() {
    const double now = clock_.elapsedMs();
    return std::erase_if(fading_, [&](const FadingPair& pair) { return pair.vanishAtMs <= now; }) > 0;
}

std::optional<double> Table::nextVanishMs() const {
    if (fading_.empty()) return std::nullopt;
    return std::min_element(fading_.begin(), fading_.end(), [](const auto& a, const auto& b) { return a.vanishAtMs < b.vanishAtMs; })
        ->vanishAtMs;
}

}  // namespace practice
