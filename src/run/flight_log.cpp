#include "run/flight_log.h"

#include "run/board_picture.h"
#include "run/recording_desktop.h"

namespace pelmora {

namespace {

RecordingDesktop* recorderOf(Desktop& desktop) {
    auto* recording = dynamic_cast<RecordingDesktop*>(&desktop);
    return recording && recording->recorder().recording() ? recording : nullptr;
}

LookKind kindOf(const Look& look) {
    switch (look.problem) {
        case LookProblem::Covered: return LookKind::Covered;
        case LookProblem::GameClosed: return LookKind::Closed;
        case LookProblem::GameMinimized: return LookKind::Minimized;
        case LookProblem::None: break;
    }
    switch (look.outcome.verdict) {
        case LookVerdict::Same: return LookKind::Same;
        case LookVerdict::Updated: return LookKind::Updated;
        case LookVerdict::NewBoard: return LookKind::NewBoard;
        case LookVerdict::Unsettled: break;
    }
    return LookKind::Unsettled;
}

}  // namespace

void recordLookTaken(Desktop& desktop, const Look& look, const Board& model) {
    RecordingDesktop* recording = recorderOf(desktop);
    if (!recording) return;
    std::vector<std::int64_t> values{static_cast<std::int64_t>(kindOf(look)), look.outcome.lostPairs,
                                     look.outcome.removedPairs, look.outcome.answeredPairs};
    values.reserve(values.size() + static_cast<std::size_t>(model.cellCount()));
    for (std::int32_t i = 1; i <= model.cellCount(); ++i) values.push_back(model.cell(i).typeId);
    recording->recorder().note(DesktopCall::Verdict, FlightRecorder::kLastTime, std::move(values));
}

void recordRunStopped(Desktop& desktop, Status status, const Board& model, const ModelMemory& memory) {
    RecordingDesktop* recording = recorderOf(desktop);
    if (!recording) return;
    const PairAccount& account = memory.account.current();
    const bool cleared = status == Status::NoPairLeft && tileCount(model) == 0;
    const bool doubted =
        cleared && account.runTookAny() && 2 * account.pairsTaken + account.tilesByOthers != memory.fullestTiles;
    // The player's own stop (F4) is no fault, nor a cleared board the run believes.
    const bool fault = doubted || (status != Status::PressToStart && !cleared);
    recording->recorder().noteStop(status, doubted, fault);
}

}  // namespace pelmora
