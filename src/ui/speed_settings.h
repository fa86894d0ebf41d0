#pragma once

#include "platform/controls.h"

namespace pelmora {

// The handlers that keep the three speed controls in step. The slider and the
// fastest button write only millisecondsBox: its content-changed event then
// brings secondsBox and the slider along. Each box writes the other only when
// the two do not yet mean the same speed (ui/speed_text.h), so the other
// box's content-changed event, which the write raises, finds them agreeing
// and writes nothing back into the box the player is typing in.

// Content changed of millisecondsBox: secondsBox shows the speed in seconds, the slider
// the whole milliseconds. A text that is no speed leaves secondsBox empty and
// the slider where it was.
void onMillisecondsChanged(Controls& controls);

// Content changed of secondsBox: millisecondsBox shows the seconds as whole
// milliseconds (and so moves the slider); a text that is no speed leaves
// millisecondsBox empty.
void onSecondsChanged(Controls& controls);

// Position changed of speedSlider: millisecondsBox takes the position.
void onSliderMoved(Controls& controls);

// Clicked of fastestButton: one millisecond per pair.
void onFastestClicked(Controls& controls);

// Clicked of timerTestButton: toggles the timer between stopped and 1000 ms, and
// touches nothing else.
void onTestClicked(Controls& controls);

}  // namespace pelmora
