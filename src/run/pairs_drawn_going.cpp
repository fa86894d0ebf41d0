#include "run/pairs_drawn_going.h"

#include <algorithm>

#include "solver/connect.h"

namespace pelmora {

namespace {

bool drawnSinceSeenPlain(const Board& model, const DrawnOverCells& drawnOver, std::int32_t cell, std::int64_t nowUs,
                         std::int64_t holdUs) {
    const std::int32_t type = model.cell(cell).typeId;
    return type != 0 && !isUnreadTile(type) && drawnOver.cameInPlay(cell) && drawnOver.isFresh(cell, nowUs, holdUs);
}

bool twins(const Board& model, std::int32_t a, std::int32_t b) {
    return a != b && model.cell(a).typeId == model.cell(b).typeId && canConnect(model, pointOf(a), pointOf(b));
}

}  // namespace

bool hasTwinDrawnGoing(const Board& model, const DrawnOverCells& drawnOver, std::int32_t cell, std::int64_t nowUs,
                       std::int64_t holdUs) {
    if (model.cell(cell).typeId == 0 || isUnreadTile(model.cell(cell).typeId)) return false;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (drawnSinceSeenPlain(model, drawnOver, i, nowUs, holdUs) && twins(model, cell, i)) return true;
    }
    return false;
}

std::vector<std::int32_t> pairsDrawnGoing(const Board& model, const DrawnOverCells& drawnOver, std::int64_t nowUs,
                                          std::int64_t holdUs) {
    std::vector<std::int32_t> drawn;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (drawnSinceSeenPlain(model, drawnOver, i, nowUs, holdUs)) drawn.push_back(i);
    }
    std::vector<std::int32_t> going;
    for (std::size_t a = 0; a < drawn.size(); ++a) {
        for (std::size_t b = a + 1; b < drawn.size(); ++b) {
            if (!twins(model, drawn[a], drawn[b])) continue;
            going.push_back(drawn[a]);
            going.push_back(drawn[b]);
        }
    }
    std::sort(going.begin(), going.end());
    going.erase(std::unique(going.begin(), going.end()), going.end());
    return going;
}

}  // namespace pelmora
