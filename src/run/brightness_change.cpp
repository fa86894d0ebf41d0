#include "run/brightness_change.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pelmora {

namespace {

constexpr std::size_t kPixels = static_cast<std::size_t>(kTileWidth) * kTileHeight;
// A channel that barely varies over a tile says nothing of the gain (its
// variance over the tile below these, known and shown)...
constexpr double kLeastSpread = 100.0;
constexpr double kLeastShownSpread = 6.0;
// ...and a gain out of these bounds is no change of brightness. A board
// darkened to 4 % still shows every tile apart from every other.
constexpr double kLeastGain = 0.04;
constexpr double kMostGain = 4.0;
// A turned channel may differ from the shown one this much (rounding, and a
// game's own blending), less where the change squeezes the channel into a
// few values: a dark board's pictures lie close together...
constexpr double kChannelSlack = 6.0;
constexpr double kLeastChannelSlack = 3.0;
// ...and this many pixels may differ more (a sparkle, an edge).
constexpr std::size_t kOddPixels = kPixels / 40;

bool isTileExport(const TileBytes& picture) { return picture.size() == kTileExportSize; }

std::uint8_t channelAt(const TileBytes& picture, std::size_t pixel, std::size_t channel) {
    return picture[kTileHeaderSize + 4 * pixel + channel];
}

double middle(std::vector<double>& values) {
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

}  // namespace

std::optional<BrightnessChange> BrightnessChange::fit(
    const std::vector<std::pair<const TileBytes*, const TileBytes*>>& pairs) {
    std::array<std::vector<double>, 3> gains;
    std::array<std::vector<double>, 3> shifts;
    std::size_t tilesFitted = 0;
    for (const auto& [known, shown] : pairs) {
        if (!isTileExport(*known) || !isTileExport(*shown)) continue;
        const std::size_t gainsBefore = gains[0].size() + gains[1].size() + gains[2].size();
        for (std::size_t c = 0; c < 3; ++c) {
            double sx = 0;
            double sy = 0;
            double sxx = 0;
            double syy = 0;
            double sxy = 0;
            for (std::size_t p = 0; p < kPixels; ++p) {
                const double x = channelAt(*known, p, c);
                const double y = channelAt(*shown, p, c);
                sx += x;
                sy += y;
                sxx += x * x;
                syy += y * y;
                sxy += x * y;
            }
            const double n = static_cast<double>(kPixels);
            const double spread = n * sxx - sx * sx;
            // A tile shown flat (a tile just removed, the empty cell shown)
            // is no tile turned darker: it would fit a change to one colour.
            if (spread < kLeastSpread * n * n || n * syy - sy * sy < kLeastShownSpread * n * n) continue;
            const double gain = (n * sxy - sx * sy) / spread;
            if (gain < kLeastGain || gain > kMostGain) continue;
            gains[c].push_back(gain);
            shifts[c].push_back((sy - gain * sx) / n);
        }
        if (gains[0].size() + gains[1].size() + gains[2].size() > gainsBefore) ++tilesFitted;
    }
    // A channel that varies over no tile (a game's pictures may keep one
    // channel nearly flat) takes the change the other channels agree on.
    std::vector<double> allGains;
    std::vector<double> allShifts;
    for (std::size_t c = 0; c < 3; ++c) {
        allGains.insert(allGains.end(), gains[c].begin(), gains[c].end());
        allShifts.insert(allShifts.end(), shifts[c].begin(), shifts[c].end());
    }
    if (allGains.size() < 3) return std::nullopt;
    BrightnessChange change;
    const double anyGain = middle(allGains);
    const double anyShift = middle(allShifts);
    // With a tile or two left (a wash over the board's last pair), each
    // channel fitted on them is its own: a wash shifts each channel apart.
    const std::size_t ownFits = std::min<std::size_t>(3, tilesFitted);
    for (std::size_t c = 0; c < 3; ++c) {
        const bool own = ownFits > 0 && gains[c].size() >= ownFits;
        change.gain_[c] = own ? middle(gains[c]) : anyGain;
        change.shift_[c] = own ? middle(shifts[c]) : anyShift;
    }
    return change;
}

bool BrightnessChange::none() const {
    for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(gain_[c] - 1.0) > 0.03 || std::abs(shift_[c]) > 3.0) return false;
    }
    return true;
}

double BrightnessChange::slack(std::size_t channel) const {
    return std::clamp(2.0 * kChannelSlack * gain_[channel], kLeastChannelSlack, kChannelSlack);
}

bool BrightnessChange::turnsPixels(const TileBytes& known, const TileBytes& shown, bool inPart) const {
    if (!isTileExport(known) || !isTileExport(shown)) return false;
    if (!std::equal(known.begin(), known.begin() + kTileHeaderSize, shown.begin())) return false;
    std::size_t odd = 0;
    for (std::size_t p = 0; p < kPixels; ++p) {
        bool turnedHere = true;
        bool plainHere = inPart;
        for (std::size_t c = 0; c < 3; ++c) {
            const double was = channelAt(known, p, c);
            const double now = channelAt(shown, p, c);
            const double turned = std::clamp(gain_[c] * was + shift_[c], 0.0, 255.0);
            turnedHere = turnedHere && std::abs(turned - now) <= slack(c);
            plainHere = plainHere && std::abs(was - now) <= kChannelSlack;
        }
        if (!turnedHere && !plainHere && ++odd > kOddPixels) return false;
    }
    return true;
}

bool BrightnessChange::turns(const TileBytes& known, const TileBytes& shown) const {
    return turnsPixels(known, shown, false);
}

bool BrightnessChange::turnsInPart(const TileBytes& known, const TileBytes& shown) const {
    return turnsPixels(known, shown, true);
}

}  // namespace pelmora
