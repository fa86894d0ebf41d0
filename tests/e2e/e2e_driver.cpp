// The test suite's hand on the desktop: it presses F4 as a user would (from
// another process, so the key reaches Pelmora only through its global hot
// key), works and reads Pelmora's control window by its fixed control ids,
// moves the game window, and watches for mouse clicks. Times are printed as
// milliseconds of the performance counter, which every process shares, so
// they can be set against the practice game's log.
//
//   e2e_driver wait-game <timeout-ms>          prints the game window's left top
//   e2e_driver wait-pelmora <timeout-ms>
//   e2e_driver tick-stop-at-end                 ticks stopWhenDoneBox unless it is ticked
//   e2e_driver fastest                          clicks fastestButton
//   e2e_driver speed <ms>                       types the milliseconds per pair into millisecondsBox
//   e2e_driver press-f4                         prints the counter time of the press
//   e2e_driver stop-start <ms>                  presses F4, and F4 again exactly that long after
//                                               Pelmora's title says it stopped
//   e2e_driver press-key <name>                 presses a chord such as Ctrl+F9 as press-f4 does F4
//   e2e_driver key-downs <name> <n>             holds the chord's modifiers, sends n downs of its key
//                                               50 ms apart and no up, then lets the modifiers go:
//                                               a held key's repeats, as a program may send them
//   e2e_driver key-up <name>                    lets the chord's key go
//   e2e_driver choose-key <name>                puts the key into Pelmora's "设置热键" dialog (opening
//                                               it from the system menu if needed) and presses OK;
//                                               prints "accepted", or "refused <reason>" when the
//                                               dialog stays open
//   e2e_driver cancel-key-dialog                closes that dialog with its Cancel button
//   e2e_driver hold-key <name> <ms>             holds the key as another program's hot key for that
//                                               long; prints "holding" once it does
//   e2e_driver wait-title started|stopped <timeout-ms>
//   e2e_driver watch-title <ms>                 prints "watching <title>", each change of Pelmora's title
//                                               (looked at every 5 ms), then "changes <n>"
//   e2e_driver pelmora-in-front                 exits 0 when Pelmora's window is the foreground window
//   e2e_driver state                            prints the title and the speed controls' state
//   e2e_driver move-game <left> <top>           prints the counter times just before and after
//   e2e_driver status                           prints the status line under the controls
//   e2e_driver close-game | minimize-game | restore-game
//   e2e_driver place-pelmora <left> <top>       moves Pelmora's control window there, on top of
//                                               every other window, as a player's drag does
//   e2e_driver follow-hints <hint-log> <ms>     plays as a player in hint mode: reads the frames
//                                               Pelmora logs (PELMORA_TEST_HINT_LOG), checks that
//                                               they are drawn on the screen by a window that is
//                                               click-through and not the foreground one, and
//                                               clicks the middle of each framed tile; stops when
//                                               no frames come for 2 s. Prints "pairs <n> drawn <n>"
//   e2e_driver close-pelmora                    closes Pelmora's window and waits for its process to end
//   e2e_driver close-all                        closes every Pelmora and game window
//   e2e_driver sender-floor <pairs> [x y]       prints the median ms of two bare clicks 10 ms apart
//   e2e_driver first-click-floor <runs> [x y]   prints the median ms of copying the board's area
//                                               from (x, y) and sending one bare click
//   e2e_driver click-cells <x> <y> [<x> <y> ...]   clicks the middle of each cell (columns and rows
//                                               from 1) 50 ms apart, as a player does
//   e2e_driver click-cells-after-pair <game-log> <x> <y> ...  the same, the moment the game logs
//                                               the end of a pair
//   e2e_driver point-at-cell <x> <y>            moves the pointer to the middle of the cell
//   e2e_driver cover-game <ms>                  holds a window of its own over the middle of
//                                               the board for that long; prints its rectangle
//                                               once it is shown
//   e2e_driver pop-up <ms> <activate 0|1> [<game-log> <clicks>]
//                                               shows a plain window over part of the board for
//                                               that long, taking the focus or not, once the game
//                                               has logged that many clicks (at once without a
//                                               log); prints "shown l t r b <ms>" when it shows,
//                                               then "hidden <ms> presses <n>": the presses the
//                                               window itself received
//   e2e_driver pop-ups <count> <min-ms> <max-ms> <seed> [<min-gap-ms> <max-gap-ms> [<focus>]]
//                                               that many such windows one after another, each
//                                               at a random place over the board, for a random
//                                               time between min and max, taking the focus or
//                                               not at random (never with focus 0: under Wine
//                                               without a window manager, hiding a window that
//                                               took the focus takes up to a second), a random
//                                               gap apart (by default 50 to 1000 ms); prints
//                                               "presses <n>" for all of them together
//   e2e_driver watch-clicks <ms> [--times] [--until-stopped]
//                                               prints "watching" once it watches, then how many
//                                               left clicks came (with --times, when and where
//                                               each one came); --until-stopped: see watchClicks
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ui/control_layout.h"
#include "ui/hot_key_choice.h"

namespace {

constexpr const wchar_t* kGameTitle = L"QQ游戏 - 连连看角色版";
constexpr const wchar_t* kStartTitle = L"Pelmora";
constexpr const wchar_t* kStartedTitle = L"已经开始自动点击";
constexpr const wchar_t* kStoppedTitle = L"已经停止自动点击";
constexpr const wchar_t* kHintingTitle = L"正在提示(不点击)";
// Pelmora's system menu and its hot key dialog (src/win32/player_menu.h, hot_key_dialog.h).
constexpr WPARAM kHotKeyCommand = 0x0120;
constexpr const wchar_t* kHotKeyDialogTitle = L"设置热键";
constexpr int kHotKeyControlId = 201;
constexpr int kHotKeyReasonId = 202;

double counterMs() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND window) {
    wchar_t buffer[256] = {};
    // SendMessage, not GetWindowText: the window belongs to another process.
    SendMessageW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

HWND pelmoraWindow() {
    for (const wchar_t* title : {kStartTitle, kStartedTitle, kStoppedTitle, kHintingTitle}) {
        if (HWND window = FindWindowW(nullptr, title)) return window;
    }
    return nullptr;
}

HWND control(HWND window, std::string_view name) {
    const auto layout = pelmora::findControlLayout(name);
    if (!layout) {
        std::fprintf(stderr, "no control named %.*s in the layout\n", static_cast<int>(name.size()), name.data());
        std::exit(2);
    }
    return GetDlgItem(window, layout->id);
}

template <typename Found>
bool pollUntil(int timeoutMs, Found found) {
    const double end = counterMs() + timeoutMs;
    while (!found()) {
        if (counterMs() > end) return false;
        Sleep(20);
    }
    return true;
}

HWND requirePelmora() {
    HWND window = pelmoraWindow();
    if (!window) {
        std::fprintf(stderr, "Pelmora's control window is not open\n");
        std::exit(1);
    }
    return window;
}

int waitGame(int timeoutMs) {
    HWND game = nullptr;
    if (!pollUntil(timeoutMs, [&] { return (game = FindWindowW(nullptr, kGameTitle)) != nullptr; })) {
        std::fprintf(stderr, "the game window did not open within %d ms\n", timeoutMs);
        return 1;
    }
    RECT rect;
    GetWindowRect(game, &rect);
    std::printf("%ld %ld\n", rect.left, rect.top);
    return 0;
}

int waitPelmora(int timeoutMs) {
    if (!pollUntil(timeoutMs, [] { return pelmoraWindow() != nullptr; })) {
        std::fprintf(stderr, "Pelmora's control window did not open within %d ms\n", timeoutMs);
        return 1;
    }
    return 0;
}

int tickStopAtEnd() {
    HWND box = control(requirePelmora(), "stopWhenDoneBox");
    if (SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(box, BM_CLICK, 0, 0);
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 0 : 1;
}

// Types a speed into millisecondsBox, which raises its content-changed event as typing does.
int setSpeed(const char* milliseconds) {
    std::wstring text;
    for (const char* c = milliseconds; *c; ++c) text.push_back(static_cast<wchar_t>(*c));
    SendMessageW(control(requirePelmora(), "millisecondsBox"), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return 0;
}

int fastest() {
    SendMessageW(control(requirePelmora(), "fastestButton"), BM_CLICK, 0, 0);
    return 0;
}

INPUT keyInput(WORD key, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

int pressF4() {
    INPUT inputs[] = {keyInput(VK_F4, 0), keyInput(VK_F4, KEYEVENTF_KEYUP)};
    // A busy Wine server can refuse input for a moment, as it refuses a
    // hook: a press that sent nothing at all is tried again for a second (a
    // press half sent is not, or F4 would go twice), and a failure says why.
    double pressed = counterMs();
    UINT sent = 0;
    DWORD error = 0;
    for (int attempt = 0; attempt < 20 && sent == 0; ++attempt) {
        if (attempt > 0) Sleep(50);
        pressed = counterMs();
        sent = SendInput(2, inputs, sizeof(INPUT));
        if (sent == 0) error = GetLastError();
    }
    std::printf("%.3f\n", pressed);
    std::fflush(stdout);
    if (sent != 2) std::fprintf(stderr, "F4 not sent: SendInput took %u of 2 events, last error %lu\n", sent, error);
    // Ending a process under Wine keeps its server and the X server busy for
    // a while; a player's key press has no such tail, so the time from the
    // press to the first click is not made to share the machine with it.
    Sleep(150);
    return sent == 2 ? 0 : 1;
}

// The pause between a stop and the next start timed here, in one process:
// starting a helper for each press would add its own start-up to it.
int stopStart(int pauseMs) {
    INPUT inputs[] = {keyInput(VK_F4, 0), keyInput(VK_F4, KEYEVENTF_KEYUP)};
    if (SendInput(2, inputs, sizeof(INPUT)) != 2) return 1;
    const double end = counterMs() + 2000;
    while (!FindWindowW(nullptr, kStoppedTitle)) {
        if (counterMs() > end) {
            std::fprintf(stderr, "F4 did not stop Pelmora\n");
            return 1;
        }
        Sleep(1);
    }
    Sleep(static_cast<DWORD>(pauseMs));
    if (SendInput(2, inputs, sizeof(INPUT)) != 2) return 1;
    Sleep(150);  // as press-f4: the process's end does not share the start's moment
    return 0;
}

pelmora::HotKey requireKey(const char* name) {
    const std::optional<pelmora::HotKey> key = pelmora::hotKeyFromName(name);
    if (!key) {
        std::fprintf(stderr, "no key is named %s\n", name);
        std::exit(2);
    }
    return *key;
}

// The chord's modifiers go down first and up last, as a player's fingers do.
int pressKey(const char* name) {
    const pelmora::HotKey key = requireKey(name);
    std::vector<WORD> held;
    if (key.ctrl) held.push_back(VK_CONTROL);
    if (key.alt) held.push_back(VK_MENU);
    if (key.shift) held.push_back(VK_SHIFT);
    std::vector<INPUT> inputs;
    inputs.reserve(2 * held.size() + 2);
    for (WORD modifier : held) inputs.push_back(keyInput(modifier, 0));
    inputs.push_back(keyInput(static_cast<WORD>(key.virtualKey), 0));
    inputs.push_back(keyInput(static_cast<WORD>(key.virtualKey), KEYEVENTF_KEYUP));
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(keyInput(*it, KEYEVENTF_KEYUP));
    const double pressed = counterMs();
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::printf("%.3f\n", pressed);
    std::fflush(stdout);
    Sleep(150);
    return sent == inputs.size() ? 0 : 1;
}

std::vector<WORD> modifiersOf(const pelmora::HotKey& key) {
    std::vector<WORD> held;
    if (key.ctrl) held.push_back(VK_CONTROL);
    if (key.alt) held.push_back(VK_MENU);
    if (key.shift) held.push_back(VK_SHIFT);
    return held;
}

int keyDowns(const char* name, int downs) {
    const pelmora::HotKey key = requireKey(name);
    const std::vector<WORD> held = modifiersOf(key);
    UINT sent = 0;
    for (WORD modifier : held) {
        INPUT down = keyInput(modifier, 0);
        sent += SendInput(1, &down, sizeof(INPUT));
    }
    for (int i = 0; i < downs; ++i) {
        INPUT down = keyInput(static_cast<WORD>(key.virtualKey), 0);
        sent += SendInput(1, &down, sizeof(INPUT));
        Sleep(50);
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        INPUT up = keyInput(*it, KEYEVENTF_KEYUP);
        sent += SendInput(1, &up, sizeof(INPUT));
    }
    return sent == 2 * held.size() + static_cast<std::size_t>(downs) ? 0 : 1;
}

int keyUp(const char* name) {
    INPUT up = keyInput(static_cast<WORD>(requireKey(name).virtualKey), KEYEVENTF_KEYUP);
    return SendInput(1, &up, sizeof(INPUT)) == 1 ? 0 : 1;
}

HWND keyDialog() { return FindWindowW(L"#32770", kHotKeyDialogTitle); }

int chooseKey(const char* name) {
    const pelmora::HotKey key = requireKey(name);
    HWND dialog = keyDialog();
    if (!dialog) {
        PostMessageW(requirePelmora(), WM_SYSCOMMAND, kHotKeyCommand, 0);
        // Found by its title, which it takes once its controls are there.
        if (!pollUntil(5000, [&] { return (dialog = keyDialog()) != nullptr; })) {
            std::fprintf(stderr, "the hot key dialog did not open\n");
            return 1;
        }
    }
    const BYTE flags = static_cast<BYTE>((key.ctrl ? HOTKEYF_CONTROL : 0) | (key.alt ? HOTKEYF_ALT : 0) |
                                         (key.shift ? HOTKEYF_SHIFT : 0));
    SendMessageW(GetDlgItem(dialog, kHotKeyControlId), HKM_SETHOTKEY,
                 MAKEWORD(static_cast<BYTE>(key.virtualKey), flags), 0);
    // The reason of an earlier refusal goes first, so that the answer to
    // this OK is the one read. Posted: the dialog may end inside the click,
    // and a sent message would wait on its modal loop. Under Wine a closing
    // dialog can take a few seconds to go.
    HWND reason = GetDlgItem(dialog, kHotKeyReasonId);
    SendMessageW(reason, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    pollUntil(6000, [&] { return !IsWindow(dialog) || !windowText(reason).empty(); });
    if (!IsWindow(dialog)) {
        std::printf("accepted\n");
        return 0;
    }
    std::printf("refused %s\n", utf8(windowText(reason)).c_str());
    return 0;
}

int cancelKeyDialog() {
    HWND dialog = keyDialog();
    if (!dialog) {
        std::fprintf(stderr, "the hot key dialog is not open\n");
        return 1;
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    if (pollUntil(6000, [&] { return !IsWindow(dialog); })) return 0;
    std::fprintf(stderr, "the hot key dialog stays open\n");
    return 1;
}

struct Frames {
    RECT first{};
    RECT second{};
    bool shown = false;
    double at = 0;  // the counter ms it was logged at
};

// The last line of the hint log: "<ms> show l t r b l t r b" or "<ms> hide".
std::optional<Frames> lastFrames(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return std::nullopt;
    char line[256];
    char last[256] = {};
    while (std::fgets(line, sizeof line, file)) std::strcpy(last, line);
    std::fclose(file);
    Frames frames;
    char what[16] = {};
    const int read = std::sscanf(last, "%lf %15s %ld %ld %ld %ld %ld %ld %ld %ld", &frames.at, what, &frames.first.left,
                                 &frames.first.top, &frames.first.right, &frames.first.bottom, &frames.second.left,
                                 &frames.second.top, &frames.second.right, &frames.second.bottom);
    if (read < 2) return std::nullopt;
    frames.shown = std::strcmp(what, "show") == 0 && read == 10;
    return frames;
}

bool sameFrames(const Frames& a, const Frames& b) { return a.at == b.at; }

INPUT bareClick(int x, int y, DWORD button);

void clickAt(int x, int y) {
    INPUT click[2] = {bareClick(x, y, MOUSEEVENTF_LEFTDOWN), bareClick(x, y, MOUSEEVENTF_LEFTUP)};
    SendInput(2, click, sizeof(INPUT));
}

// The frame's colour where its left side is drawn, on the screen.
bool frameDrawn(const RECT& frame) {
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, frame.left, (frame.top + frame.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return colour == RGB(255, 48, 0);
}

// The frames' window must stay out of the player's way.
bool framesWindowKeepsOutOfTheWay() {
    HWND frames = FindWindowW(L"PelmoraHintFrames", nullptr);
    if (!frames) return false;
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(frames, GWL_EXSTYLE));
    constexpr DWORD kWanted = WS_EX_TRANSPARENT | WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    return (extended & kWanted) == kWanted && GetForegroundWindow() != frames;
}

int followHints(const char* path, int timeoutMs) {
    int pairs = 0, drawn = 0, aside = 0;
    Frames handled;
    const double end = counterMs() + timeoutMs;
    double lastNews = counterMs();
    while (counterMs() < end && counterMs() - lastNews < 2000) {
        const std::optional<Frames> now = lastFrames(path);
        if (!now || !now->shown || (handled.at != 0 && sameFrames(*now, handled))) {
            if (now && !now->shown && now->at != handled.at) {
                handled = *now;
                lastNews = counterMs();
            }
            Sleep(10);
            continue;
        }
        handled = *now;
        lastNews = counterMs();
        Sleep(30);  // drawn by now
        drawn += frameDrawn(now->first) && frameDrawn(now->second) ? 1 : 0;
        aside += framesWindowKeepsOutOfTheWay() ? 1 : 0;
        for (const RECT& r : {now->first, now->second}) {
            clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            Sleep(60);
        }
        ++pairs;
    }
    std::printf("pairs %d drawn %d aside %d\n", pairs, drawn, aside);
    return 0;
}

// Returns once the process has ended, so that a new start is no second copy.
int closePelmora() {
    HWND window = requirePelmora();
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    PostMessageW(window, WM_CLOSE, 0, 0);
    const bool ended = process ? WaitForSingleObject(process, 10000) == WAIT_OBJECT_0
                               : pollUntil(10000, [] { return pelmoraWindow() == nullptr; });
    if (process) CloseHandle(process);
    return ended ? 0 : 1;
}

// Another program's hot key on that key, for that long.
int holdKey(const char* name, int holdMs) {
    const pelmora::HotKey key = requireKey(name);
    const UINT modifiers = (key.ctrl ? MOD_CONTROL : 0u) | (key.alt ? MOD_ALT : 0u) | (key.shift ? MOD_SHIFT : 0u);
    if (!RegisterHotKey(nullptr, 0x3FF0, modifiers, key.virtualKey)) {
        std::fprintf(stderr, "%s is taken already (error %lu)\n", name, GetLastError());
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    int presses = 0;
    const double end = counterMs() + holdMs;
    while (counterMs() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) presses += message.message == WM_HOTKEY ? 1 : 0;
    }
    UnregisterHotKey(nullptr, 0x3FF0);
    std::printf("presses %d\n", presses);
    return 0;
}

int waitTitle(const char* which, int timeoutMs) {
    const std::wstring wanted = std::strcmp(which, "started") == 0   ? kStartedTitle
                                : std::strcmp(which, "hinting") == 0 ? kHintingTitle
                                                                     : kStoppedTitle;
    if (!pollUntil(timeoutMs, [&] { return FindWindowW(nullptr, wanted.c_str()) != nullptr; })) {
        HWND window = pelmoraWindow();
        std::fprintf(stderr, "title is \"%s\", not \"%s\", after %d ms\n",
                     window ? utf8(windowText(window)).c_str() : "(no window)", utf8(wanted).c_str(), timeoutMs);
        return 1;
    }
    return 0;
}

int watchTitle(int timeoutMs) {
    HWND window = requirePelmora();
    std::wstring title = windowText(window);
    std::printf("watching %s\n", utf8(title).c_str());
    std::fflush(stdout);
    int changes = 0;
    const double end = counterMs() + timeoutMs;
    while (counterMs() < end) {
        const std::wstring now = windowText(window);
        if (now != title) {
            ++changes;
            std::printf("at %.0f ms: %s\n", counterMs() - end + timeoutMs, utf8(now).c_str());
        }
        title = now;
        Sleep(5);
    }
    std::printf("changes %d\n", changes);
    return 0;
}

int state() {
    HWND window = requirePelmora();
    std::printf("title %s\n", utf8(windowText(window)).c_str());
    for (const char* name : {"fastestButton", "secondsBox", "millisecondsBox", "speedSlider"}) {
        std::printf("%s %s\n", name, IsWindowEnabled(control(window, name)) ? "enabled" : "disabled");
    }
    return 0;
}

// SetWindowPos on another process's window returns only after that window
// has handled the move, so the game logs its new place between the two times.
int moveGame(int left, int top) {
    HWND game = FindWindowW(nullptr, kGameTitle);
    if (!game) {
        std::fprintf(stderr, "the game window is not open\n");
        return 1;
    }
    const double before = counterMs();
    const BOOL moved = SetWindowPos(game, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const double after = counterMs();
    std::printf("%.3f %.3f\n", before, after);
    return moved ? 0 : 1;
}

// SetWindowPos on another process's window returns once it has handled the
// move; the window stays inactive, so that F4 still reaches Pelmora as it did.
int placePelmora(int left, int top) {
    const BOOL placed = SetWindowPos(requirePelmora(), HWND_TOP, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return placed ? 0 : 1;
}

int status() {
    std::printf("%s\n", utf8(windowText(control(requirePelmora(), "statusLine"))).c_str());
    return 0;
}

HWND requireGame() {
    HWND game = FindWindowW(nullptr, kGameTitle);
    if (!game) {
        std::fprintf(stderr, "the game window is not open\n");
        std::exit(1);
    }
    return game;
}

// Returns once the game has handled the close (and so destroyed its window),
// printing that time: a click the system delivers after it goes elsewhere.
int closeGame() {
    HWND game = requireGame();
    SendMessageW(game, WM_CLOSE, 0, 0);
    const double closed = counterMs();
    std::printf("%.3f\n", closed);
    return IsWindow(game) ? 1 : 0;
}

int showGame(int how) {
    HWND game = requireGame();
    ShowWindow(game, how);
    if (how == SW_RESTORE) {
        // Without a window manager Wine leaves a restored popup unmapped;
        // hiding and showing it again maps it, as a desktop would.
        ShowWindow(game, SW_HIDE);
        ShowWindow(game, SW_SHOWNOACTIVATE);
        RedrawWindow(game, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    const bool minimized = how == SW_MINIMIZE;
    return pollUntil(5000, [&] { return (IsIconic(game) != FALSE) == minimized; }) ? 0 : 1;
}

void pumpFor(int ms) {
    const double end = counterMs() + ms;
    for (double now = counterMs(); now < end; now = counterMs()) {
        // Never past the end: a storm's windows live a millisecond or two.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(10.0, end - now)), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
}

LRESULT CALLBACK plainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Another program's window over the middle of the board, as a player's
// chat window or a notification would lie there.
int coverGame(int holdMs) {
    HWND found = nullptr;
    if (!pollUntil(5000, [&] { return (found = FindWindowW(nullptr, kGameTitle)) != nullptr; })) {
        std::fprintf(stderr, "the game window is not open\n");
        return 1;
    }
    RECT game;
    GetWindowRect(found, &game);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = plainWindow;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PelmoraTestCover";
    RegisterClassW(&windowClass);
    const RECT cover{game.left + 150, game.top + 250, game.left + 450, game.top + 450};
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, windowClass.lpszClassName, L"cover",
                                  WS_POPUP | WS_VISIBLE, cover.left, cover.top, cover.right - cover.left,
                                  cover.bottom - cover.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    UpdateWindow(window);
    pumpFor(300);  // shown on the screen before it says so
    std::printf("%ld %ld %ld %ld %.3f\n", cover.left, cover.top, cover.right, cover.bottom, counterMs());
    std::fflush(stdout);
    pumpFor(holdMs);
    DestroyWindow(window);
    return 0;
}

// The presses a pop-up received: a click that reached it.
int gPopUpPresses = 0;

LRESULT CALLBACK popUpWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) ++gPopUpPresses;
    return plainWindow(window, message, wParam, lParam);
}

// How many click lines the game's log holds.
int loggedClicks(const char* logPath) {
    FILE* log = std::fopen(logPath, "rb");
    if (!log) return 0;
    int clicks = 0;
    char line[256];
    while (std::fgets(line, sizeof line, log)) clicks += std::strstr(line, " click ") != nullptr ? 1 : 0;
    std::fclose(log);
    return clicks;
}

// A window of another program pops up over part of the board: a dialog
// that takes the focus, or a notification or tooltip that does not (those
// lie above every window without taking the focus).
HWND showPopUp(const RECT& place, bool activate) {
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = popUpWindow;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraTestPopUp";
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        return RegisterClassW(&windowClass) != 0;
    }();
    if (!registered) return nullptr;
    const DWORD extended = activate ? 0 : WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    HWND window = CreateWindowExW(extended, L"PelmoraTestPopUp", L"pop-up", WS_POPUP, place.left, place.top,
                                  place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window) return nullptr;
    ShowWindow(window, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) SetForegroundWindow(window);
    UpdateWindow(window);
    return window;
}

bool gameRect(RECT& game) {
    HWND found = FindWindowW(nullptr, kGameTitle);
    return found != nullptr && GetWindowRect(found, &game);
}

int popUp(int holdMs, bool activate, const char* logPath, int atClick) {
    RECT game;
    if (!gameRect(game)) {
        std::fprintf(stderr, "the game window is not open\n");
        return 1;
    }
    if (logPath && !pollUntil(60000, [&] { return loggedClicks(logPath) >= atClick; })) {
        std::fprintf(stderr, "the game did not log %d clicks\n", atClick);
        return 1;
    }
    // Over the left half of the board's middle rows.
    const RECT place{game.left + 40, game.top + 280, game.left + 340, game.top + 460};
    HWND window = showPopUp(place, activate);
    if (!window) return 1;
    std::printf("shown %ld %ld %ld %ld %.3f\n", place.left, place.top, place.right, place.bottom, counterMs());
    std::fflush(stdout);
    pumpFor(holdMs);
    DestroyWindow(window);
    pumpFor(50);
    std::printf("hidden %.3f presses %d\n", counterMs(), gPopUpPresses);
    return 0;
}

int popUps(int count, int minMs, int maxMs, unsigned seed, int minGapMs, int maxGapMs, bool someTakeFocus) {
    std::srand(seed);
    auto between = [](int low, int high) { return low + std::rand() % (high - low + 1); };
    for (int n = 0; n < count; ++n) {
        RECT game;
        if (!gameRect(game)) break;  // the game has closed: nothing more to cover
        const int width = between(60, 300), height = between(40, 200);
        const int left = game.left + between(10, 780 - width), top = game.top + between(180, 580 - height);
        const bool activate = std::rand() % 2 == 0 && someTakeFocus;
        HWND window = showPopUp(RECT{left, top, left + width, top + height}, activate);
        pumpFor(between(minMs, maxMs));
        if (window) DestroyWindow(window);
        pumpFor(between(minGapMs, maxGapMs));
    }
    std::printf("presses %d\n", gPopUpPresses);
    return 0;
}

void endProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (HANDLE handle = OpenProcess(PROCESS_TERMINATE, FALSE, process)) {
        TerminateProcess(handle, 1);
        CloseHandle(handle);
    }
}

// Closes every Pelmora and game window left open and waits until they are
// gone, so that the next scenario starts on an empty desktop.
// A game that does not answer (frozen on purpose) is ended after a second.
int closeAll() {
    auto anyLeft = [] { return pelmoraWindow() != nullptr || FindWindowW(nullptr, kGameTitle) != nullptr; };
    for (int round = 0; round < 50 && anyLeft(); ++round) {
        if (HWND window = pelmoraWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
        if (HWND game = FindWindowW(nullptr, kGameTitle)) {
            PostMessageW(game, WM_CLOSE, 0, 0);
            if (round >= 10) endProcessOf(game);
        }
        Sleep(100);
    }
    return anyLeft() ? 1 : 0;
}

// The floor of Pelmora's pace: what a pair costs with nothing to find or
// check, done the way a pair must be done: a click, a precise 10 ms after it
// has been sent, the second click one tile (31 px) to the left. Every click
// moves the pointer, as a pair's do (under Wine a move is a round trip to
// the X server; clicks on one spot skip it). The desktop's extent is read
// once, so a click is the bare SendInput. By default the points are on the
// bare desktop, at its bottom-right corner. Prints the median time from
// sending a pair's first click to having sent its second, in ms.
INPUT bareClick(int x, int y, DWORD button) {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(
        (static_cast<long long>(x - GetSystemMetrics(SM_XVIRTUALSCREEN)) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>(
        (static_cast<long long>(y - GetSystemMetrics(SM_YVIRTUALSCREEN)) * 65536 + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | button;
    return input;
}

int senderFloor(int pairs, int x, int y) {
    INPUT first[2] = {bareClick(x, y, MOUSEEVENTF_LEFTDOWN), bareClick(x, y, MOUSEEVENTF_LEFTUP)};
    INPUT second[2] = {bareClick(x - 31, y, MOUSEEVENTF_LEFTDOWN), bareClick(x - 31, y, MOUSEEVENTF_LEFTUP)};
    std::vector<double> times;
    for (int i = 0; i < pairs; ++i) {
        const double start = counterMs();
        SendInput(2, first, sizeof(INPUT));
        const double sent = counterMs();
        while (counterMs() - sent < 10.0) {}
        SendInput(2, second, sizeof(INPUT));
        times.push_back(counterMs() - start);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.3f\n", times.empty() ? 0.0 : times[times.size() / 2]);
    return 0;
}

// The floor of the time from F4 to the first click: what a start has to do
// at the least, with nothing to find, check or analyse: copy the board's
// area of the screen (585 x 381 pixels from left, top) into a DIB section
// kept between copies, as Pelmora does, and send one bare click (on the
// bare desktop). Prints the median time of the two together, in ms.
int firstClickFloor(int runs, int left, int top) {
    constexpr int kWidth = 599 - 14;
    constexpr int kHeight = 566 - 185;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!memory || !dib) return 1;
    const HGDIOBJ previous = SelectObject(memory, dib);
    INPUT click[2] = {
        bareClick(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2, MOUSEEVENTF_LEFTDOWN),
        bareClick(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2, MOUSEEVENTF_LEFTUP)};
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {  // the first one warms the path up and is not counted
        const double start = counterMs();
        HDC from = GetDC(nullptr);
        BitBlt(memory, 0, 0, kWidth, kHeight, from, left, top, SRCCOPY);
        ReleaseDC(nullptr, from);
        GdiFlush();
        SendInput(2, click, sizeof(INPUT));
        if (i > 0) times.push_back(counterMs() - start);
        Sleep(20);
    }
    SelectObject(memory, previous);
    DeleteObject(dib);
    DeleteDC(memory);
    std::sort(times.begin(), times.end());
    std::printf("%.3f\n", times.empty() ? 0.0 : times[times.size() / 2]);
    return 0;
}

int leftClicks = 0;
bool printClickTimes = false;

LRESULT CALLBACK countClicks(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && message == WM_LBUTTONDOWN) {
        ++leftClicks;
        if (printClickTimes) {
            const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
            std::printf("click %.3f %ld %ld\n", counterMs(), mouse->pt.x, mouse->pt.y);
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

// A low-level hook sees every click the system delivers, whichever window it
// falls on, or none. The system calls it before the click goes on, and the
// clicking program's SendInput waits for it, so the times it takes keep the
// order and at least the spacing in which the clicks were sent. With
// untilStopped it ends early, once it has seen a click and Pelmora's title
// says it stopped.
int watchClicks(int durationMs, bool untilStopped) {
    // Wine's server can refuse a hook for a moment while it is busy with
    // other programs' windows: try for a second before giving up, and say why.
    HHOOK hook = nullptr;
    DWORD error = 0;
    for (int attempt = 0; attempt < 20 && !hook; ++attempt) {
        if (attempt > 0) Sleep(50);
        hook = SetWindowsHookExW(WH_MOUSE_LL, countClicks, GetModuleHandleW(nullptr), 0);
        if (!hook) error = GetLastError();
    }
    if (!hook) {
        std::fprintf(stderr, "cannot watch the mouse: SetWindowsHookExW failed 20 times, last error %lu\n", error);
        return 1;
    }
    std::printf("watching\n");
    std::fflush(stdout);
    const double end = counterMs() + durationMs;
    for (double now = counterMs(); now < end; now = counterMs()) {
        // Never past the end: a storm's windows live a millisecond or two.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min(10.0, end - now)), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (untilStopped && leftClicks > 0 && FindWindowW(nullptr, kStoppedTitle)) break;
        std::fflush(stdout);
    }
    UnhookWindowsHookEx(hook);
    std::printf("%d\n", leftClicks);
    return 0;
}

// A player's clicks on cells (x, y), one after another 50 ms apart, at the
// points Pelmora clicks; or a move of the pointer to the first without a click.
// Waits until the game's log gains a line that ends a pair (`remove` or
// `item`): Pelmora has just finished one, and at its speed the next is far
// off. The player's clicks then never fall between a pair's two clicks.
bool waitForPairEnd(const char* logPath, int timeoutMs) {
    FILE* log = std::fopen(logPath, "rb");
    if (!log) return false;
    std::fseek(log, 0, SEEK_END);
    long read = std::ftell(log);
    std::string unfinished;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    bool ended = false;
    while (!ended && GetTickCount64() < deadline) {
        std::fseek(log, 0, SEEK_END);
        const long size = std::ftell(log);
        if (size <= read) {
            Sleep(1);
            continue;
        }
        std::string chunk(static_cast<std::size_t>(size - read), '\0');
        std::fseek(log, read, SEEK_SET);
        chunk.resize(std::fread(chunk.data(), 1, chunk.size(), log));
        read += static_cast<long>(chunk.size());
        unfinished += chunk;
        for (std::size_t end; !ended && (end = unfinished.find('\n')) != std::string::npos;) {
            std::string line = unfinished.substr(0, end);
            unfinished.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ended = line.ends_with(" remove") || line.ends_with(" item");
        }
    }
    std::fclose(log);
    return ended;
}

int clickCells(int argc, char** argv, bool press) {
    HWND game = FindWindowW(nullptr, kGameTitle);
    RECT rect;
    if (!game || !GetWindowRect(game, &rect)) {
        std::fprintf(stderr, "no game window\n");
        return 1;
    }
    for (int at = 2; at + 1 < argc; at += 2) {
        const int x = rect.left + 31 * std::atoi(argv[at]) - 4, y = rect.top + 35 * std::atoi(argv[at + 1]) + 165;
        if (!press) {
            INPUT move = bareClick(x, y, 0);
            return SendInput(1, &move, sizeof(INPUT)) == 1 ? 0 : 1;
        }
        // As a hand does: the pointer gets there, then the button goes. Under
        // Wine a button sent with its move is at times applied where the
        // pointer was (the last click's point, Pelmora's as likely as not).
        INPUT move = bareClick(x, y, 0);
        if (SendInput(1, &move, sizeof(INPUT)) != 1) return 1;
        POINT pointer{};
        for (int waited = 0; waited < 100 && !(GetCursorPos(&pointer) && pointer.x == x && pointer.y == y); ++waited)
            Sleep(1);
        INPUT click[2] = {bareClick(x, y, MOUSEEVENTF_LEFTDOWN), bareClick(x, y, MOUSEEVENTF_LEFTUP)};
        if (SendInput(2, click, sizeof(INPUT)) != 2) return 1;
        Sleep(50);
    }
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: e2e_driver "
                 "wait-game|wait-pelmora|tick-stop-at-end|fastest|speed|press-f4|wait-title|state|move-game|status|"
                 "click-cells|click-cells-after-pair|point-at-cell|close-game|minimize-game|restore-game|place-pelmora|"
                 "cover-game|pop-up|pop-ups|watch-clicks|sender-floor|first-click-floor ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string_view command = argv[1];
    auto number = [&](int at, int fallback) { return argc > at ? std::atoi(argv[at]) : fallback; };
    if (command == "wait-game") return waitGame(number(2, 10000));
    if (command == "wait-pelmora") return waitPelmora(number(2, 10000));
    if (command == "tick-stop-at-end") return tickStopAtEnd();
    if (command == "fastest") return fastest();
    if (command == "speed" && argc > 2) return setSpeed(argv[2]);
    if (command == "press-f4") return pressF4();
    if (command == "press-key" && argc > 2) return pressKey(argv[2]);
    if (command == "key-downs" && argc > 3) return keyDowns(argv[2], number(3, 15));
    if (command == "key-up" && argc > 2) return keyUp(argv[2]);
    if (command == "stop-start" && argc > 2) return stopStart(number(2, 100));
    if (command == "choose-key" && argc > 2) return chooseKey(argv[2]);
    if (command == "cancel-key-dialog") return cancelKeyDialog();
    if (command == "close-pelmora") return closePelmora();
    if (command == "follow-hints" && argc > 2) return followHints(argv[2], number(3, 60000));
    if (command == "hold-key" && argc > 3) return holdKey(argv[2], number(3, 10000));
    if (command == "wait-title" && argc > 2) return waitTitle(argv[2], number(3, 10000));
    if (command == "state") return state();
    if (command == "pelmora-in-front") return GetForegroundWindow() == pelmoraWindow() ? 0 : 1;
    if (command == "watch-title") return watchTitle(number(2, 2000));
    if (command == "move-game" && argc > 3) return moveGame(number(2, 0), number(3, 0));
    if (command == "status") return status();
    if (command == "place-pelmora" && argc > 3) return placePelmora(number(2, 0), number(3, 0));
    if (command == "close-all") return closeAll();
    if (command == "first-click-floor") return firstClickFloor(number(2, 50), number(3, 114), number(4, 265));
    if (command == "sender-floor") {
        return senderFloor(number(2, 100), number(3, GetSystemMetrics(SM_CXSCREEN) - 2),
                           number(4, GetSystemMetrics(SM_CYSCREEN) - 2));
    }
    if (command == "click-cells" && argc > 3) return clickCells(argc, argv, true);
    if (command == "click-cells-after-pair" && argc > 4) {
        if (!waitForPairEnd(argv[2], 10000)) {
            std::fprintf(stderr, "no pair ended in the game's log\n");
            return 1;
        }
        return clickCells(argc - 1, argv + 1, true);
    }
    if (command == "point-at-cell" && argc > 3) return clickCells(argc, argv, false);
    if (command == "close-game") return closeGame();
    if (command == "minimize-game") return showGame(SW_MINIMIZE);
    if (command == "restore-game") return showGame(SW_RESTORE);
    if (command == "cover-game") return coverGame(number(2, 5000));
    if (command == "pop-up" && argc > 3) {
        return popUp(number(2, 200), number(3, 0) != 0, argc > 5 ? argv[4] : nullptr, number(5, 0));
    }
    if (command == "pop-ups" && argc > 5) {
        return popUps(number(2, 100), number(3, 20), number(4, 300), static_cast<unsigned>(number(5, 1)), number(6, 50),
                      number(7, 1000), number(8, 1) != 0);
    }
    if (command == "watch-clicks") {
        bool untilStopped = false;
        for (int i = 3; i < argc; ++i) {
            printClickTimes |= std::strcmp(argv[i], "--times") == 0;
            untilStopped |= std::strcmp(argv[i], "--until-stopped") == 0;
        }
        return watchClicks(number(2, 1000), untilStopped);
    }
    return usage();
}
