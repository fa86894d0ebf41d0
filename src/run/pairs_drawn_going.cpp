#include "run/pairs_drawn_going.h"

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
    std::vector<std::int32_t> going;
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) {
        if (drawnSinceSeenPlain(model, drawnOver, i, nowUs, holdUs) &&
            hasTwinDrawnGoing(model, drawnOver, i, nowUs, holdUs))
            going.push_back(i);
    }
    return going;
}

}  // namespace pelmora
