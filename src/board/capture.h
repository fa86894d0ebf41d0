#pragma once

#include "board/board_reading.h"
#include "platform/desktop.h"

namespace pelmora {

// The size of reading.screenImage after a capture: the game window's, with
// the board area filled in.
inline constexpr std::int32_t kCaptureWidth = 800;
inline constexpr std::int32_t kCaptureHeight = 600;

// Why a capture could not be used; None when it shows the board.
enum class CaptureProblem {
    None,
    NoWindow,         // no window has the game's title, or it has closed or is hidden
    Minimized,        // minimised
    OffScreen,        // part of the board lies off every monitor
    Covered,          // another window a player sees lies over the board
    OwnWindowCovers,  // our own window lies over it and could not move away
    Scaled,           // stretched by display scaling with no exact image to read
    NoImage,          // the desktop gave no picture
};

struct CaptureOutcome {
    WindowHandle window = 0;  // the window found by title, or 0
    WindowView view;          // its state when it was captured
    CaptureProblem problem = CaptureProblem::NoWindow;
};

// Finds the game window by its title and, when it shows the whole board to
// a player, loads the board area of its picture, with the margin the board
// is looked for in, into reading.screenImage, and finds the board there
// (reading.boardOffset, see board_lattice.h).
// Otherwise the capture is marked unusable, so that analysis learns nothing
// from it. Resets the type counter either way.
CaptureOutcome captureGameWindow(BoardReading& reading, Desktop& desktop);

// Loads the board area of a window already found into reading.screenImage,
// for a look during play, where reading.boardOffset already says the board is: the window must still exist, be shown
// and not be minimised. Whatever lies over the board shows in the picture, which then does not read as a board; clicks
// are checked on their own. Resets the type counter either way.
CaptureOutcome captureKnownWindow(BoardReading& reading, Desktop& desktop, WindowHandle window);

// Which source gives a pixel-exact picture of a window shown like this, or
// nothing when none does.
enum class CapturePlan { ScreenCopy, WindowImage, Refuse };
CapturePlan planCapture(const WindowView& view);

// A picture whose pixels are all one colour shows no board: what a window
// gives when it cannot draw itself.
bool isUniform(const CapturedArea& area);

}  // namespace pelmora
