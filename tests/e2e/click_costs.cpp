// Where a click's time goes on this desktop, part by part, with Pelmora's
// own click code: the button events alone, the pointer's move and its wait
// for GetCursorPos to report it, the question the click guard's hook asks
// for each press, and all of it together as a run's clicks go, each with and
// without the guard's low-level mouse hook. Clicks go to the bare desktop's
// bottom-right corner, where no window takes them.
//   pelmora_click_costs [clicks]   prints one line per part: name, median ms, worst ms
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "win32/click_guard.h"
#include "win32/win32_desktop_parts.h"

namespace {

using pelmora::win32::counterMicroseconds;

void report(const char* name, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s %8.3f %8.3f\n", name, ms[ms.size() / 2], ms.back());
}

// Runs part `times` times, each after `before` (not timed), and reports it.
void measure(const char* name, int times, const std::function<void(int)>& before,
             const std::function<void(int)>& part) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        before(i);
        const std::int64_t start = counterMicroseconds();
        part(i);
        ms.push_back(static_cast<double>(counterMicroseconds() - start) / 1000.0);
    }
    report(name, ms);
}

struct Corner {
    pelmora::win32::VirtualScreen screen = pelmora::win32::readVirtualScreen();
    int x = GetSystemMetrics(SM_CXSCREEN) - 2;
    int y = GetSystemMetrics(SM_CYSCREEN) - 2;
    // Two points a tile apart, as a pair's clicks are.
    int xOf(int i) const { return x - (i % 2) * 31; }
};

INPUT mouseInput(const Corner& at, int x, DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = pelmora::win32::normalizedCoordinate(x, at.screen.left, at.screen.width);
    input.mi.dy = pelmora::win32::normalizedCoordinate(at.y, at.screen.top, at.screen.height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | flags;
    input.mi.dwExtraInfo = pelmora::win32::kOwnInputTag;
    return input;
}

bool pointerAt(int x, int y) {
    POINT now{};
    return GetCursorPos(&now) && now.x == x && now.y == y;
}

void waitForPointer(int x, int y) {
    const std::int64_t end = counterMicroseconds() + 50'000;
    while (!pointerAt(x, y) && counterMicroseconds() < end) Sleep(0);
}

void moveTo(const Corner& at, int x) {
    INPUT move = mouseInput(at, x, 0);
    SendInput(1, &move, sizeof(INPUT));
}

void measureAll(const Corner& at, int clicks, const char* suffix) {
    auto name = [&](const char* part) {
        static char text[64];
        std::snprintf(text, sizeof text, "%s%s", part, suffix);
        return text;
    };
    auto nothing = [](int) {};
    std::int64_t pressedUs = 0;
    const auto settle = [&](int i) {
        moveTo(at, at.xOf(i));
        waitForPointer(at.xOf(i), at.y);
    };
    measure(name("buttons, pointer in place"), clicks, settle, [&](int i) {
        INPUT buttons[] = {mouseInput(at, at.xOf(i), MOUSEEVENTF_LEFTDOWN),
                           mouseInput(at, at.xOf(i), MOUSEEVENTF_LEFTUP)};
        SendInput(2, buttons, sizeof(INPUT));
    });
    measure(name("move sent"), clicks, nothing, [&](int i) { moveTo(at, at.xOf(i)); });
    measure(name("move sent and reported there"), clicks, nothing, [&](int i) {
        moveTo(at, at.xOf(i));
        waitForPointer(at.xOf(i), at.y);
    });
    measure(name("click as a run's, pointer a tile off"), clicks, nothing,
            [&](int i) { pelmora::win32::leftClickAt(at.xOf(i), at.y, at.screen, pressedUs); });
    measure(name("click as a run's, pointer in place"), clicks, settle,
            [&](int i) { pelmora::win32::leftClickAt(at.xOf(i), at.y, at.screen, pressedUs); });
    measure(
        name("move and report, after 2 s at rest"), 3, [](int) { Sleep(2000); },
        [&](int i) {
            moveTo(at, at.xOf(i + 1));
            waitForPointer(at.xOf(i + 1), at.y);
        });
}

}  // namespace

int main(int argc, char** argv) {
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const Corner at;
    measureAll(at, clicks, ", no hook");
    // The guard's question for every press of ours, on the hook's thread.
    measure(
        "window at the point (guard's question)", clicks, [](int) {},
        [&](int i) {
            const HWND under = WindowFromPoint(POINT{at.xOf(i), at.y});
            if (under != nullptr) GetAncestor(under, GA_ROOT);
        });
    pelmora::win32::ClickGuard guard;
    if (!guard.start()) {
        std::printf("no low-level mouse hook\n");
        return 1;
    }
    const HWND under = WindowFromPoint(POINT{at.x, at.y});
    guard.guardFor(under ? GetAncestor(under, GA_ROOT) : nullptr);
    measureAll(at, clicks, ", guard's hook");
    std::printf("presses swallowed by the guard: %lld\n", static_cast<long long>(guard.dropped()));
    return 0;
}
