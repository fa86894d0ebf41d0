// The entry point of pelmora.exe; everything else lives in startUp.
#include <windows.h>

#include "win32/program_arguments.h"
#include "win32/start_up.h"
#include "ui/command_line.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    const std::vector<std::string> arguments = pelmora::programArguments();
    return pelmora::startUp(instance, pelmora::startMillisecondsFrom(arguments), pelmora::isRestart(arguments),
                            pelmora::startHotKeyNameFrom(arguments));
}
