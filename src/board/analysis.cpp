// Placeholder: replaced by the real analysis.
#include "board/analysis.h"

namespace pelmora {

void analyzeBoard(ProgramState&) {}

}  // namespace pelmora
