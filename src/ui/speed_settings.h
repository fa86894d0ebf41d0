#pragma once

#include "platform/controls.h"

namespace pelmora {

// The handlers that keep the three speed controls in step. Only millisecondsBox is
// ever written by the slider and the fastest button: its content-changed
// event then brings secondsBox and the slider along.

// Content changed of millisecondsBox: secondsBox shows the speed in seconds, the slider
// the whole milliseconds.
void onMillisecondsChanged(Controls& controls);

// Position changed of speedSlider: millisecondsBox takes the position.
void onSliderMoved(Controls& controls);

// Clicked of fastestButton: one millisecond per pair.
void onFastestClicked(Controls& controls);

// Clicked of timerTestButton: toggles the timer between stopped and 1000 ms, and
// touches nothing else.
void onTestClicked(Controls& controls);

}  // namespace pelmora
