/*
 * Counts the cells whose type is not 0, the tiles.
 */
#include "game/grid.h"

#include <algorithm>

namespace practice {

int Grid::tileCount() const {
    return static_cast<int>(std::count_if(types_.begin(), types_.end(), [](int t) { return t != 0; }));
}

}  // namespace practice
