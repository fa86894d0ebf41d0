/*
 * Each command drives the control window through window_driver, prints what it saw to stdout as
 * UTF-8 and returns 0 or 1 for success or failure. setControlWindow must have been called first,
 * since every control is looked up from that window. Setting changes are sent as messages and have
 * been handled on return, while reports, folder windows and F4 take effect elsewhere and are
 * polled for with waitFor.
 */
#include "player_commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "window_driver.h"

namespace pelmora::win_test {

namespace {

// The system menu's "保存棋盘图片" (src/win32/board_report_menu.h), written
// down again: this is what the menu sends.
constexpr WPARAM kBoardReportCommand = 0x0110;
constexpr int kReportTimeoutMs = 30000;

// Converts in two passes, one to measure and one to fill. The length is passed explicitly, so no
// terminator is counted: the two characters of "棋盘" give 6 bytes. Empty text returns early because
// WideCharToMultiByte rejects a length of 0.
std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

int printSettings() {
    RECT outer{};
    GetWindowRect(controlWindow(), &outer);
    std::printf("milliseconds=%s seconds=%s stopWhenDone=%d place=%ld,%ld\n",
                utf8(textOf(control("millisecondsBox"))).c_str(), utf8(textOf(control("secondsBox"))).c_str(),
                isChecked("stopWhenDoneBox") ? 1 : 0, outer.left, outer.top);
    return 0;
}

int changeSettings(const char* milliseconds, int left, int top) {
    const std::string text = milliseconds;
    type("millisecondsBox", std::wstring(text.begin(), text.end()));
    // A click toggles the box, so it is sent only when the box is clear; a ticked one would lose
    // its tick.
    if (!isChecked("stopWhenDoneBox")) click("stopWhenDoneBox");
    // SWP_NOSIZE makes the zero width and height ignored. The place is in screen coordinates of
    // the outer frame, the same ones printSettings reports.
    if (SetWindowPos(controlWindow(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) return 0;
    std::fprintf(stderr, "cannot move the control window: error %lu\n", GetLastError());
    return 1;
}

int chooseBoardReport() {
    const std::wstring before = textOf(control("statusLine"));
    // With the line emptied first, any text found later belongs to this request, even if it reads
    // the same as before.
    type("statusLine", L"");
    DWORD_PTR result = 0;
    SendMessageTimeoutW(controlWindow(), WM_SYSCOMMAND, kBoardReportCommand, 0, SMTO_BLOCK, kReportTimeoutMs, &result);
    std::wstring status;
    waitFor([&] { return !(status = textOf(control("statusLine"))).empty(); }, kReportTimeoutMs);
    // Nothing was reported in time, so the old status goes back and the window is left as it was
    // found.
    if (status.empty()) type("statusLine", before);
    std::printf("%s\n%s\n", utf8(status).c_str(), timerPeriod() != 0 ? "running" : "stopped");
    return status.empty() ? 1 : 0;
}

int closeReportFolderWindow(int timeoutMs) {
    struct Search {
        HWND found = nullptr;
        std::wstring title;
    } search;
    // Captures nothing, so that it converts to the plain callback EnumWindows takes; the Search
    // travels through LPARAM. Returning TRUE goes on to the next window, FALSE stops at the first
    // match.
    const auto look = [](HWND window, LPARAM data) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(data);
        const std::wstring title = textOf(window);
        if (!IsWindowVisible(window) || title.find(L"Pelmora 棋盘") == std::wstring::npos) return TRUE;
        search.found = window;
        search.title = title;
        return FALSE;
    };
    waitFor(
        [&] {
            EnumWindows(look, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        },
        timeoutMs);
    if (!search.found) return 1;
    std::printf("%s\n", utf8(search.title).c_str());
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    waitFor([&] { return !IsWindow(search.found); }, kReportTimeoutMs);
    return 0;
}

int chooseBoardReportOften(int count, int spreadMs) {
    // count requests have count - 1 gaps: 5 over 1000 ms are 250 ms apart. A single request has
    // none, which also avoids dividing by zero. The time each request takes comes on top of the
    // gaps.
    const int gapMs = count > 1 ? spreadMs / (count - 1) : 0;
    DWORD_PTR result = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) Sleep(static_cast<DWORD>(gapMs));
        // Sent, not posted: a message sent from another thread is handled
        // before the posted ones waiting in the queue, so a WM_NULL sent
        // after posted requests could be answered before any report was
        // made, and the status read too early. Each request returns once
        // its report is written.
        SendMessageTimeoutW(controlWindow(), WM_SYSCOMMAND, kBoardReportCommand, 0, SMTO_BLOCK, kReportTimeoutMs,
                            &result);
    }
    std::printf("%s\n%s\n", utf8(textOf(control("statusLine"))).c_str(), timerPeriod() != 0 ? "running" : "stopped");
    return 0;
}

int printStatus() {
    std::printf("%s\n", utf8(textOf(control("statusLine"))).c_str());
    return 0;
}

int typeSpeed(const std::wstring& text) {
    type("millisecondsBox", text);
    return 0;
}

int startWithF4() {
    pressF4();
    // The key press arrives through the keyboard input queue, after pressF4 has returned, so the
    // timer is polled for up to 10 seconds.
    const bool running = waitFor([] { return timerPeriod() != 0; }, 10000);
    std::printf("%s\n", running ? "running" : "stopped");
    return running ? 0 : 1;
}

}  // namespace pelmora::win_test
