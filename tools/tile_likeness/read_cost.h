#pragma once

#include <vector>

#include "board/picture_likeness.h"

namespace tile_likeness {

// Nanoseconds one PictureReader::read takes, the median of several timed
// runs over the given pictures (the thread's processor time, many reads a
// run).
double nanosecondsPerRead(const pelmora::PictureReader& reader, const std::vector<pelmora::TileBytes>& pictures);

}  // namespace tile_likeness
