/*
 * Splits the process's command line and converts the words after the first, then frees the single
 * block that held them; a failed split gives an empty list.
 */
#include "win32/program_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include "win32/wide_text.h"

namespace pelmora {

std::vector<std::string> programArguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words) return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(words[i]));
    LocalFree(words);
    return arguments;
}

}  // namespace pelmora
