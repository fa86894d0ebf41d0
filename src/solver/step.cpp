// Placeholder: replaced by the real solver step.
#include "solver/step.h"

namespace pelmora {

void solveStep(Board&, const WindowRect&, Desktop&, Controls&) {}
bool collectPartners(const Board&, std::int32_t, std::int32_t, PointList&) { return false; }
void clickPair(GridPoint, GridPoint, const WindowRect&, Desktop&) {}

}  // namespace pelmora
