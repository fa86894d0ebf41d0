// Placeholder: replaced by the real start/stop logic.
#include "ui/hotkey.h"

namespace pelmora {

void onHotkey(ProgramState&, Desktop&, Controls&, std::int32_t, std::int32_t) {}

}  // namespace pelmora
