#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/tile_bytes.h"

namespace pelmora {

// A change of brightness over the whole board (a contest prop that darkens
// it, a half-transparent layer drawn over it): each colour channel of each
// pixel turned by one straight line, new = gain * old + shift, the same for
// every tile. A darkened board is still the board: each picture is one the
// run knows, put through the change.
class BrightnessChange {
public:
    // The change that turns the known pictures into the shown ones, each
    // pair (known, shown) one tile; fitted on every pair alone, and the
    // middle fit of each channel kept, so that a few tiles drawn over or
    // moved do not bend it. None when fewer than three pairs can be fitted.
    static std::optional<BrightnessChange> fit(const std::vector<std::pair<const TileBytes*, const TileBytes*>>& pairs);

    // Whether the change leaves pictures as they were (no prop).
    bool none() const;
    // Whether `shown` is `known` put through the change, up to rounding and
    // a few pixels.
    bool turns(const TileBytes& known, const TileBytes& shown) const;
    // Whether `shown` is `known` with some of its pixels put through the
    // change and the rest as they were: a tile on the edge of a darkened
    // part of the board (a fog over half of it).
    bool turnsInPart(const TileBytes& known, const TileBytes& shown) const;

private:
    bool turnsPixels(const TileBytes& known, const TileBytes& shown, bool inPart) const;
    // How far a turned channel may lie from the shown one.
    double slack(std::size_t channel) const;

    std::array<double, 3> gain_{1.0, 1.0, 1.0};
    std::array<double, 3> shift_{};
};

}  // namespace pelmora
