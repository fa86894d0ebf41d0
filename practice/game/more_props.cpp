#include "game/more_props.h"

#include <algorithm>

#include "game/log_line.h"
#include "game/mirror.h"
#include "game/render.h"

namespace practice {

TimedLooks::TimedLooks(const MoreProps& plan)
    : props_{Timed{plan.mirrorAfter, plan.mirrorMs, "mirror", "unmirror", kMirrorArea},
             Timed{plan.fogAfter, plan.fogMs, "fog", "unfog", fogArea(plan.fogPart)},
             Timed{plan.tintAfter, plan.tintMs, "tint", "untint", kBoardArea}},
      looks_{false, plan.fogPercent, plan.fogPart, plan.tintPercent, plan.tintColour} {
    for (Timed& prop : props_) std::sort(prop.after.begin(), prop.after.end());
}

std::vector<Rect> TimedLooks::startDue(int removedPairs, double now, LogSink& log) {
    std::vector<Rect> changed;
    for (Timed& prop : props_) {
        if (!std::binary_search(prop.after.begin(), prop.after.end(), removedPairs)) continue;
        log.write(eventLine(now, prop.startWord));
        prop.endsAtMs = now + prop.ms;
        changed.push_back(prop.area);
    }
    return changed;
}

std::vector<Rect> TimedLooks::end(double now, bool all, LogSink& log) {
    std::vector<Rect> changed;
    for (Timed& prop : props_) {
        if (!prop.endsAtMs || (!all && now < *prop.endsAtMs)) continue;
        prop.endsAtMs.reset();
        log.write(eventLine(now, prop.endWord));
        changed.push_back(prop.area);
    }
    return changed;
}

std::optional<double> TimedLooks::nextDueMs() const {
    std::optional<double> due;
    for (const Timed& prop : props_)
        if (prop.endsAtMs) due = std::min(due.value_or(*prop.endsAtMs), *prop.endsAtMs);
    return due;
}

PropLooks TimedLooks::looks() const {
    PropLooks now = looks_;
    now.mirrored = mirrored();
    if (!props_[kFog].endsAtMs) now.fogPercent = 100;
    if (!props_[kTint].endsAtMs) now.tintPercent = 0;
    return now;
}

}  // namespace practice
