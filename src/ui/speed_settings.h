#pragma once

#include "platform/controls.h"

namespace pelmora {

// The handlers that keep the three speed controls in step. Only 编辑框2 is
// ever written by the slider and the fastest button: its content-changed
// event then brings 编辑框1 and the slider along.

// Content changed of 编辑框2: 编辑框1 shows the speed in seconds, the slider
// the whole milliseconds.
void onMillisecondsChanged(Controls& controls);

// Position changed of 滑块条1: 编辑框2 takes the position.
void onSliderMoved(Controls& controls);

// Clicked of 按钮3: one millisecond per pair.
void onFastestClicked(Controls& controls);

// Clicked of 按钮7: toggles the timer between stopped and 1000 ms, and
// touches nothing else.
void onTestClicked(Controls& controls);

}  // namespace pelmora
