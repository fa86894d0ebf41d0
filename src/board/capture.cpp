// Placeholder: replaced by the real capture.
#include "board/capture.h"

namespace pelmora {

void captureGameWindow(ProgramState&, Desktop&) {}

}  // namespace pelmora
