#include "ui/program_state.h"

#include "board/reading_warm_up.h"

namespace pelmora {

std::unique_ptr<ProgramState> initState() {
    auto state = std::make_unique<ProgramState>();
    warmUpReading(*state);
    // Every look during a run is typed on this board: its pictures too are
    // written before the first F4.
    warmUpBoardPictures(state->run.seen);
    return state;
}

void releaseState(std::unique_ptr<ProgramState>& state) {
    // The board with its cell pictures, the learnt blank tile, the capture and
    // the rectangle all go with the state. A second call finds nothing to do.
    state.reset();
}

}  // namespace pelmora
