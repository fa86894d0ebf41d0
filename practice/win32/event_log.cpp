/*
 * Appends event lines to a C stream that the log owns and closes, and measures time from
 * performance counter ticks.
 */
#include "event_log.h"

#include <windows.h>

namespace practice {

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

void EventLog::write(const std::string& line) {
    if (!file_) return;
    std::fputs((line + "\n").c_str(), file_);
    std::fflush(file_);
}

PerformanceClock::PerformanceClock() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    start_ = now.QuadPart;
    frequency_ = frequency.QuadPart;
}

double PerformanceClock::elapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Converting to double first keeps the fraction: 25,000 ticks at 10,000,000 a second give 2.5
    // ms.
    return static_cast<double>(now.QuadPart - start_) * 1000.0 / static_cast<double>(frequency_);
}

}  // namespace practice
