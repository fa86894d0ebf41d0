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
void sleepMost(std::int32_t milliseconds) {
    if (HANDLE timer = highResolutionTimer()) {
        LARGE_INTEGER due;
        due.QuadPart = -10'000LL * milliseconds + kEarlyWake;  // relative, in 100 ns units
        if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
            WaitForSingleObject(timer, INFINITE);
            return;
        }
    }
    timeBeginPeriod(1);
    Sleep(static_cast<DWORD>(milliseconds > 2 ? milliseconds - 2 : 0));
    timeEndPeriod(1);
}

}  // namespace

void waitPrecisely(std::int32_t milliseconds) {
    if (milliseconds <= 0) return;
    static const long long frequency = counterFrequency();
    const long long deadline = counterNow() + frequency * milliseconds / 1000;
    sleepMost(milliseconds);
    while (counterNow() < deadline) YieldProcessor();
}

}  // namespace pelmora::win32
