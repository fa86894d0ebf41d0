#pragma once

#include <algorithm>
#include <cstdint>

namespace pelmora {

// How long the game takes to answer Pelmora's clicks on the screen, learnt
// from its own pairs: when a pair's cells first change, and when they are
// finally empty. A pair still untouched long after the slowest answer seen
// so far was lost on its way (a click the game did not take); a pair that is
// being drawn away is not.
class ReactionTiming {
public:
    // A game answers a click within this, unless it has been seen slower.
    // Taking a slow answer for a lost click costs a click or two and is
    // learnt from; waiting long for a lost one lets the game and the model
    // drift apart pair after pair.
    static constexpr std::int64_t kFloorUs = 15'000;
    // A game that answers none of the clicks is taken to have lost them after this.
    static constexpr std::int64_t kNoAnswerFloorUs = 600'000;
    // The longest a pair may take to be drawn away before it is forgotten.
    static constexpr std::int64_t kRemovalFloorUs = 3'000'000;

    // A pair was seen untouched at this age and changed later.
    void noteAnswered(std::int64_t untouchedAgeUs) { slowestAnswerUs_ = std::max(slowestAnswerUs_, untouchedAgeUs); }
    // A pair taken for lost was seen empty after all, this long after its clicks.
    void noteLateAnswer(std::int64_t ageUs) { slowestAnswerUs_ = std::max(slowestAnswerUs_, ageUs); }
    // A pair was first seen wholly empty at this age.
    void noteRemoved(std::int64_t ageUs) { slowestRemovalUs_ = std::max(slowestRemovalUs_, ageUs); }

    // A pair still untouched at this age, when the game has answered a later
    // one, is taken for lost.
    std::int64_t lostAfterUs() const { return std::max(kFloorUs, 2 * slowestAnswerUs_ + 5'000); }
    // A pair still untouched at this age is taken for lost even when the
    // game has answered nothing since.
    std::int64_t noAnswerUs() const { return std::max(kNoAnswerFloorUs, 4 * slowestAnswerUs_); }
    // A pair that changed but is still drawn at this age is forgotten.
    std::int64_t forgetAfterUs() const { return std::max(kRemovalFloorUs, 3 * slowestRemovalUs_); }

private:
    std::int64_t slowestAnswerUs_ = 0;
    std::int64_t slowestRemovalUs_ = 0;
};

}  // namespace pelmora
