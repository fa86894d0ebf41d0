#pragma once

#include <algorithm>
#include <cstdint>

namespace pelmora {

// How often hint mode looks at the game. A look (a capture and an analysis)
// is what costs; the board changes only when the player acts, and the
// player moves the mouse or presses a button to act. So every tick looks
// for a while after anything happened (the board changed, the player's
// input), and while all stays still a look now and then is enough to follow
// a game that moves or closes. A picture that is no board (a results
// panel, a picture mid-change) or a window over the board (a menu) is still
// in the same way: only turning from one of these into another is news.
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

    // Whether this tick looks, given when the player last moved the mouse
    // or pressed anything.
    bool lookNow(std::int64_t nowUs, std::int64_t lastInputUs) {
        if (lastInputUs != lastInputUs_) busyUntilUs_ = std::max(busyUntilUs_, lastInputUs + kBusyForUs);
        lastInputUs_ = lastInputUs;
        return nowUs < busyUntilUs_ || lastLookUs_ < 0 || nowUs - lastLookUs_ >= kStillLookGapUs;
    }

    // What a look saw.
    enum class Sight { Board, NoBoard, Covered };

    // A look was taken; boardChanged: it showed the board other than the
    // last one.
    void looked(std::int64_t nowUs, Sight sight, bool boardChanged) {
        lastLookUs_ = nowUs;
        if (boardChanged || sight != lastSight_) busyUntilUs_ = nowUs + kBusyForUs;
        lastSight_ = sight;
    }

private:
    Sight lastSight_ = Sight::Board;
    std::int64_t lastInputUs_ = -1;
    std::int64_t busyUntilUs_ = 0;
    std::int64_t lastLookUs_ = -1;
};

}  // namespace pelmora
