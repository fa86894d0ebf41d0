// The entry point of pelmora.exe; everything else lives in startUp.
#include <windows.h>

#include "platform/win32/start_up.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) { return pelmora::startUp(instance); }
