/*
 * Maps the problem a capture ended with to one status for the player, consulting the window's
 * state only when the problem has no status of its own.
 */
#include "board/capture_status.h"

namespace pelmora {

Status captureProblemStatus(CaptureProblem problem, const WindowView& view) {
    switch (problem) {
        case CaptureProblem::NoWindow: return Status::NoGame;
        case CaptureProblem::Minimized: return Status::GameMinimized;
        case CaptureProblem::OffScreen: return Status::BoardOffScreen;
        case CaptureProblem::Covered: return Status::BoardCovered;
        case CaptureProblem::OwnWindowCovers: return Status::OwnWindowCovers;
        case CaptureProblem::Scaled: return Status::GameScaled;
        case CaptureProblem::NoImage:
        case CaptureProblem::None: break;
    }
    // Reached for NoImage and None: a window that did not exist when viewed gives the same answer
    // as NoWindow.
    return view.exists ? Status::BoardNotShown : Status::NoGame;
}

}  // namespace pelmora
