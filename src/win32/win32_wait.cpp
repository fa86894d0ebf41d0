// The 10 ms between the two clicks of a pair must really be 10 ms. Windows
// ticks its ordinary timers every 15.6 ms by default, so Sleep(10) there takes
// about 15.6 ms and would cap the speed at one pair per ~16 ms more than asked.
// A high-resolution waitable timer (Windows 10 1803 and later) wakes on time
// without changing the system-wide tick; where there is none, the tick is
// raised to 1 ms for the wait only. Either way the last part is checked
// against the performance counter, so the wait is never shorter than asked.
// Wine's timers are already precise, so runs under Wine cannot show the
// difference; this is why the code takes the careful path everywhere.
// Nothing here dispatches window messages: the GUI thread is held, and no
// other event of the program can run inside the wait.
#include "win32/win32_desktop_parts.h"

#include <timeapi.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace pelmora::win32 {

namespace {

long long counterNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long counterFrequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

HANDLE highResolutionTimer() {
    static const HANDLE timer =
        CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    return timer;
}

// Timers may wake up to about a millisecond late, so the sleep ends this
// much early (in 100 ns units) and the counter-checked finish does the rest.
constexpr LONGLONG kEarlyWake = 15'000;

// Sleeps for most of the time, leaving the finish to the counter.
void sleepMost(std::int64_t microseconds) {
    if (microseconds * 10 <= kEarlyWake) return;
    if (HANDLE timer = highResolutionTimer()) {
        LARGE_INTEGER due;
        due.QuadPart = -10LL * microseconds + kEarlyWake;  // relative, in 100 ns units
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(timer, INFINITE);
            return;
        }
    }
    const std::int64_t milliseconds = microseconds / 1000;
    if (milliseconds <= 2) return;
    timeBeginPeriod(1);
    Sleep(static_cast<DWORD>(milliseconds - 2));
    timeEndPeriod(1);
}

}  // namespace

std::int64_t counterMicroseconds() {
    static const long long frequency = counterFrequency();
    const long long now = counterNow();
    // Split to keep the product inside 64 bits for any uptime.
    return static_cast<std::int64_t>(now / frequency * 1'000'000 + now % frequency * 1'000'000 / frequency);
}

void waitPrecisely(std::int64_t microseconds) {
    if (microseconds <= 0) return;
    static const long long frequency = counterFrequency();
    // In counter ticks, rounded up: never a tick short of what was asked.
    const long long ticks =
        (microseconds / 1'000'000) * frequency + ((microseconds % 1'000'000) * frequency + 999'999) / 1'000'000;
    const long long deadline = counterNow() + ticks;
    sleepMost(microseconds);
    while (counterNow() < deadline) YieldProcessor();
}

}  // namespace pelmora::win32
