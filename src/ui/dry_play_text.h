#pragma once

#include <ostream>

#include "solver/dry_play.h"

namespace pelmora {

// For people: the grid of typeIds, each removed pair with its clicks, the
// tiles left. pelmora-inspect prints it, and the board report holds it, so
// the two can be compared line for line.
void writeDryPlayText(std::ostream& out, const DryPlay& play);

}  // namespace pelmora
