#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/bomb.h"
#include "game/log_sink.h"
#include "game/wash.h"

namespace practice {

// The contest's other props, each right after one of these removed pairs of
// the run (from 1), counted as the face-down, dim and new pairs are: the
// board drawn mirrored for mirrorMs, a pair removed by the game itself, half
// the board darkened to fogPercent for fogMs, a wash of tintColour over the
// board for tintMs.
struct MoreProps {
    std::vector<int> mirrorAfter;
    int mirrorMs = 2000;
    std::vector<int> bombAfter;
    BombPick bombPick = BombPick::Any;
    std::vector<int> fogAfter;
    int fogMs = 2000;
    int fogPercent = 30;
    FogPart fogPart = FogPart::Left;
    std::vector<int> tintAfter;
    int tintMs = 2000;
    int tintPercent = 40;
    Colour tintColour = 0x00FF0000;
};

// What the mirror, the fog and the wash change in the picture.
struct PropLooks {
    bool mirrored = false;
    int fogPercent = 100;  // 100: no fog
    FogPart fogPart = FogPart::Left;
    int tintPercent = 0;  // 0: no wash
    Colour tintColour = 0;
};

// The props that last a while and change only the picture: each starts
// right after its pair (logging its word), starts its time again when it
// comes while it lasts, and ends when its time is up or its board is done
// (logging its end word).
class TimedLooks {
public:
    explicit TimedLooks(const MoreProps& plan);

    // The areas each returns are in board coordinates, before the mirror.
    std::vector<Rect> startDue(int removedPairs, double now, LogSink& log);
    std::vector<Rect> end(double now, bool all, LogSink& log);
    std::optional<double> nextDueMs() const;
    PropLooks looks() const;
    bool mirrored() const { return props_[kMirror].endsAtMs.has_value(); }

private:
    static constexpr std::size_t kMirror = 0, kFog = 1, kTint = 2;
    struct Timed {
        std::vector<int> after;
        int ms = 0;
        const char* startWord;
        const char* endWord;
        Rect area;  // what it changes
        std::optional<double> endsAtMs{};
    };

    std::array<Timed, 3> props_;
    PropLooks looks_;  // the percents and colour while they last
};

}  // namespace practice
