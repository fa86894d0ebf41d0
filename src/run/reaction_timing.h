#pragma once

#include <algorithm>
#include <cstdint>

namespace pelmora {

// How long the game takes to answer Pelmora's clicks on the screen, learnt
// from its own pairs: when a pair's cells first change, and when they are
// finally empty. A game takes its clicks in the order they come, so a pair
// still untouched once a later one was answered was lost on its way; a game
// that answers nothing at all is taken to be busy for a while, for longer
// the slower it has been seen to answer.
class ReactionTiming {
public:
    // Younger than this, a pair is not taken for lost even when a later one
    // was answered: the two may have been drawn in one go.
    static constexpr std::int64_t kLostInOrderUs = 15'000;
    // A pair that nothing after it has answered is taken for lost after this,
    // or four times the slowest answer seen, whichever is longer.
    static constexpr std::int64_t kNoAnswerFloorUs = 600'000;
    // The longest a pair may take to be drawn away before it is forgotten.
    static constexpr std::int64_t kRemovalFloorUs = 3'000'000;
    static constexpr std::int64_t kDrawingFloorUs = 1'500'000;
    static constexpr std::int64_t kFrozenFloorUs = 5'000'000;

    // A pair was seen untouched at this age and changed later.
    void noteAnswered(std::int64_t untouchedAgeUs) { slowestAnswerUs_ = std::max(slowestAnswerUs_, untouchedAgeUs); }
    // A pair taken for lost was seen empty after all, this long after its clicks.
    void noteLateAnswer(std::int64_t ageUs) { slowestAnswerUs_ = std::max(slowestAnswerUs_, ageUs); }
    // A pair was first seen wholly empty at this age.
    void noteRemoved(std::int64_t ageUs) { slowestRemovalUs_ = std::max(slowestRemovalUs_, ageUs); }

    // A pair still untouched at this age is taken for lost even when the
    // game has answered nothing since.
    std::int64_t noAnswerUs() const { return std::max(kNoAnswerFloorUs, 4 * slowestAnswerUs_); }
    // A pair that changed but is still drawn at this age is forgotten.
    std::int64_t forgetAfterUs() const { return std::max(kRemovalFloorUs, 3 * slowestRemovalUs_); }
    // A tile drawn over for this long is no pair on its way out (those go
    // within a removal's time): a badge, a selection, the pointer's light.
    std::int64_t drawingOutlastsRemovalUs() const { return std::max(kDrawingFloorUs, 3 * slowestRemovalUs_ / 2); }
    // A game frozen this long, with pairs waiting on it, is taken for gone.
    std::int64_t frozenTooLongUs() const { return std::max(kFrozenFloorUs, 2 * slowestRemovalUs_); }

private:
    std::int64_t slowestAnswerUs_ = 0;
    std::int64_t slowestRemovalUs_ = 0;
};

}  // namespace pelmora
