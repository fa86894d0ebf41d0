#pragma once

#include <vector>

#include "board/picture_likeness.h"

namespace tile_likeness {

// Nanoseconds one PictureReader::read takes over the given pictures, in
// several timed runs of many reads (the thread's processor time): the median
// run and the fastest, which a busy machine stretches least.
struct ReadCost {
    double medianNs = 0;
    double fastestNs = 0;
};
ReadCost readCost(const pelmora::PictureReader& reader, const std::vector<pelmora::TileBytes>& pictures);

}  // namespace tile_likeness
