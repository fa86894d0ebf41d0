#include "app/state.h"

namespace pelmora {

std::unique_ptr<ProgramState> initState() { return std::make_unique<ProgramState>(); }

void releaseState(std::unique_ptr<ProgramState>& state) {
    if (!state) return;
    // Cells first, in storage order, then the learnt blank, the capture and the
    // rectangle: the members' own destructors do each of these.
    for (std::int32_t i = 1; i <= state->board.cellCount(); ++i) {
        TileBytes().swap(state->board.cell(i).image);
    }
    TileBytes().swap(state->blankTile);
    state.reset();
}

}  // namespace pelmora
