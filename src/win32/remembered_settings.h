#pragma once

#include <windows.h>

#include "ui/settings_file.h"

namespace pelmora {

// The player's settings kept from one run to the next (ui/settings_store.h):
// the milliseconds box, the stop box and the control window's place.

// Puts the saved settings into the control window once it is there: the
// speed as if typed (the seconds box and the slider follow), the stop box,
// and the window's place when the player can still reach it there. Without
// a usable file everything stays as a fresh start makes it. When the
// settings cannot go beside pelmora.exe although a pelmora.ini is there, or
// cannot be kept anywhere, the status line says so; settingsKept is false in
// that last case: the player has been told that nothing will be kept.
// Returns what was read, for the choices that are no control (the hot key).
PlayerSettings restoreSettings(HWND controlWindow, bool& settingsKept);

// Saves the settings the control window shows now. Called when it closes,
// and meant to be called after each start that succeeds, so a run that ends
// without closing (power cut, logging off) still comes back with the speed
// it played at. A speed the box holds that is not valid is not saved, nor
// the place of a minimised window: the file keeps the last good ones.
// False when they could not be written.
bool rememberSettings(HWND controlWindow);

// Says on the status line that the settings cannot be kept.
void tellSettingsNotSaved(HWND controlWindow);

}  // namespace pelmora
