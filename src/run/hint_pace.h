#pragma once

#include <cstdint>

#include "platform/desktop.h"

namespace pelmora {

// How often hint mode looks at the game. A look (a capture and an analysis)
// is what costs; the board changes only when the player acts, and the
// player moves the pointer or presses a button to act. So every tick looks
// for a while after anything happened (the board changed, the pointer moved,
// a button went down), and while all stays still a look now and then is
// enough to follow a game that moves or closes.
class HintPace {
public:
    // After the last news, every tick looks for this long.
    static constexpr std::int64_t kBusyForUs = 1'500'000;
    // While all is still, a look this often.
    static constexpr std::int64_t kStillLookGapUs = 500'000;

    void begin(std::int64_t nowUs) {
        *this = HintPace{};
        busyUntilUs_ = nowUs + kBusyForUs;
    }

    // Whether this tick looks, given the pointer as it is now.
    bool lookNow(std::int64_t nowUs, const PointerState& pointer) {
        const bool moved = pointer.x != pointer_.x || pointer.y != pointer_.y;
        if (pointer.pressed || moved) busyUntilUs_ = nowUs + kBusyForUs;
        pointer_ = pointer;
        return nowUs < busyUntilUs_ || lastLookUs_ < 0 || nowUs - lastLookUs_ >= kStillLookGapUs;
    }

    // A look was taken; changed: it showed the board other than the last one.
    void looked(std::int64_t nowUs, bool changed) {
        lastLookUs_ = nowUs;
        if (changed) busyUntilUs_ = nowUs + kBusyForUs;
    }

private:
    PointerState pointer_;
    std::int64_t busyUntilUs_ = 0;
    std::int64_t lastLookUs_ = -1;
};

}  // namespace pelmora
