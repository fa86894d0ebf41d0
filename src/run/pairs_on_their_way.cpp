#include "run/pairs_on_their_way.h"

#include <utility>

#include "run/model_update.h"

namespace pelmora {

void watchPair(Board& model, ModelMemory& memory, GridPoint a, GridPoint b, std::int64_t clickedUs) {
    PendingPair pending;
    pending.cells = {cellIndex(a), cellIndex(b)};
    pending.typeId = model.at(a).typeId;
    pending.pictures = {model.at(a).image, model.at(b).image};
    pending.clickedUs = clickedUs;
    forgetLostPairs(memory, pending.cells[0], pending.cells[1]);
    memory.pending.push_back(std::move(pending));
    model.at(a).typeId = 0;
    model.at(b).typeId = 0;
}

}  // namespace pelmora
