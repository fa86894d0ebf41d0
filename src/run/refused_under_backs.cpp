#include "run/refused_under_backs.h"

namespace pelmora {

namespace {

// While the tiles are down and memory is doubted, the game is looked at
// this often for the faces.
constexpr std::int64_t kLookForFacesUs = 30'000;

}  // namespace

PauseVerdict RefusedUnderBacks::judge(Prop prop, std::int32_t lostPairs, std::int64_t nowUs) {
    if (prop != Prop::FaceDown) {
        // The faces are back: this look showed the board as it is.
        doubted_ = false;
        return PauseVerdict::play();
    }
    if (lostPairs > 0) doubted_ = true;
    return doubted_ ? PauseVerdict::lookAgainAt(nowUs + kLookForFacesUs) : PauseVerdict::play();
}

}  // namespace pelmora
