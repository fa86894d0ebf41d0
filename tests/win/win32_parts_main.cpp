// The Windows layer's parts test. Besides running its GoogleTest cases, the
// program plays the other processes those cases need:
//   --restarted --milliseconds N  what restartElevated starts: writes N and
//                     its working folder to the file named by
//                     PELMORA_RESTART_RECORD
//   show-pattern      shows the printable pattern window, titled
//                     "PelmoraTestChild", until it is closed (a game of
//                     another process)
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "test_windows.h"

namespace {

int recordRestart(const char* milliseconds) {
    const char* record = std::getenv("PELMORA_RESTART_RECORD");
    if (!record) return 1;
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::FILE* file = std::fopen(record, "w");
    if (!file) return 1;
    std::fprintf(file, "%s\n%s\n", milliseconds, folder);
    std::fclose(file);
    return 0;
}

int showPattern() {
    const HWND window = pelmora::win_test::openPrintableWindow(400, 400);
    if (!window) return 1;
    SetWindowTextW(window, L"PelmoraTestChild");
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--restarted") == 0 && std::strcmp(argv[2], "--milliseconds") == 0) {
        return recordRestart(argv[3]);
    }
    if (argc == 2 && std::strcmp(argv[1], "show-pattern") == 0) return showPattern();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
