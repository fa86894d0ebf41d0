#pragma once

#include <windows.h>

#include <cstdio>

namespace pelmora::win32 {

// Hint mode's frames on the screen: one window of our own, shaped to the two
// frames alone (a window region), over every other window. It is
// click-through (WS_EX_LAYERED | WS_EX_TRANSPARENT: clicks reach the window
// beneath, even on a frame), a tool window (no taskbar button) and never
// activated, so the player's game keeps the focus.
class HintFrames {
public:
    HintFrames();
    ~HintFrames();
    HintFrames(const HintFrames&) = delete;
    HintFrames& operator=(const HintFrames&) = delete;

    // Frames drawn along the inside of the two rectangles (screen pixels).
    void show(const RECT& first, const RECT& second);
    void hide();

    // The frames' window, or nullptr before it is made.
    HWND window() const { return window_; }

    // Makes the window, hidden: under Wine making a window costs tens of
    // milliseconds, which would otherwise fall between the hot key and the
    // first frames.
    bool create();

private:
    void writeTestLog(const char* what, const RECT* first, const RECT* second);

    HWND window_ = nullptr;
    bool shown_ = false;
    RECT first_{};
    RECT second_{};
    // Only the end-to-end tests set PELMORA_TEST_HINT_LOG: each change of the
    // frames goes there with the time, so that a test can play the hints.
    std::FILE* testLog_ = nullptr;
};

}  // namespace pelmora::win32
