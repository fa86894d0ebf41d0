#pragma once

#include <ostream>

#include "inspection.h"

namespace pelmora::inspect {

// For people: the grid of typeIds, each removed pair, the tiles left.
void writeText(std::ostream& out, const Inspection& inspection);

// For programs, on one line:
// {"offset": [dx, dy], "board": [[19 ints] x 11, top row first], "pairs": [{"a": [x, y], "b": [x, y],
//  "clickA": [X, Y], "clickB": [X, Y]}, ...], "remaining": N}
void writeJson(std::ostream& out, const Inspection& inspection);

}  // namespace pelmora::inspect
