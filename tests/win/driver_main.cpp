// The window test driver. Commands, each against the running pelmora.exe:
//   wait    waits for the "Pelmora" window and prints its screen rectangle
//   close   asks the window to close, as its close button does
//   minimize  minimises the window, as its caption button does
//   hold-f4 MS  registers F4 as its own hot key, as another program may, and
//           prints "holding"; lets go once a control window has come and
//           gone, or after MS milliseconds, and prints "presses N", the
//           number of F4 presses it got meanwhile
//   settings, change-settings MS LEFT TOP, board-report, board-report-often N MS,
//   close-report-folder [MS], start, status, type-speed TEXT
//           act as a player on the settings and the board report
//           (player_commands.h)
//   type-in-own-window  types "abc", Ctrl+A and "x" on the keyboard into a
//           window of its own, in front, that selects all on Ctrl+A as text
//           editors do, and prints what it then holds: "x" when Ctrl+A came
//           through, "abcx" when some program took it
//   (else)  runs the GoogleTest cases named by --gtest_filter
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "player_commands.h"
#include "window_driver.h"

#include <shellapi.h>

namespace {

constexpr int kStartTimeoutMs = 60000;

HWND findControlWindow() {
    HWND window = nullptr;
    pelmora::win_test::waitFor([&] { return (window = FindWindowW(nullptr, L"Pelmora")) != nullptr; }, kStartTimeoutMs);
    return window;
}

HWND findByClass() { return FindWindowW(L"PelmoraControlWindow", nullptr); }

int holdF4(int milliseconds) {
    constexpr int kHolderIdentifier = 0x2000;
    if (!RegisterHotKey(nullptr, kHolderIdentifier, 0, VK_F4)) {
        std::fprintf(stderr, "F4 is taken already (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    bool seen = false;
    int presses = 0;
    for (int waited = 0; waited < milliseconds; waited += 50) {
        const bool there = findByClass() != nullptr;
        if (seen && !there) break;
        seen = seen || there;
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) ++presses;
        Sleep(50);
    }
    // A press made just before the window went may still be on its way.
    Sleep(100);
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_HOTKEY, WM_HOTKEY, PM_REMOVE)) ++presses;
    UnregisterHotKey(nullptr, kHolderIdentifier);
    // What the holder itself got of F4: a hook that passes keys on leaves it its presses.
    std::printf("presses %d\n", presses);
    return 0;
}
void pumpFor(int milliseconds) {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

INPUT keyEvent(WORD key, DWORD flags) {
    INPUT event{};
    event.type = INPUT_KEYBOARD;
    event.ki.wVk = key;
    event.ki.dwFlags = flags;
    return event;
}

void typeKeys(std::initializer_list<WORD> keys) {
    for (const WORD key : keys) {
        INPUT both[] = {keyEvent(key, 0), keyEvent(key, KEYEVENTF_KEYUP)};
        SendInput(2, both, sizeof(INPUT));
        pumpFor(50);
    }
}

// A text field as a text editor has it: the characters typed, and Ctrl+A
// selecting them all so that the next character replaces them.
std::wstring gTyped;
bool gAllSelected = false;

LRESULT CALLBACK typingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
        gAllSelected = true;
        return 0;
    }
    if (message == WM_CHAR && wParam >= 0x20) {
        if (gAllSelected) gTyped.clear();
        gAllSelected = false;
        gTyped.push_back(static_cast<wchar_t>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int typeInOwnWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = typingProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PelmoraTypingTest";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"typing test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        700, 600, 300, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    SetForegroundWindow(window);
    SetFocus(window);
    pumpFor(300);
    typeKeys({'A', 'B', 'C'});
    INPUT selectAll[] = {keyEvent(VK_CONTROL, 0), keyEvent('A', 0), keyEvent('A', KEYEVENTF_KEYUP),
                         keyEvent(VK_CONTROL, KEYEVENTF_KEYUP)};
    SendInput(4, selectAll, sizeof(INPUT));
    pumpFor(200);
    typeKeys({'X'});
    pumpFor(200);
    std::printf("%ls\n", gTyped.c_str());
    DestroyWindow(window);
    return 0;
}

// The argument as typed, in UTF-16: main's own are in the ANSI code page,
// which has no full-width digits.
std::wstring wideArgument(int index) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring word = words && index < count ? words[index] : L"";
    LocalFree(words);
    return word;
}

bool isPlayerCommand(const std::string& command) {
    return command == "settings" || command == "change-settings" || command == "board-report" || command == "start" ||
           command == "close-report-folder" || command == "board-report-often" || command == "status" ||
           command == "type-speed";
}

int runPlayerCommand(int argc, char** argv) {
    const HWND window = findByClass();
    if (!window) {
        std::fprintf(stderr, "pelmora.exe is not running\n");
        return 1;
    }
    pelmora::win_test::setControlWindow(window);
    const std::string command = argv[1];
    if (command == "settings") return pelmora::win_test::printSettings();
    if (command == "board-report") return pelmora::win_test::chooseBoardReport();
    if (command == "start") return pelmora::win_test::startWithF4();
    if (command == "close-report-folder")
        return pelmora::win_test::closeReportFolderWindow(argc > 2 ? std::atoi(argv[2]) : 30000);
    if (command == "status") return pelmora::win_test::printStatus();
    if (command == "board-report-often" && argc > 3) {
        return pelmora::win_test::chooseBoardReportOften(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (command == "type-speed" && argc > 2) return pelmora::win_test::typeSpeed(wideArgument(2));
    if (argc < 5) return 1;
    return pelmora::win_test::changeSettings(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "wait") == 0) {
        const HWND window = findControlWindow();
        if (!window) {
            std::fprintf(stderr, "no window titled Pelmora\n");
            return 1;
        }
        // The window is up; let it finish painting before anyone looks.
        pelmora::win_test::waitFor([&] { return IsWindowVisible(window) != FALSE; }, kStartTimeoutMs);
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, nullptr);
        RECT outer{};
        GetWindowRect(window, &outer);
        std::printf("%ldx%ld+%ld+%ld\n", outer.right - outer.left, outer.bottom - outer.top, outer.left, outer.top);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "hold-f4") == 0) return holdF4(std::atoi(argv[2]));
    if (argc > 1 && std::strcmp(argv[1], "minimize") == 0) {
        const HWND window = findByClass();
        if (!window) return 1;
        ShowWindow(window, SW_MINIMIZE);
        return pelmora::win_test::waitFor([&] { return IsIconic(window) != FALSE; }, 5000) ? 0 : 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "type-in-own-window") == 0) return typeInOwnWindow();
    if (argc > 1 && std::strcmp(argv[1], "close") == 0) {
        const HWND window = findByClass();
        return window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    if (argc > 1 && isPlayerCommand(argv[1])) return runPlayerCommand(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Found by title while it is still "Pelmora"; later runs find it by class
    // once the timer's stop has retitled it.
    HWND window = FindWindowW(nullptr, L"Pelmora");
    if (!window) window = findByClass();
    if (!window) {
        std::fprintf(stderr, "pelmora.exe is not running\n");
        return 1;
    }
    pelmora::win_test::setControlWindow(window);
    return RUN_ALL_TESTS();
}
