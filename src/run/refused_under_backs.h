#pragma once

#include <cstdint>

#include "run/pauses.h"
#include "run/prop_looks.h"

namespace pelmora {

// Pairs refused while every tile shows its back: the game answers (it takes
// each click and moves its selection) but not as the run's memory of the
// tiles beneath says it should, so that memory is wrong (the tiles were
// moved under the backs, a reshuffle at the moment they turned). Playing on
// from it only brings more refusals, and the refusals are no sign of a game
// that stopped answering: the run waits for the faces, without a stop, and
// the look that shows them is taken as the board read afresh.
class RefusedUnderBacks {
public:
    // A look taken in, with the prop it was read through and how many of
    // the run's pairs it found refused (lost). Play, or look again shortly
    // while the tiles are down and memory is doubted.
    PauseVerdict judge(Prop prop, std::int32_t lostPairs, std::int64_t nowUs);
    // Memory is doubted: the run waits for the faces.
    bool doubted() const { return doubted_; }

private:
    bool doubted_ = false;
};

}  // namespace pelmora
